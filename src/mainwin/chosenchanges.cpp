// Changing, deleting and restoring many items in one transaction.
#include "chosenchanges.h"

#include "platform/errorstate.h"
#include "platform/stdtime.h"
#include "storage/itemrecord.h"

namespace {
// Reads the record at position, which must have the given deleted flag.
Result readAs(KeyedFile& file, std::int64_t position, std::uint8_t deleted, Row& row) {
    // The get also makes this the record that the callers' next putNumber marks, so no other read
    // may come between the two. A record whose flag is not the one expected counts as not found,
    // which makes changeItems and deleteItems give up the whole change.
    const Result read = file.get(position, row);
    if (read && std::get<std::int64_t>(row[ItemField::Deleted]) != deleted)
        return Result::failure(ErrorCode::RecordNotFound, file.name());
    return read;
}

LiveVersion liveVersionOf(std::int64_t position, const ItemRecord& item) {
    return {position, item.titleKey.text(), item.roomKey.text(), item.category.text(),
            item.room.text()};
}

// The pages of a change of many stay in memory until its commit, which writes each once.
class HeldPages {
public:
    // Each function declares its HeldPages before begin() and returns after finish(), so the hold
    // spans the transaction and is lifted on every way out.
    explicit HeldPages(KeyedFile& file) : file_(file) { file_.holdChangedPages(64 * 1024); }
    HeldPages(const HeldPages&) = delete;
    HeldPages& operator=(const HeldPages&) = delete;
    ~HeldPages() { file_.holdChangedPages(0); }

private:
    KeyedFile& file_;
};

// Ends the transaction: committed when every write went well, else rolled back with
// the first failure kept, which is told rather than the rollback's.
Result finish(KeyedFile& file, Result written) {
    // A commit that fails is rolled back too. The rollback's own result is dropped, so written
    // still tells what went wrong first.
    if (written)
        written = file.commit();
    if (!written)
        (void)file.rollback();
    return written;
}
} // namespace

Result changeItems(KeyedFile& file, const std::vector<std::int64_t>& positions,
                   const std::vector<FieldChange>& fields, ManyChanged& changed) {
    changed = {};
    const HeldPages held(file);
    // Taken once before the loop, so all new versions of one change carry the same date and time.
    const auto changedDate = std::int32_t(StdTime::today());
    const auto changedTime = std::int32_t(StdTime::clock());
    Result written = file.begin();
    Row row;
    ItemRecord item;
    for (std::int64_t position : positions) {
        if (written)
            written = readAs(file, position, 0, row);
        if (written)
            written = file.putNumber(ItemField::Deleted, 1);
        if (!written)
            break;
        // The texts go into the row before fromRow, so that buildKeys makes the sort keys from the
        // new values and not from the old ones.
        for (const FieldChange& field : fields)
            row[std::size_t(field.column)] = field.text;
        item.fromRow(row);
        buildKeys(item);
        item.deleted = 0;
        item.changedDate = changedDate;
        item.changedTime = changedTime;
        if (written = file.add(item.toRow()); !written)
            break;
        // After add, position() is the place of the new record. An item shown at 12 and saved at
        // 40 gives the step {12, 40} and a live version at 40.
        changed.steps.push_back({position, file.position()});
        changed.live.push_back(liveVersionOf(file.position(), item));
    }
    written = finish(file, written);
    // Steps were gathered before the commit was known to succeed. They are dropped on failure, so
    // the caller never gets steps for versions that were not written.
    if (!written)
        changed = {};
    return written;
}

Result deleteItems(KeyedFile& file, const std::vector<std::int64_t>& positions,
                   ManyChanged& changed) {
    changed = {};
    const HeldPages held(file);
    Result written = file.begin();
    Row row;
    for (std::int64_t position : positions) {
        if (written)
            written = readAs(file, position, 0, row);
        if (written)
            written = file.putNumber(ItemField::Deleted, 1);
        if (!written)
            break;
        // No new version is added, so saved is 0 and changed.live stays empty.
        changed.steps.push_back({position, 0});
    }
    written = finish(file, written);
    if (!written)
        changed = {};
    return written;
}

Result undoSteps(KeyedFile& file, const std::vector<VersionStep>& steps,
                 std::vector<LiveVersion>& restored) {
    restored.clear();
    const HeldPages held(file);
    Result written = file.begin();
    Row row;
    ItemRecord item;
    for (const VersionStep& step : steps) {
        if (!written)
            break;
        // A saved version already gone leaves nothing to delete.
        if (step.saved != 0 && readAs(file, step.saved, 0, row))
            written = file.putNumber(ItemField::Deleted, 1);
        // The version to bring back must still be marked deleted, otherwise the whole undo fails
        // and is rolled back. The step {12, 40} marks 40 deleted and makes 12 live; {12, 0} only
        // makes 12 live.
        if (written)
            written = readAs(file, step.shown, 1, row);
        if (written)
            written = file.putNumber(ItemField::Deleted, 0);
        if (!written)
            break;
        item.fromRow(row);
        restored.push_back(liveVersionOf(step.shown, item));
    }
    written = finish(file, written);
    if (!written)
        restored.clear();
    return written;
}
