// Changing and deleting the chosen items at once, each undone by one Undo.
#include "itemeditor.h"

#include "orvanta.h"

#include "browselist.h"
#include "platform/modal.h"
#include "storage/checks.h"

namespace {
std::vector<std::int64_t> livePositions(const std::vector<LiveVersion>& live) {
    std::vector<std::int64_t> out;
    out.reserve(live.size());
    for (const LiveVersion& version : live)
        out.push_back(version.position);
    return out;
}
} // namespace

void ItemEditor::addManyEntry(std::uint8_t action, std::vector<VersionStep> steps) {
    UNDO = UndoEntry{};
    UNDO.ACTION = action;
    UNDO.MANY = std::int64_t(manySteps_.size());
    UNDO.SORTKEY = window_.CURRENTSORTKEY;
    UNDO.KEYTYPE = window_.CURRENTKEYTYPE;
    UNDO.FILEGENERATION = window_.fileGeneration_;
    manySteps_.push_back(std::move(steps));
    UNDOQUEUE.add();
    // The tab of a find has no Undo: it is offered again once the tab is left.
    window_.enableUndo(window_.PENDINGFIND == 0);
}

// The lists and the shown item after the chosen items changed: the chosen ones stay chosen,
// the shown one stays shown, in their new versions.
void ItemEditor::showChanged(const std::vector<std::int64_t>& gone,
                             const std::vector<LiveVersion>& live,
                             const std::vector<VersionStep>& steps) {
    for (const VersionStep& step : steps)
        if (step.shown == window_.CURRENTPOINTER && step.saved != 0)
            window_.CURRENTPOINTER = step.saved;
    lists_.replaceVersions(gone, live, steps);
    window_.chooseRowsOf(livePositions(live));
    window_.TOTALENTRIES = lists_.ALLQUEUE.records();
    window_.showSelectionAndPhoto();
    window_.redraw();
}

void ItemEditor::changeChosen(const std::vector<std::int64_t>& positions,
                              const std::vector<FieldChange>& fields) {
    ManyChanged changed;
    if (const Result written = changeItems(inventory_.items.file(), positions, fields, changed);
        !written) {
        // Nothing was written: the items stay chosen, to try again.
        tellError(written, QStringLiteral("Can't Change Chosen Items"));
        window_.chooseRowsOf(positions);
        return;
    }
    const long count = long(changed.steps.size());
    addManyEntry(UndoAction::ChangeMany, changed.steps);
    showChanged(positions, changed.live, changed.steps);
    window_.tellDone(QStringLiteral("Changed the %1 chosen items. %2 puts them back as they were.")
                         .arg(count)
                         .arg(window_.undoKey()));
}

void ItemEditor::deleteChosen(const std::vector<std::int64_t>& chosen) {
    const int row = window_.selectedRow();
    if (Modal::message(QStringLiteral("Delete the %1 chosen items?").arg(chosen.size()),
                       QStringLiteral("Delete Chosen Items"), Modal::Icon::Question,
                       Modal::Yes | Modal::No, Modal::No) != Modal::Yes)
        return;
    std::vector<std::int64_t> positions = chosen;
    const std::int64_t shown = window_.CURRENTPOINTER;
    if (!leaveShownItem())
        return;
    // The shown item's edits were saved first, as a version of their own.
    std::replace(positions.begin(), positions.end(), shown, window_.CURRENTPOINTER);
    ManyChanged deleted;
    if (const Result written = deleteItems(inventory_.items.file(), positions, deleted); !written) {
        tellError(written, QStringLiteral("Can't Delete Chosen Items"));
        window_.chooseRowsOf(positions);
        return;
    }
    addManyEntry(UndoAction::DeleteMany, deleted.steps);
    lists_.replaceVersions(positions, {}, deleted.steps);
    RECORDCHANGED = 0;
    window_.enableSave(false);
    showRowNear(std::max(row, 1));
    if (lists_.ACTQUEUE->records() == 0) {
        window_.CURRENTPOINTER = 0;
        item_.clear();
        window_.redraw();
    }
    window_.list_->setFocus();
    window_.tellDone(QStringLiteral("Deleted the %1 chosen items. %2 brings them back.")
                         .arg(deleted.steps.size())
                         .arg(window_.undoKey()));
}

bool ItemEditor::undoMany(const UndoEntry& entry, QString& done) {
    std::vector<VersionStep>& steps = manySteps_[std::size_t(entry.MANY)];
    std::vector<LiveVersion> restored;
    if (const Result written = undoSteps(inventory_.items.file(), steps, restored); !written) {
        // Nothing was written; the entry stays to be tried again.
        tellError(written, QStringLiteral("Can't Undo"));
        return false;
    }
    std::vector<std::int64_t> gone;
    for (const VersionStep& step : steps)
        if (step.saved != 0)
            gone.push_back(step.saved);
    // The shown item goes back to its version shown before the change.
    for (const VersionStep& step : steps)
        if (step.saved != 0 && step.saved == window_.CURRENTPOINTER)
            window_.CURRENTPOINTER = step.shown;
    if (window_.CURRENTPOINTER == 0 && !steps.empty())
        window_.CURRENTPOINTER = steps.front().shown;
    const bool deleted = entry.ACTION == UndoAction::DeleteMany;
    const std::vector<VersionStep> none;
    showChanged(gone, restored, none);
    done = deleted
               ? QStringLiteral("Brought back the %1 deleted items.").arg(restored.size())
               : QStringLiteral("Put the %1 changed items back as they were.").arg(restored.size());
    steps = {};
    return true;
}

Result ItemEditor::manyUndoable(const UndoEntry& entry) {
    const Result never = Result::failure(ErrorCode::RecordNotFound, inventory_.items.name());
    const std::vector<VersionStep>& steps = manySteps_[std::size_t(entry.MANY)];
    if (steps.empty())
        return never;
    // A reload removes every deleted version at once: the first one tells.
    Row row;
    const Result read = inventory_.items.file().get(steps.front().shown, row);
    if (read && std::get<std::int64_t>(row[ItemField::Deleted]) != 1)
        return never;
    return read;
}
