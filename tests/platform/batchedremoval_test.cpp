/*
 * Checks the removal of listed records in batches while the file stays usable by others. The
 * fixture fills a file, lists the positions of its old versions and then brings one back to life,
 * so the list is out of date when the removal gets it. The tests run it to the end, with a save in
 * between, and stopped early, and compare the names left.
 */
#include "platform/batchedremoval.h"
#include "platform/errorstate.h"
#include "platform/keyedfile.h"

#include <QFile>
#include <QStringList>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {
FileDeclaration declaration() {
    FileDeclaration d;
    d.table = "thing";
    d.applicationId = 0x54455354;
    d.userVersion = 1;
    d.fields = {{"name", FieldDeclaration::Text, 20}, {"old", FieldDeclaration::Number, 0}};
    d.keys = {{"namekey", {"name"}, true, true}};
    return d;
}

// The removal tests this condition on the listed records, which is what spares one that has become
// live since.
const QString stillOld = QStringLiteral("old <> 0");

// The names in the file's order.
QStringList namesIn(const QString& path) {
    // Opened apart from the fixture's handle, read-only and denying others nothing, so it can read
    // while that one is open.
    KeyedFile file(declaration());
    file.setName(path);
    QStringList names;
    Row r;
    Result read = file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    if (read)
        read = file.set();
    while (read && (read = file.next(r)))
        names << std::get<QString>(r[0]);
    // Running out of records is the expected end; a failed open or read leaves another code and
    // fails here.
    EXPECT_EQ(read.code(), ErrorCode::RecordNotAvailable);
    file.close();
    return names;
}

// A file of live records and old versions, one of them live again since it was listed.
class BatchedRemovalTest : public testing::Test {
protected:
    void SetUp() override {
        file.setName("things.db");
        ASSERT_TRUE(file.create().ok());
        ASSERT_TRUE(file.open().ok());
        ASSERT_TRUE(file.begin().ok());
        // Every third record is old: 200 of the 600, the last being "old 597".
        for (int i = 0; i < 600; ++i) {
            const bool old = i % 3 == 0;
            ASSERT_TRUE(
                file.add({QStringLiteral("%1 %2").arg(old ? "old" : "live").arg(i), old ? 1 : 0})
                    .ok());
            if (old)
                listed.push_back(file.position());
        }
        // Rewrites the last listed record as a live one. Its position stays in the list, so the
        // removal must pass over it.
        ASSERT_TRUE(file.get(listed.back(), row).ok());
        row = {QStringLiteral("brought back"), 0};
        ASSERT_TRUE(file.put(row).ok());
        ASSERT_TRUE(file.commit().ok());
    }
    KeyedFile file{declaration()};
    std::vector<std::int64_t> listed;
    Row row;
};

TEST_F(BatchedRemovalTest, RemovesOnlyTheRecordsStillOld) {
    const Result ended = removeInBatches("things.db", "thing", listed, stillOld,
                                         std::chrono::milliseconds(1), [] { return true; });
    EXPECT_EQ(ended.code(), ErrorCode::None);
    const QStringList names = namesIn("things.db");
    // 400 live records and the one brought back remain.
    EXPECT_EQ(names.size(), 401);
    EXPECT_TRUE(names.contains("brought back"));
    EXPECT_TRUE(names.filter("old").isEmpty());
}

// The window's save takes the file while the removal waits for its next batch: the save
// goes through, the removal finishes, and the file is the one removed without a save plus
// the saved record.
TEST_F(BatchedRemovalTest, ASaveMeanwhileGoesThroughAndTheRemovalFinishes) {
    file.close();
    // The copy is taken before the removal, and clearing it undisturbed gives the result to
    // compare with.
    ASSERT_TRUE(QFile::copy("things.db", "alone.db"));
    ASSERT_EQ(removeInBatches("alone.db", "thing", listed, stillOld, std::chrono::milliseconds(1),
                              [] { return true; })
                  .code(),
              ErrorCode::None);
    ASSERT_TRUE(file.open().ok());
    // Two signals fix the order between the threads: started says the removal has reached its
    // second callback, and saving holds it there until the save has begun its transaction.
    std::promise<void> started, saving;
    std::future<void> saveBegun = saving.get_future();
    int batches = 0;
    std::future<Result> removal = std::async(std::launch::async, [&] {
        return removeInBatches("things.db", "thing", listed, stillOld, std::chrono::milliseconds(1),
                               [&] {
                                   // Exactly the second call, since setting a promise twice
                                   // throws.
                                   if (++batches == 2) {
                                       started.set_value();
                                       saveBegun.wait();
                                   }
                                   return true;
                               });
    });
    started.get_future().wait();
    const Result begun = file.begin();
    // Set before begun is checked, so the removal is let go even if the save could not begin.
    saving.set_value();
    EXPECT_TRUE(begun.ok());
    EXPECT_TRUE(file.add({QStringLiteral("saved"), 0}).ok());
    EXPECT_TRUE(file.commit().ok());
    EXPECT_EQ(removal.get().code(), ErrorCode::None);
    file.close();
    QStringList names = namesIn("things.db");
    // The saved record was added last and so comes last; without it, the names must match the
    // undisturbed copy in content and order.
    EXPECT_EQ(names.takeLast(), "saved");
    EXPECT_EQ(names, namesIn("alone.db"));
}

TEST_F(BatchedRemovalTest, StopsWhenToldKeepingWhatWasCommitted) {
    int batches = 0;
    // The callback allows one round and refuses the second.
    const Result ended =
        removeInBatches("things.db", "thing", listed, stillOld, std::chrono::milliseconds(1),
                        [&] { return ++batches <= 1; });
    EXPECT_EQ(ended.code(), ErrorCode::None);
    // Of the 200 old records one was brought back, so 199 could go. A count between 0 and 199
    // shows that the removal began, stopped, and kept what it had done.
    const int oldLeft = int(namesIn("things.db").filter("old").size());
    EXPECT_GT(oldLeft, 0);
    EXPECT_LT(oldLeft, 199);
}
} // namespace
