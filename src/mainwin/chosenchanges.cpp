// Changing, deleting and restoring many items in one transaction.
#include "chosenchanges.h"

#include "platform/errorstate.h"
#include "platform/stdtime.h"
#include "storage/itemrecord.h"

namespace {
bool fine() {
    return errorCode() == ErrorCode::None;
}

// Reads the record at position, which must have the given deleted flag.
bool readAs(KeyedFile& file, std::int64_t position, std::uint8_t deleted, Row& row) {
    file.get(position, row);
    if (!fine())
        return false;
    if (std::get<std::int64_t>(row[ItemField::Deleted]) != deleted) {
        setError(ErrorCode::RecordNotFound);
        return false;
    }
    return true;
}

LiveVersion liveVersionOf(std::int64_t position, const ItemRecord& item) {
    return {position, item.titleKey.text(), item.roomKey.text(), item.category.text(),
            item.room.text()};
}

// The pages of a change of many stay in memory until its commit, which writes each once.
class HeldPages {
public:
    explicit HeldPages(KeyedFile& file) : file_(file) {
        file_.holdChangedPages(64 * 1024);
        clearError();
    }
    HeldPages(const HeldPages&) = delete;
    HeldPages& operator=(const HeldPages&) = delete;
    ~HeldPages() {
        const KeptError outcome;
        file_.holdChangedPages(0);
        outcome.restore();
    }

private:
    KeyedFile& file_;
};

// Ends the transaction: committed when every write went well, else rolled back with
// the first failure kept.
bool finish(KeyedFile& file) {
    if (fine())
        file.commit();
    if (fine())
        return true;
    const KeptError failure;
    file.rollback();
    failure.restore();
    return false;
}
} // namespace

bool changeItems(KeyedFile& file, const std::vector<std::int64_t>& positions,
                 const std::vector<FieldChange>& fields, ManyChanged& changed) {
    changed = {};
    const HeldPages held(file);
    const auto changedDate = std::int32_t(StdTime::today());
    const auto changedTime = std::int32_t(StdTime::clock());
    file.begin();
    Row row;
    ItemRecord item;
    for (std::int64_t position : positions) {
        if (!fine() || !readAs(file, position, 0, row))
            break;
        file.putNumber(ItemField::Deleted, 1);
        for (const FieldChange& field : fields)
            row[std::size_t(field.column)] = field.text;
        item.fromRow(row);
        buildKeys(item);
        item.deleted = 0;
        item.changedDate = changedDate;
        item.changedTime = changedTime;
        if (fine())
            file.add(item.toRow());
        if (!fine())
            break;
        changed.steps.push_back({position, file.position()});
        changed.live.push_back(liveVersionOf(file.position(), item));
    }
    if (finish(file))
        return true;
    changed = {};
    return false;
}

bool deleteItems(KeyedFile& file, const std::vector<std::int64_t>& positions,
                 ManyChanged& changed) {
    changed = {};
    const HeldPages held(file);
    file.begin();
    Row row;
    for (std::int64_t position : positions) {
        if (!fine() || !readAs(file, position, 0, row))
            break;
        file.putNumber(ItemField::Deleted, 1);
        if (!fine())
            break;
        changed.steps.push_back({position, 0});
    }
    if (finish(file))
        return true;
    changed = {};
    return false;
}

bool undoSteps(KeyedFile& file, const std::vector<VersionStep>& steps,
               std::vector<LiveVersion>& restored) {
    restored.clear();
    const HeldPages held(file);
    file.begin();
    Row row;
    ItemRecord item;
    for (const VersionStep& step : steps) {
        if (step.saved != 0 && readAs(file, step.saved, 0, row))
            file.putNumber(ItemField::Deleted, 1);
        if (!fine() || !readAs(file, step.shown, 1, row))
            break;
        file.putNumber(ItemField::Deleted, 0);
        if (!fine())
            break;
        item.fromRow(row);
        restored.push_back(liveVersionOf(step.shown, item));
    }
    if (finish(file))
        return true;
    restored.clear();
    return false;
}
