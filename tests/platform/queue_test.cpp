#include "platform/queue.h"
#include "platform/textsort.h"
#include "qtprinting.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>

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
    for (long i = 1; i <= q.records(); ++i)
        out.push_back(q.at(i).key);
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
    ASSERT_TRUE(q.get(4).ok());
    EXPECT_EQ(q.buffer.name, QStringLiteral("c"));
}

TEST(Queue, FailedReadOrFindGivesEntryNotFound) {
    Queue<Entry> q;
    const Result missing = q.get(1);
    EXPECT_EQ(missing.code(), ErrorCode::EntryNotFound);
    EXPECT_EQ(missing.message(), QStringLiteral("Entry Not Found"));
    q.buffer = {7, "x"};
    q.add();
    q.buffer = {};
    EXPECT_EQ(q.find([](const Entry& e) { return e.key == 8; }).code(), ErrorCode::EntryNotFound);
    EXPECT_EQ(q.buffer.key, 0) << "a failed find leaves the buffer";
    EXPECT_TRUE(q.find([](const Entry& e) { return e.key == 7; }).ok());
    EXPECT_EQ(q.buffer.name, QStringLiteral("x"));
    EXPECT_EQ(q.pointer(), 1);
}

TEST(Queue, RemoveDeletesTheEntryLastReadAndTheNextMovesUp) {
    Queue<Entry> q;
    for (int k : {1, 2, 3}) {
        q.buffer = {k, {}};
        q.add();
    }
    ASSERT_TRUE(q.get(2).ok());
    ASSERT_TRUE(q.remove().ok());
    EXPECT_EQ(keys(q), (std::vector<int>{1, 3}));
    q.free();
    EXPECT_EQ(q.records(), 0);
    EXPECT_EQ(q.remove().code(), ErrorCode::EntryNotFound);
    EXPECT_EQ(q.put().code(), ErrorCode::EntryNotFound);
}

namespace {
// Texts that agree in their first characters, differ only in blanks, case or planes, or
// are equal.
std::vector<QString> textsToSort() {
    std::vector<QString> texts;
    for (const char16_t* t :
         {u"abc   ", u"ABC", u"abcd", u"ab", u"ab\t", u"ab c", u"a", u"", u"   ", u"_x", u"[", u"Z",
          u"ab c  ", u"AB C", u"\u00e9a", u"\u00c9a", u"\uff5e", u"a b", u"a\tb", u"abcdef",
          u"ABCDEG", u"abc d", u"abc", u"\U0001F600a", u"\U0001F600", u"\u07ffa", u"\u0800",
          u"\u007f\u0080",
          // Long keys alike in their first sixteen bytes and more, and equal ones.
          u"Living room lamp (Attic)", u"living ROOM lamp (Attic)      ",
          u"living room lamp (Attic)x", u"living room lamp (Attic)", u"living room lam",
          u"living room lamp (Attic)       "})
        texts.push_back(QString::fromUtf16(t));
    // Units around the surrogates, a lone low one among them.
    for (char16_t u : std::initializer_list<char16_t>{0xD7FF, 0xDC00, 0xE000, 0xFFFF})
        texts.push_back(QString(QChar(u)) + QStringLiteral("a"));
    return texts;
}

std::vector<std::size_t> stableTextOrder(const std::vector<QString>& texts) {
    std::vector<std::size_t> order(texts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lessNoCase(texts[a], texts[b]); });
    return order;
}
} // namespace

// Texts given as their UTF-8 bytes, alone or among texts given decoded, sort as the texts
// they decode to, bytes that are not UTF-8 included.
TEST(TextSort, StoredBytesSortAsTheirDecodedTexts) {
    std::vector<QByteArray> stored;
    for (const QString& text : textsToSort())
        stored.push_back(text.toUtf8());
    for (const char* bytes :
         {"\xff", "a\xc3", "\xc3", "\xed\xa0\x80", "\xf0\x9f\x98", "Ab\x80 ", "AB\xc3\xa9", "\x7f"})
        stored.emplace_back(bytes);
    std::vector<QString> decoded;
    for (const QByteArray& bytes : stored)
        decoded.push_back(QString::fromUtf8(bytes));
    const std::vector<std::size_t> expected = stableTextOrder(decoded);
    for (std::size_t decodedEvery : {0, 1, 2, 3}) {
        TextSort sort;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            if (decodedEvery != 0 && i % decodedEvery == 0)
                sort.add(QStringView(decoded[i]));
            else
                sort.add(std::string_view(stored[i].constData(), std::size_t(stored[i].size())));
        }
        sort.sort();
        EXPECT_EQ(sort.order(), expected) << "every " << decodedEvery << " decoded";
    }
}

// The keyed sort keeps the order of a stable sort by the text order.
TEST(Queue, SortByTextKeepsTheStableTextOrder) {
    const std::vector<QString> texts = textsToSort();
    Queue<Entry> q;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        q.buffer = {int(i), texts[i]};
        q.add();
    }
    q.sortByText([](const Entry& e) { return QStringView(e.name); });
    std::vector<int> expected;
    for (std::size_t i : stableTextOrder(texts))
        expected.push_back(int(i));
    EXPECT_EQ(keys(q), expected);
}

// Runs without a text leave nothing to place, however many parts are asked for.
TEST(TextSort, EmptyRunsPlaceNothing) {
    for (std::size_t runCount : {0, 1, 3}) {
        std::vector<TextSort> runs(runCount);
        for (TextSort& run : runs)
            run.sort();
        std::size_t placed = 0;
        TextSort::mergeInParts(runs, 2, [&](std::size_t, const std::vector<std::size_t>& indices) {
            placed += indices.size();
        });
        EXPECT_EQ(placed, 0u) << runCount << " runs";
    }
}

// Runs of the texts sorted apart and merged in parts side by side give the order of one
// sort, wherever the runs are cut and however many parts the merge takes.
TEST(TextSort, MergedRunsGiveTheOrderOfOneSort) {
    const std::vector<QString> texts = textsToSort();
    const std::vector<std::size_t> expected = stableTextOrder(texts);
    for (std::size_t parts : {1, 2, 3, 5}) {
        for (std::size_t cut = 0; cut <= texts.size(); ++cut) {
            for (std::size_t second = cut; second <= texts.size(); second += 7) {
                const std::size_t bounds[] = {0, cut, second, texts.size()};
                std::vector<TextSort> runs(3);
                for (std::size_t run = 0; run < 3; ++run) {
                    for (std::size_t i = bounds[run]; i < bounds[run + 1]; ++i)
                        runs[run].add(texts[i]);
                    runs[run].sort();
                }
                std::vector<std::size_t> merged(texts.size(), texts.size());
                std::mutex placing;
                TextSort::mergeInParts(
                    runs, parts, [&](std::size_t at, const std::vector<std::size_t>& indices) {
                        const std::lock_guard<std::mutex> lock(placing);
                        for (std::size_t index : indices)
                            merged.at(at++) = index;
                    });
                EXPECT_EQ(merged, expected)
                    << "cut at " << cut << " and " << second << ", " << parts << " parts";
            }
        }
    }
}
