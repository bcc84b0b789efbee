// What the shown item is worth and what became of it, from the main window: its window,
// the undo of a change, and whether the items gone are shown.
#include "orvanta.h"

#include "platform/modal.h"
#include "platform/stdtime.h"
#include "platform/textorder.h"
#include "reports/claimoptions.h"
#include "reports/insurance.h"
#include "reports/reportchoices.h"
#include "reports/reportframe.h"
#include "reports/worthreports.h"
#include "roomcheck.h"
#include "storage/checks.h"
#include "storage/itemnumbers.h"
#include "worthwindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {
QString quoted(const ItemRecord& item) {
    return QStringLiteral("'%1'").arg(item.title.trimmed());
}
} // namespace

// Reads the item's row, lets the window edit it and writes what comes back; the row as first read
// becomes the undo. When the window returns nothing, nothing is written.
void Orvanta::worthAndStatus() {
    if (!editor_.leaveShownItem() || !editor_.itemShown() || !ownIdentity())
        return;
    const WorthRow saved = readWorth(inventory_.items.file(), identityOf(shownItem_));
    // readWorth() returns a row even when it fails, so the error state must be asked. Otherwise
    // the window would open on a row that was not read, and saving could overwrite the real one.
    if (errorCode() != ErrorCode::None) {
        tellError(Result::fromErrorState(inventory_.items.name()),
                  QStringLiteral("Can't Get Worth and Status"));
        return;
    }
    const std::optional<WorthRow> edited = runWorthWindow(saved, shownItem_.title.trimmed());
    if (!edited)
        return;
    if (!writeWorth(inventory_.items.file(), *edited)) {
        tellError(Result::fromErrorState(inventory_.items.name()),
                  QStringLiteral("Can't Save Worth and Status"));
        return;
    }
    // Kept only once the write has succeeded, so that a failed save adds no undo.
    keepWorthForUndo(saved);
    // Taken before the reload, after which another item may be the shown one.
    const QString item = quoted(shownItem_);
    // The list treats gone items differently, so it is read again only when the item crosses that
    // line, in either direction.
    if (isGone(saved.status) != isGone(edited->status))
        reloadKeepingShownItem();
    tellDone(
        QStringLiteral("Saved the worth and status of %1. %2 undoes it.").arg(item, undoKey()));
}

// Queues an undo for a worth change that is already written. The entry holds only a number and the
// place of the item in the list; the replaced row itself waits in replacedWorth_ under that
// number, where undoWorthChange() looks it up.
void Orvanta::keepWorthForUndo(const WorthRow& before) {
    // Starts from an empty entry, so that nothing of an earlier undo stays in the fields not set
    // here.
    editor_.UNDO = UndoEntry{};
    editor_.UNDO.ACTION = UndoAction::Worth;
    editor_.UNDO.POINTER = CURRENTPOINTER;
    editor_.UNDO.SORTKEY = CURRENTSORTKEY;
    editor_.UNDO.KEYTYPE = CURRENTKEYTYPE;
    editor_.UNDO.FILEGENERATION = fileGeneration_;
    // The counter is raised here and used again below: from 4, both the entry and the kept row get
    // 5.
    editor_.UNDO.WORTHKEPT = ++worthChanges_;
    editor_.UNDOQUEUE.add();
    replacedWorth_.emplace_back(worthChanges_, before);
    enableUndo(true);
}

