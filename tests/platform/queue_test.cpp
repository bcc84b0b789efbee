#include "platform/errorstate.h"
#include "platform/queue.h"
#include "qtprinting.h"

#include <QString>
#include <algorithm>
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

// The keyed sort keeps the order of a stable sort by the text order, also where texts
// agree in their first characters, differ only in blanks, case or planes, or are equal.
TEST(Queue, SortByTextKeepsTheStableTextOrder) {
    std::vector<QString> texts;
    for (const char16_t* t :
         {u"abc   ", u"ABC", u"abcd", u"ab", u"ab\t", u"ab c", u"a", u"", u"   ", u"_x", u"[", u"Z",
          u"ab c  ", u"AB C", u"\u00e9a", u"\u00c9a", u"\uff5e", u"a b", u"a\tb", u"abcdef",
          u"ABCDEG", u"abc d", u"abc", u"\U0001F600a", u"\U0001F600",
          // Long keys alike in their first sixteen bytes and more, and equal ones.
          u"Living room lamp (Attic)", u"living ROOM lamp (Attic)      ",
          u"living room lamp (Attic)x", u"living room lamp (Attic)", u"living room lam",
          u"living room lamp (Attic)       "})
        texts.push_back(QString::fromUtf16(t));
    // Units around the surrogates, a lone low one among them.
    for (char16_t u : {0xD7FF, 0xDC00, 0xE000, 0xFFFF})
        texts.push_back(QString(QChar(u)) + QStringLiteral("a"));
    Queue<Entry> q;
    std::vector<Entry> expected;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        q.buffer = {int(i), texts[i]};
        q.add();
        expected.push_back(q.buffer);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Entry& a, const Entry& b) { return lessNoCase(a.name, b.name); });
    q.sortByText([](const Entry& e) { return QStringView(e.name); });
    std::vector<int> expectedKeys;
    for (const Entry& e : expected)
        expectedKeys.push_back(e.key);
    EXPECT_EQ(keys(q), expectedKeys);
}
