#include "firstscreenful.h"

#include "platform/textorder.h"
#include "storage/itemrecord.h"

#include <algorithm>

namespace {
// Past this many records read along the key, the first entries are left to the whole read.
constexpr std::size_t mostRead = 5000;

const QString& textOf(const Row& row, int field) {
    return std::get<QString>(row[std::size_t(field)]);
}

// A stored text without the blanks that pad it; leading blanks are part of it.
QString unpadded(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}
} // namespace

std::vector<BrowseEntry> readFirstScreenful(KeyedFile& file, std::size_t rows) {
    using namespace ItemField;
    // The key orders by title, the list by the title with the room after it: a title that
    // begins with a shorter one may come before it in the list though after it on the key.
    // So the key is read on while a title read begins with one already read.
    std::vector<QString> titles;
    std::vector<BrowseEntry> entries;
    // Only the fields the entries need: the long texts at the record's end stay unread.
    KeyView view(file, QStringLiteral("titlekeykey"), {}, {Title, Category, Deleted, TitleKey});
    Row row;
    std::size_t read = 0;
    bool complete = false;
    Result walked = view.open();
    while (walked && (walked = view.next(row))) {
        if (++read > mostRead)
            return {};
        const QString title = unpadded(textOf(row, Title));
        if (std::get<std::int64_t>(row[Deleted]) != 0 || title.isEmpty())
            continue;
        // Asked only once the rows wanted are read: before that it decides nothing.
        const auto extends = [&] {
            return std::any_of(titles.begin(), titles.end(), [&](const QString& t) {
                return title.startsWith(t, Qt::CaseInsensitive);
            });
        };
        complete = entries.size() >= rows && !extends();
        if (complete)
            break;
        if (titles.empty() || titles.back().compare(title, Qt::CaseInsensitive) != 0)
            titles.push_back(title);
        BrowseEntry& e = entries.emplace_back();
        e.POINTER = view.position();
        e.category = textOf(row, Category);
        e.titleKey = textOf(row, TitleKey);
    }
    complete = complete || walked.code() == ErrorCode::RecordNotAvailable;
    view.close();
    // A key that cannot be read shows nothing early: the whole read after it tells why.
    if (!complete)
        return {};
    // Equal keys stay in the file's order, as in the whole list.
    std::stable_sort(
        entries.begin(), entries.end(), [](const BrowseEntry& a, const BrowseEntry& b) {
            return lessByTitleKey(a, b) || (!lessByTitleKey(b, a) && a.POINTER < b.POINTER);
        });
    if (entries.size() > rows)
        entries.resize(rows);
    return entries;
}
