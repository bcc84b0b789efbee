#pragma once

#include "pagecheck.h"
#include "result.h"
#include "workahead.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class QLockFile;
class Query;
struct sqlite3;

// What a keyed file holds: one table, its columns in record order and its keys.
struct FieldDeclaration {
    enum Kind { Text, Number };
    QString name;
    Kind kind = Text;
    int width = 0; // characters, for texts
};

struct KeyDeclaration {
    QString name;
    QStringList components; // empty: declared but never built
    bool noCase = true;
    bool optional = true; // records whose components are all blank or zero are left out
};

// What one version of a file adds to the version before it: new tables and their indexes.
struct SchemaStep {
    int version = 0;
    QStringList statements;
};

struct FileDeclaration {
    QString table;
    std::vector<FieldDeclaration> fields;
    std::vector<KeyDeclaration> keys;
    std::uint32_t applicationId = 0;
    int userVersion = 0; // the version of the table and its keys alone
    // The later versions in order: a file of version N holds the steps up to N.
    std::vector<SchemaStep> steps;
    // Runs before an older file is upgraded, once its pages were found sound, to keep a copy
    // of it as it was: what to tell of that copy. The upgrade goes on either way, since it
    // loses nothing; upgradeNote() gives the text.
    std::function<QString(const QString& name)> beforeUpgrade;
    int currentVersion() const { return steps.empty() ? userVersion : steps.back().version; }
};

using FieldValue = std::variant<std::int64_t, QString>;
using Row = std::vector<FieldValue>;

// Open modes: access wanted in the low four bits, what others are denied in the high four.
namespace OpenMode {
enum : int {
    ReadOnly = 0x00,
    WriteOnly = 0x01,
    ReadWrite = 0x02,
    DenyAll = 0x10,
    DenyWrite = 0x20,
    DenyRead = 0x30,
    DenyNone = 0x40,
    Standard = ReadWrite | DenyWrite,
};
}

// A keyed data file on SQLite. Every operation that can fail tells how it ended, naming
// the file.
// Records are read into and written from a Row whose values follow the declaration.
class KeyedFile {
public:
    explicit KeyedFile(FileDeclaration declaration);
    ~KeyedFile();
    KeyedFile(const KeyedFile&) = delete;
    KeyedFile& operator=(const KeyedFile&) = delete;

    const FileDeclaration& declaration() const { return decl_; }
    void setName(const QString& name) { name_ = name; }
    const QString& name() const { return name_; }

    // Creates the file with its table and keys; an existing file of the name is replaced
    // only once the new one is whole.
    Result create();
    // Builds a new file beside the name, under a temporary one, while the file of the name
    // stays as it was: open(), the writes and buildKeys() go to the new file until
    // replaceWithNew() moves it into place, whole and synced; close() drops it instead.
    // A read-only file of the name is refused.
    Result createReplacement();
    Result replaceWithNew();
    // Whether a new file is being built by createReplacement().
    bool replacing() const { return !building_.isEmpty(); }
    Result open(int mode = OpenMode::Standard);
    // Opens as open() does, but leaves the check of the pages for later, so that the file
    // can be read at once: pagesChecked() gives the verdict, and a commit waits for it.
    Result openCheckingPagesLater(int mode = OpenMode::Standard);
    // Works out on an idle core what the next open checks the file's layout against (at
    // the current version), so that the open need not wait for it.
    void prepareLayoutCheck();
    // Starts the check of a file opened so on a thread of its own; ended is called on that
    // thread once the verdict is in.
    void checkPagesInBackground(std::function<void()> ended = {});
    // Whether pagesChecked() is still to give a verdict.
    bool pageCheckPending() const { return pagesUnchecked_; }
    // Whether the verdict is in, or no check is due: pagesChecked() then does not wait.
    bool pageCheckDone() const;
    // Checks the pages if that is still due, or waits for the check in the background; a
    // damaged file is closed with 36.
    Result pagesChecked();
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // The version of the open file. An older one opened for writing is upgraded by the
    // open, after its check, in one transaction: upgradedFrom() then gives the version it
    // had, else 0. A read-only open reads an older file as it is.
    int version() const { return version_; }
    int upgradedFrom() const { return upgradedFrom_; }
    const QString& upgradeNote() const { return upgradeNote_; }
    // Copies the closed file to target, replacing target only once the copy is whole and
    // synced, in one rename onto it. A read-only target is refused.
    Result copyTo(const QString& target);