// Lists the items of one room and lets the user mark them seen. Each mark is written and gets its
// own undo at once, through the callback handed to the room check, so marks already made stand
// however the window is closed.
void Orvanta::checkRoom() {
    if (!editor_.leaveShownItem())
        return;
    const std::optional<QString> room = chooseRoomToCheck(roomsOfItems(inventory_));
    if (!room)
        return;
    // The room's live items that are not gone, read beside the window's file.
    std::vector<CheckedItem> items;
    {
        // A record and file of its own let the loop step through the items without overwriting
        // shownItem_. Both are gone at the end of this block, before the first mark is written.
        ItemRecord record;
        ItemFile file(record);
        file.setName(inventory_.items.name());
        Result read = file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
        const WorthBook worth = WorthBook::of(file.file());
        if (read)
            read = file.set();
        while (read && (read = file.next())) {
            if (record.deleted != 0 || record.title.isBlank() ||
                compareNoCase(record.room.trimmed(), *room) != 0 || worth.gone(identityOf(record)))
                continue;
            const WorthRow w = worth.of(identityOf(record));
            QStringList details;
            for (const QString& part :
                 {record.brand.trimmed(), record.model.trimmed(), record.location.trimmed()})
                if (!part.isEmpty())
                    details << part;
            // Blank parts were skipped, so no stray dash appears: model "X2" and location "Shelf"
            // give "X2 - Shelf - Never marked seen".
            details << (w.lastSeen == 0
                            ? QStringLiteral("Never marked seen")
                            : QStringLiteral("Last seen %1").arg(StdTime::dateText(w.lastSeen)));
            items.push_back(
                {identityOf(record), record.title.trimmed(), details.join(QStringLiteral(" - "))});
        }
        // The loop ends only on a failed result. RecordNotAvailable is the ordinary end of the
        // file; any other code, that of a failed open included, is told, and no check is run on a
        // partial list.
        if (read.code() != ErrorCode::RecordNotAvailable) {
            tellError(read, QStringLiteral("Can't Check a Room"));
            return;
        }
        clearError();
    }
    std::stable_sort(items.begin(), items.end(), [](const CheckedItem& a, const CheckedItem& b) {
        return lessNoCase(a.title, b.title);
    });
    const long today = StdTime::today();
    // Marks one item; false tells the room check that the mark was not stored. The row is read
    // afresh, so that only its last-seen day changes and the undo gets the row as it stood just
    // before.
    const auto markSeen = [&](ItemIdentity item) {
        WorthRow w = readWorth(inventory_.items.file(), item);
        const WorthRow before = w;
        w.lastSeen = std::int32_t(today);
        // The order matters: after a failed read the write is not tried.
        if (errorCode() != ErrorCode::None || !writeWorth(inventory_.items.file(), w)) {
            tellError(Result::fromErrorState(inventory_.items.name()),
                      QStringLiteral("Can't Save Worth and Status"));
            return false;
        }
        keepWorthForUndo(before);
        return true;
    };
    const auto printNotSeen = [&] {
        ReportDefinition report = worthReport(WorthReport::NotSeen, fieldNames_, today, *room);
        report.title = QStringLiteral("Not Seen Since");
        runReport(report, inventory_);
    };
    const int marked = runRoomCheck(*room, items, markSeen, printNotSeen);
    openInventory();
    tellDone(QStringLiteral("Marked %1 of the %2 items of %3 seen today. %4 undoes each.")
                 .arg(marked)
                 .arg(items.size())
                 .arg(*room, undoKey()));
}

// Puts back the row kept for the entry. False means that the read or the write failed; the row
// then stays in replacedWorth_, so the same undo can be tried again.
bool Orvanta::undoWorthChange(const UndoEntry& entry) {
    const auto kept = std::find_if(replacedWorth_.begin(), replacedWorth_.end(),
                                   [&](const auto& k) { return k.first == entry.WORTHKEPT; });
    // With no row kept under this number there is nothing to put back, and the undo counts as
    // done.
    if (kept == replacedWorth_.end())
        return true;
    // A copy, because the erase below ends the life of the kept one while its status is still
    // needed.
    const WorthRow before = kept->second;
    // Read before the old row is written over it: the status it has now decides whether the list
    // must be read again.
    const WorthRow now = readWorth(inventory_.items.file(), before.item);
    if (errorCode() != ErrorCode::None || !writeWorth(inventory_.items.file(), before)) {
        tellError(Result::fromErrorState(inventory_.items.name()), QStringLiteral("Can't Undo"));
        return false;
    }
    replacedWorth_.erase(kept);
    // The item changed is shown again, as its list now holds it.
    CURRENTPOINTER = entry.POINTER;
    CURRENTSORTKEY = entry.SORTKEY;
    CURRENTKEYTYPE = entry.KEYTYPE;
    // The reload takes the item to show from CURRENTPOINTER, so the entry's values have to be set
    // before it.
    if (isGone(now.status) != isGone(before.status)) {
        reloadKeepingShownItem();
        return true;
    }
    selectPointer(entry.POINTER);
    showSelectionAndPhoto();
    return true;
}

