/*
 * Walks a table in position order in two styles. The cursor style starts at set() and goes on with
 * next() or nextStored(), which share scanFrom_ and scanEnded_, so a set() belongs between one
 * kind of walk and the other. The range style, scanRange() and its two wrappers, opens a
 * connection of its own and leaves the cursor alone. Small queries for the record count, the
 * position ends and a change stamp complete it. Apart from changeStamp() and the range walks,
 * failures go through the shared error state, which outcome() turns into the returned Result.
 */
#include "keyedfileparts.h"

#include "errorstate.h"
#include "sqliteconnection.h"

#include <algorithm>
#include <sqlite3.h>

namespace {
constexpr int scanChunk = 256;
} // namespace

// Puts the cursor before the first record. Rewinding storedScan_ and clearing storedWalk_ go
// together: the next nextStored() must bind scanFrom_ again, or it would go on from the old start.
Result KeyedFile::set() {
    if (!openOrTold(isOpen()))
        return outcome();
    scanFrom_ = 0;
    scanBuffer_.clear();
    scanPositions_.clear();
    scanIndex_ = 0;
    scanEnded_ = false;
    if (storedScan_)
        storedScan_->rewind();
    storedWalk_ = false;
    clearError();
    return outcome();
}

void KeyedFile::setScanFields(std::vector<int> fields) {
    if (fields == scanFields_)
        return;
    scanFields_ = std::move(fields);
    // Both cached statements were built from the old select list, so they go, along with the rows
    // read through it. The position reached stays as it is; only set() starts a walk over.
    scan_.reset();
    storedScan_.reset();
    storedWalk_ = false;
    scanBuffer_.clear();
    scanPositions_.clear();
    scanIndex_ = 0;
}

Result KeyedFile::next(Row& row) {
    if (!openOrTold(isOpen()))
        return outcome();
    if (scanIndex_ >= scanBuffer_.size()) {
        // scanEnded_ is set as soon as a short chunk is read, but is looked at only once the
        // buffer is used up, so the rows of the last chunk are still handed out.
        if (scanEnded_) {
            setError(ErrorCode::RecordNotAvailable);
            return outcome();
        }
        // Read ahead in chunks, so the caller may delete the record it was given. The rows
        // of the chunk before are filled again, keeping their storage.
        std::size_t filled = 0;
        scanPositions_.clear();
        scanIndex_ = 0;
        Query* query = cached(scan_, QStringLiteral("SELECT %1 FROM %2 WHERE position > ?1 "
                                                    "ORDER BY position LIMIT %3")
                                         .arg(selectList(scanFields_), decl_.table)
                                         .arg(scanChunk));
        if (!query)
            return outcome();
        query->bind(1, scanFrom_);
        while (query->step()) {
            scanPositions_.push_back(query->number(0));
            // The buffer grows only when a chunk holds more rows than it has slots; otherwise the
            // old Row objects are filled again.
            if (filled == scanBuffer_.size())
                scanBuffer_.emplace_back();
            readRow(*query, scanBuffer_[filled++], scanFields_);
        }
        scanBuffer_.resize(filled);
        query->rewind();
        if (!query->finished()) {
            setSqliteError(query->rc(), db_, name_);
            return outcome();
        }
        // A chunk that is not full is the last one. With 600 records the chunks hold 256, 256 and
        // 88, and the 88 ends the walk without another query. With 512 the second chunk is full,
        // so a third query runs and finds nothing, which the empty test below reports.
        if (scanBuffer_.size() < std::size_t(scanChunk))
            scanEnded_ = true;
        if (scanBuffer_.empty()) {
            setError(ErrorCode::RecordNotAvailable);
            return outcome();
        }
        // The next chunk starts after the last row read ahead, not after the row the caller holds;
        // position_ follows the caller's row.
        scanFrom_ = scanPositions_.back();
    }
    // Swapping hands the row over without a copy and leaves the caller's old Row in the slot,
    // where the next chunk reuses its storage.
    std::swap(row, scanBuffer_[scanIndex_]);
    position_ = scanPositions_[scanIndex_];
    ++scanIndex_;
    clearError();
    return outcome();
}

// Gives the next record as views into the statement's current row. They hold only until the next
// call, set() or setScanFields(), since each of these may step, rewind or drop the statement.
Result KeyedFile::nextStored(std::vector<StoredField>& fields) {
    if (!openOrTold(isOpen()))
        return outcome();
    if (scanEnded_) {
        setError(ErrorCode::RecordNotAvailable);
        return outcome();
    }
    if (!storedWalk_) {
        // One statement stepped row by row: the fields point into its current row.
        if (!cached(storedScan_, QStringLiteral("SELECT %1 FROM %2 WHERE position > ?1 "
                                                "ORDER BY position")
                                     .arg(selectList(scanFields_), decl_.table)))
            return outcome();
        storedScan_->bind(1, scanFrom_);
        storedWalk_ = true;
    }
    if (storedScan_->step()) {
        readStored(*storedScan_, fields, scanFields_);
        // Keeping scanFrom_ at the row just given lets a walk that has to bind again, for instance
        // after an error, go on behind that row.
        position_ = scanFrom_ = storedScan_->number(0);
        clearError();
        return outcome();
    }
    storedWalk_ = false;
    if (!storedScan_->finished()) {
        setSqliteError(storedScan_->rc(), db_, name_);
        storedScan_->rewind();
        return outcome();
    }
    storedScan_->rewind();
    scanEnded_ = true;
    setError(ErrorCode::RecordNotAvailable);
    return outcome();
}