    // Physical order: set() positions before the first record; next() ends with 33.
    Result set();
    // Physical-order reads fill only these fields (by index), the others blank or zero;
    // empty reads every field.
    void setScanFields(std::vector<int> fields);
    Result next(Row& row);
    Result get(std::int64_t position, Row& row);
    // Position of the record last read, added or rewritten.
    std::int64_t position() const { return position_; }

    Result add(const Row& row);
    // Adds without key upkeep: the keys are dropped until buildKeys().
    Result append(const Row& row);
    // Drops the keys at once, so the file opens as one whose keys must be rebuilt until
    // buildKeys() has run: a file filled without keys is never taken for a whole one.
    Result dropKeys();
    Result buildKeys();
    Result put(const Row& row);
    // Rewrites one number field of the current record. Only the keys holding that field
    // are rewritten, where put() rewrites every key.
    Result putNumber(int field, std::int64_t value);
    Result remove();
    std::int64_t records();
    // The first and last position in the file; both 0 when it holds no record.
    struct [[nodiscard]] PositionRange {
        Result outcome;
        std::int64_t first = 0;
        std::int64_t last = 0;
    };
    PositionRange positionRange();
    // Reads the records after `after` up to `upTo` in physical order on a read-only
    // connection of its own, so that other threads may read ranges at the same time: how
    // the read ended, success when all were read.
    using RangeVisitor = std::function<void(std::int64_t position, const Row& row)>;
    Result readRange(std::int64_t after, std::int64_t upTo, const RangeVisitor& visit) const;
    // As readRange(), the fields as the file stores them: no text is decoded. Only the
    // given fields are read, as by setScanFields(); the others are blank or zero.
    struct StoredField {
        std::int64_t number = 0;
        std::string_view text; // UTF-8, valid during the visit
    };
    using StoredVisitor =
        std::function<void(std::int64_t position, const std::vector<StoredField>& fields)>;
    Result readStoredRange(std::int64_t after, std::int64_t upTo, const StoredVisitor& visit,
                           const std::vector<int>& fields = {}) const;
    // As next(), the fields as the file stores them, valid until the next call: no text is
    // decoded. A walk uses next() or this, not both.
    Result nextStored(std::vector<StoredField>& fields);
    // As append(), the fields as the file is to store them: texts in UTF-8, taken as they are.
    Result appendStored(const std::vector<StoredField>& fields);
    // What the storage engine's own check finds wrong with the open file; empty when whole.
    QStringList integrityProblems();
    // Differs from an earlier stamp once a record may have changed since: written on this
    // connection or any other, or the file opened again.
    struct ChangeStamp {
        std::uint64_t opening = 0;
        std::int64_t ownChanges = 0;
        std::int64_t othersVersion = 0;
        bool operator==(const ChangeStamp&) const = default;
    };
    ChangeStamp changeStamp() const;

    Result begin();
    Result commit();
    Result rollback();
    // Lets the pages a transaction of many rows changes stay in memory, up to the given KiB,
    // rather than be written out and read again as the cache overflows before the commit;
    // 0 gives the cache its own size back.
    void holdChangedPages(int kib);
    bool inTransaction() const;
    // Streaming: writes are buffered until flush().
    Result stream();
    Result flush();

