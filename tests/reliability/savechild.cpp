// Saves, deletes and undoes items of an item file for ever, the way the main window
// does, telling its parent on stdout of every commit before the next one begins.
#include "storage/itemfile.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

namespace {
struct Item {
    int id;
    std::int64_t live = 0; // 0: deleted
    std::int64_t previous = 0;
};

void say(const char* format, int id, std::int64_t position) {
    std::printf(format, id, static_cast<long long>(position));
    std::fflush(stdout);
}

// Each step runs only while the ones before it succeeded.
template <typename... Steps> bool allSucceed(Steps... steps) {
    Result done;
    ((done = done ? steps() : done), ...);
    return done.ok();
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    ItemRecord record;
    ItemFile file(record);
    file.setName(QString::fromLocal8Bit(argv[1]));
    Result opened = file.open();
    if (opened.code() == ErrorCode::FileLocked) {
        file.removeStaleLock();
        opened = file.open();
    }
    if (!opened) {
        std::printf("open %ld\n", opened.code());
        return 1;
    }
    // Each item by its title: its live version, else its newest one for an undo.
    std::map<int, Item> byId;
    Result read = file.set();
    while (read && (read = file.next())) {
        if (record.title.isBlank())
            continue;
        Item& item = byId[record.title.trimmed().toInt()];
        item.id = record.title.trimmed().toInt();
        if (record.deleted == 0)
            item.live = file.position();
        else if (item.live == 0)
            item.previous = file.position();
    }
    std::vector<Item> items;
    for (auto& [id, item] : byId)
        items.push_back(item);
    std::printf("ready\n");
    std::fflush(stdout);
    std::mt19937 random(unsigned(std::strtoul(argv[2], nullptr, 10)));
    for (long version = 1;; ++version) {
        Item& item = items[random() % items.size()];
        // Every step names its item first, so the parent knows which one is in flight.
        say("begin %d %lld\n", item.id, 0);
        if (item.live == 0) {
            if (!allSucceed([&] { return file.get(item.previous); },
                            [&] {
                                record.deleted = 0;
                                return file.put();
                            }))
                return 1;
            item.live = item.previous;
        } else if (random() % 4 == 0) {
            if (!allSucceed([&] { return file.get(item.live); },
                            [&] {
                                record.deleted = 1;
                                return file.put();
                            }))
                return 1;
            item.previous = item.live;
            item.live = 0;
        } else if (item.previous != 0 && random() % 3 == 0) {
            // Undo of a save: both versions change in one transaction.
            if (!allSucceed([&] { return file.begin(); }, [&] { return file.get(item.live); },
                            [&] {
                                record.deleted = 1;
                                return file.put();
                            },
                            [&] { return file.get(item.previous); },
                            [&] {
                                record.deleted = 0;
                                return file.put();
                            },
                            [&] { return file.commit(); }))
                return 1;
            std::swap(item.live, item.previous);
        } else {
            if (!allSucceed([&] { return file.begin(); }, [&] { return file.get(item.live); },
                            [&] {
                                record.deleted = 1;
                                return file.put();
                            },
                            [&] {
                                record.deleted = 0;
                                record.history = QString::number(version);
                                return file.add();
                            },
                            [&] { return file.commit(); }))
                return 1;
            item.previous = item.live;
            item.live = file.position();
        }
        say("commit %d %lld\n", item.id, item.live);
    }
}