void KeyedFile::readStored(const Query& query, std::vector<StoredField>& stored,
                           const std::vector<int>& fields) const {
    stored.resize(decl_.fields.size());
    // With a field list only the listed slots are written below; the others are emptied here so
    // that they don't keep views into an earlier row.
    if (!fields.empty())
        std::fill(stored.begin(), stored.end(), StoredField{});
    sqlite3_stmt* st = query.statement();
    forEachSelected(stored.size(), fields, [&](std::size_t i, int col) {
        if (decl_.fields[i].kind == FieldDeclaration::Number) {
            stored[i].number = sqlite3_column_int64(st, col);
            return;
        }
        // SQLite gives a null pointer for NULL and for a blob of no length, hence the empty text
        // instead. The length is asked for after the blob call, as that call may convert the
        // value.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(st, col));
        stored[i].text = std::string_view(text ? text : "", sqlite3_column_bytes(st, col));
    });
}

// The select text names the table as %1, as often as it likes, because arg() replaces every
// occurrence. A failure gives {0, 0} with the error set, so only outcome() tells it from real
// zeros.
std::pair<std::int64_t, std::int64_t> KeyedFile::twoNumbers(const char* select) {
    if (!openOrTold(isOpen()))
        return {0, 0};
    Query query(db_, QString::fromLatin1(select).arg(decl_.table));
    if (!query.step()) {
        setSqliteError(query.rc(), db_, name_);
        return {0, 0};
    }
    clearError();
    return {query.number(0), query.number(1)};
}

std::int64_t KeyedFile::records() {
    return twoNumbers("SELECT count(*), 0 FROM %1").first;
}

// outcome() is read after twoNumbers() has set or cleared the error, so the Result belongs to this
// very query.
KeyedFile::PositionRange KeyedFile::positionRange() {
    // Each end on its own, so that each is one look-up in the table rather than a walk.
    const auto [first, last] =
        twoNumbers("SELECT (SELECT min(position) FROM %1), (SELECT max(position) FROM %1)");
    return {outcome(), first, last};
}

KeyedFile::ChangeStamp KeyedFile::changeStamp() const {
    if (!db_)
        return {};
    // Commits of other connections change the data version; this one's own writes do not.
    Query query(db_, QStringLiteral("PRAGMA data_version"));
    const std::int64_t othersVersion = query.step() ? query.number(0) : -1;
    return {opening_, sqlite3_total_changes64(db_), othersVersion};
}

// Visits the positions above after, up to and including upTo, so neighbouring ranges share no
// record: (0, 100] and (100, 200] meet at 100, which belongs to the first alone.
Result KeyedFile::scanRange(std::int64_t after, std::int64_t upTo, const std::vector<int>& fields,
                            const std::function<void(const Query&)>& each) const {
    sqlite3* db = nullptr;
    int rc = openConnection(storagePath(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &db);
    if (rc == SQLITE_OK) {
        // A walk in the file's order reads each page once: a small page cache stays in the
        // processor's caches, where the default one fills fresh memory.
        rc = sqlite3_exec(db, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        // The Query lives in this inner block so that it is gone before the connection is closed.
        Query query(db, QStringLiteral("SELECT %1 FROM %2 WHERE position > ?1 AND "
                                       "position <= ?2 ORDER BY position")
                            .arg(selectList(fields), decl_.table));
        query.bind(1, after);
        query.bind(2, upTo);
        while (query.step())
            each(query);
        rc = query.rc();
    }
    // Runs after a failed open too: SQLite may hand out a handle even then, and closing a null one
    // does nothing.
    sqlite3_close_v2(db);
    return sqliteResult(rc, nullptr, name_);
}

Result KeyedFile::readRange(std::int64_t after, std::int64_t upTo,
                            const RangeVisitor& visit) const {
    // One Row serves the whole walk, so a visitor that wants to keep a record must copy it.
    Row row;
    return scanRange(after, upTo, {}, [&](const Query& query) {
        readRow(query, row);
        visit(query.number(0), row);
    });
}

Result KeyedFile::readStoredRange(std::int64_t after, std::int64_t upTo, const StoredVisitor& visit,
                                  const std::vector<int>& fields) const {
    // The vector is refilled for each record and its texts point into the statement's row, so they
    // end with the visit.
    std::vector<StoredField> stored(decl_.fields.size());
    return scanRange(after, upTo, fields, [&](const Query& query) {
        readStored(query, stored, fields);
        visit(query.number(0), stored);
    });
}
