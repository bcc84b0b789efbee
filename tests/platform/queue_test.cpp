#include "platform/errorstate.h"
#include "platform/queue.h"
#include "qtprinting.h"

#include <QString>
#include <gtest/gtest.h>

namespace {
struct Entry {
    int key = 0;
    QString name;
};
bool byKey(const Entry& a, const Entry& b) {
    return a.key < b.key;
}

std::vector<int> keys(Queue<Entry>& q) {
    std::vector<int> out;
    for (long i = 1; i <= q.records(); ++i) {
        q.get(i);
        out.push_back(q.buffer.key);
    }
    return out;
}
} // namespace

TEST(Queue, InsertsInOrderAfterEqualEntries) {
    Queue<Entry> q;
    for (auto [k, n] :
         std::vector<std::pair<int, const char*>>{{3, "a"}, {1, "b"}, {3, "c"}, {2, "d"}}) {
        q.buffer = {k, n};
        q.addInOrder(byKey);
    }
    EXPECT_EQ(keys(q), (std::vector<int>{1, 2, 3, 3}));
    q.get(4);
    EXPECT_EQ(q.buffer.name, QStringLiteral("c"));
}

TEST(Queue, FailedReadOrFindSetsEntryNotFound) {
    Queue<Entry> q;
    q.get(1);
    EXPECT_EQ(errorCode(), ErrorCode::EntryNotFound);
    q.buffer = {7, "x"};
    q.add();
    q.find([](const Entry& e) { return e.key == 8; });
    EXPECT_EQ(errorCode(), ErrorCode::EntryNotFound);
    q.find([](const Entry& e) { return e.key == 7; });
    EXPECT_EQ(errorCode(), ErrorCode::None);
    EXPECT_EQ(q.pointer(), 1);
}

TEST(Queue, RemoveDeletesTheEntryLastReadAndTheNextMovesUp) {
    Queue<Entry> q;
    for (int k : {1, 2, 3}) {
        q.buffer = {k, {}};
        q.add();
    }
    q.get(2);
    q.remove();
    EXPECT_EQ(keys(q), (std::vector<int>{1, 3}));
    q.free();
    EXPECT_EQ(q.records(), 0);
    q.remove();
    EXPECT_EQ(errorCode(), ErrorCode::EntryNotFound);
}