    // Removes the lock beside the file when the process that took it no longer runs.
    void removeStaleLock();

private:
    // How the last operation ended, as the driver's steps left the error state.
    Result outcome() const { return Result::fromErrorState(name_); }
    // The views and the item file's store (store/) work on the file's own connection.
    friend class KeyView;
    friend struct DriverConnection;
    sqlite3* handle() const { return db_; }
    // A statement run often, prepared on its first use on this connection and kept, ready
    // for a run, until the file closes; null when it cannot be prepared.
    Query* keptStatement(const QString& sql);
    QString selectList(const std::vector<int>& fields = {}) const;
    void readRow(const Query& query, Row& row, const std::vector<int>& fields = {}) const;
    bool needsLock(int mode) const;
    bool takeLock();
    void releaseLock();
    bool exec(const char* sql);
    // The file SQLite works on: the new one while it is built, else the name.
    const QString& storagePath() const { return building_.isEmpty() ? name_ : building_; }
    QString tableStatement() const;
    // What sqlite_master holds in a file of this declaration at a version, each row as one
    // text; the keys' indexes, which may be missing until rebuilt, are also listed apart.
    struct Schema {
        int version = -1;
        QStringList entries;
        QStringList keys;
    };
    static Schema builtSchema(int version, const QStringList& tableAndKeys,
                              const QStringList& steps);
    QStringList stepStatements(int version) const;
    const Schema& expectedSchema(int version);
    bool checkLayout();
    bool runSteps(int after);
    bool upgradeDue(bool readOnly) const { return !readOnly && version_ < decl_.currentVersion(); }
    bool upgrade();
    void closeConnection();
    void dropNewFile();
    void openFile(int mode, bool checkLater);
    bool pagesSound();
    bool applyVerdict(const PageCheckVerdict& verdict);
    bool keysPresent();
    // The two numbers a SELECT gives, %1 standing for the table, e.g. "SELECT count(*), 0
    // FROM %1".
    std::pair<std::int64_t, std::int64_t> twoNumbers(const char* select);
    QStringList keyStatements() const;
    QStringList tableAndKeyStatements() const {
        return QStringList{tableStatement()} + keyStatements();
    }
    bool createKeys();
    Result scanRange(std::int64_t after, std::int64_t upTo, const std::vector<int>& fields,
                     const std::function<void(const Query&)>& each) const;
    // The statement kept in slot, prepared on its first use and ready for a run.
    Query* cached(std::unique_ptr<Query>& slot, const QString& sql);
    void bindRow(Query& query, const Row& row, int first) const;
    void readStored(const Query& query, std::vector<StoredField>& stored,
                    const std::vector<int>& fields) const;
    Query* insertStatement();
    bool insert(const Row& row);
    bool runInsert(Query& query);
    // Drops the keys before the first row appended without their upkeep.
    Result dropKeysForAppend();
    // Runs a rewrite or removal of the current record.
    void changeCurrent(Query& query);
    void finalizeStatements();

    FileDeclaration decl_;
    QString name_;
    QString building_;
    Schema expectedSchema_;
    // The schema of the current version, built on an idle core ahead of the first open.
    std::unique_ptr<WorkAhead<Schema>> schemaAhead_;
    int version_ = 0;
    int upgradedFrom_ = 0;
    QString upgradeNote_;
    // How often this file was opened: a change stamp of an earlier opening differs.
    std::uint64_t opening_ = 0;
    sqlite3* db_ = nullptr;
    std::unique_ptr<QLockFile> lock_;
    std::int64_t position_ = 0;
    std::int64_t scanFrom_ = 0;
    std::vector<int> scanFields_;
    std::vector<Row> scanBuffer_;
    std::vector<std::int64_t> scanPositions_;
    std::size_t scanIndex_ = 0;
    bool scanEnded_ = true;
    bool streaming_ = false;
    // Whether the keys are known to be gone on this connection, so append() need not look.
    bool keysDropped_ = false;
    bool pagesUnchecked_ = false;
    std::unique_ptr<BackgroundPageCheck> pageCheck_;
    // Whether the walk of nextStored() is under way on its statement.
    bool storedWalk_ = false;
    std::unique_ptr<Query> insert_, update_, delete_, byPosition_, scan_, storedScan_;
    std::map<int, std::unique_ptr<Query>> numberUpdates_;
    std::map<QString, std::unique_ptr<Query>> keptStatements_;
};

// Walks a keyed file in the order of one of its keys, leaving out the records the
// filter rejects. next() ends with 33 "Record Not Available". Given fields (by index),
// only those are read, as by setScanFields(); the others are blank or zero.
class KeyView {
public:
    using Filter = std::function<bool(const Row&)>;
    KeyView(KeyedFile& file, const QString& keyName, Filter filter = {},
            std::vector<int> fields = {});
    ~KeyView();

    Result open();
    Result next(Row& row);
    void close();
    std::int64_t position() const { return position_; }

private:
    Result outcome() const { return Result::fromErrorState(file_.name()); }
    KeyedFile& file_;
    QString keyName_;
    Filter filter_;
    std::vector<int> fields_;
    std::unique_ptr<Query> query_;
    std::int64_t position_ = 0;
};