void Orvanta::showItemsGone(bool shown) {
    if (shown == lists_.goneItems.shown)
        return;
    if (!editor_.leaveShownItem()) {
        // The menu item already shows the new state and is set back, as the change is refused. Its
        // signals are blocked so that setChecked() does not set off another change.
        const QSignalBlocker quiet(menuItems_.value(Feq::SHOWGONE));
        menuItems_.value(Feq::SHOWGONE)->setChecked(!shown);
        return;
    }
    // Lists and reports each have their own flag; they are set together so that a printed report
    // agrees with the list.
    lists_.goneItems.shown = shown;
    reportChoices_.showGone = shown;
    if (fileOpen_)
        reloadKeepingShownItem();
    tellDone(shown ? QStringLiteral("The items gone are shown greyed.")
                   : QStringLiteral("The items gone are left out."));
}

// Offers the chosen items for a loss claim, saves it as a spreadsheet if asked, and prints it. The
// printing does not depend on the spreadsheet: it follows even when the file dialog is cancelled
// or the save fails.
void Orvanta::lossClaim() {
    if (!editor_.leaveShownItem())
        return;
    // The items chosen in the list, by the numbers the claim lists them under.
    ClaimCandidates candidates;
    const std::vector<NumberedItem> numbers = readItemNumbers(inventory_.items.file()).numbers;
    // An item without a positive number is left out, so the count shown below can be smaller than
    // the number of items chosen.
    for (const ItemIdentity item : chosenItems())
        if (const std::int64_t number = numberIn(numbers, item); number > 0)
            candidates.numbers.push_back(number);
    clearError();
    candidates.titles = candidates.numbers.size() == 1
                            ? shownItem_.title.trimmed()
                            : QStringLiteral("%1 items").arg(candidates.numbers.size());
    candidates.rooms = roomsOfItems(inventory_);
    bool spreadsheet = false;
    if (!chooseClaim(reportChoices_.claim, candidates, spreadsheet))
        return;
    const QString itemFile = inventory_.path.trimmed();
    const QFileInfo info(itemFile);
    // Suggests a name beside the item file, dropping only the last extension: "home.old.dat" gives
    // "home.old claim.csv".
    QString path =
        info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(" claim.csv"));
    if (spreadsheet &&
        Modal::chooseFile(Modal::FileDialog::Save, QStringLiteral("Save Loss Claim as Spreadsheet"),
                          path, QStringLiteral("Spreadsheet (comma-delimited)|*.csv|ALL|*.*")))
        if (const Result written = writeClaimSpreadsheet(itemFile, reportChoices_.claim, path);
            !written)
            Modal::message(written.message(), QStringLiteral("Can't Save Loss Claim"),
                           Modal::Icon::Exclamation);
    print(*printedOutputOf(Feq::LOSSCLAIM), reportChoices_, fieldNames_, inventory_);
    openInventory();
}

void Orvanta::reloadKeepingShownItem() {
    // Pointer and row are taken before openInventory(), which builds the list anew and may change
    // both.
    const std::int64_t shown = CURRENTPOINTER;
    const int row = selectedRow();
    openInventory();
    if (!inventory_.items.isOpen() || lists_.ACTQUEUE->records() == 0)
        return;
    // The old row is selected first, so that a nearby one is selected even if the item has left
    // the list. With row 12 selected and 11 rows left, that is row 11; selectPointer() then looks
    // for the item itself.
    selectRow(std::min(row, int(lists_.ACTQUEUE->records())));
    selectPointer(shown);
    showSelectionAndPhoto();
}
