// The load of the item file and the browse lists, tabs and letter jump.
#include "orvanta.h"

#include "browselist.h"
#include "firstscreenful.h"
#include "listsreadbehind.h"
#include "liststretches.h"
#include "openfailure.h"
#include "platform/stdtime.h"
#include "platform/textorder.h"
#include "recentfiles.h"
#include "rememberedfile.h"
#include "reports/reports.h"
#include "storage/checks.h"
#include "storage/fieldnames.h"
#include "storage/itemworth.h"
#include "upgradenotice.h"
#include "warrantiesnotice.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QWindow>

#include <memory>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
bool categoryLess(const CategoryEntry& a, const CategoryEntry& b) {
    return lessNoCase(a.category.text(), b.category.text());
}
bool roomLess(const RoomEntry& a, const RoomEntry& b) {
    return lessNoCase(a.room.text(), b.room.text());
}

// The read's threads leave what they freed in memory pools of their own, which the
// process would otherwise hold for as long as it runs.
void giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// More rows than the list shows on any screen.
constexpr std::size_t screenfulRows = 100;

// The order of ALLQUEUE: by room when the list is by room, else by title.
auto allQueueLess(bool byRoom) {
    return byRoom ? lessByStarKey : lessByTitleKey;
}

long letterOf(QStringView sortText) {
    const QChar first = sortText.isEmpty() ? QLatin1Char(' ') : sortText.at(0).toUpper();
    return long(first.unicode()) - 64;
}

} // namespace

void Orvanta::destroyCategoryTabs() {
    quiet_ = true;
    while (sheet_->count() > 1)
        sheet_->removeTab(sheet_->count() - 1);
    quiet_ = false;
    PENDINGFIND = 0;
}

void Orvanta::openInventory() {
    // The verdict on the pages of a file no longer in use is of no interest.
    if (pageCheckWatch_)
        pageCheckWatch_->stop();
    // Remembered as a full path, the file is the same whatever folder the program starts in.
    inventory_.path = QDir::cleanPath(QFileInfo(inventory_.path).absoluteFilePath());
    setCaption();
    // The load removes an unsaved new item; its position must not name a record later.
    editor_.PENDINGADD = 0;
    CURRENTTEXT = QStringLiteral("ALL");
    enableNewAndDuplicate(true);
    lists_.LISTBYSTARS = 0;
    listByStars_->setChecked(false);
    lists_.ACTQUEUE = &lists_.ALLQUEUE;
    lists_.actSortField_ = SortField::TitleKey;
    if (PENDINGFIND != 0 && editor_.UNDOQUEUE.records() > 0)
        enableUndo(true);
    destroyCategoryTabs();
    lists_.CATEGORYQUEUE.free();
    lists_.ARTISTQUEUE.free();
    // Whatever file is loaded, the next find reads it again.
    findImage_.clear();
    if (!inventory_.items.isOpen()) {
        upgradeTold_ = false;
        photosOffered_ = false;
    }
    // The pages are checked behind the lists; a damaged file ends up closed.
    QString restored;
    if (!openForWindow(inventory_.items, inventory_.path, restored)) {
        showNoFile();
        files_.openRestoredCopy(restored);
        return;
    }
    setFileOpen(true);
    rememberedBefore_ = rememberedFile(settingsFile_);
    rememberFile(settingsFile_, inventory_.path);
    addRecentFile(settingsFile_, inventory_.path);
    lists_.TABQUEUE.free();
    lists_.rebuildAllQueue(true);
    if (!inventory_.items.isOpen()) {
        showDamagedFile();
        return;
    }
    showLoadedLists();
    if (!upgradeTold_ && inventory_.items.file().upgradedFrom() > 0) {
        upgradeTold_ = true;
        tellUpgraded(inventory_.path, inventory_.items.file().upgradedFrom(),
                     inventory_.items.file().upgradeNote());
    }
    // Told before the check behind the lists begins, which a report would wait for.
    const bool warrantiesReport =
        menuItems_.value(Feq::TELLWARRANTIES)->isChecked() &&
        tellWarrantiesEnding(inventory_.items.file(), settingsFile_, StdTime::today());
    watchPageCheck();
    if (warrantiesReport) {
        print(*printedOutputOf(Feq::WARRANTIESREPORT), reportChoices_, fieldNames_, inventory_);
        openInventory();
    }
}

// With no item file open the window shows nothing of one and offers no command on items
// until a file is open.
void Orvanta::showNoFile() {
    lists_.forgetLists();
    destroyCategoryTabs();
    CURRENTTEXT = QStringLiteral("ALL");
    lists_.ACTQUEUE = &lists_.ALLQUEUE;
    refreshCombos();
    showActiveList();
    selectTab(Feq::ALL);
    CURRENTTAB = Feq::ALL;
    shownItem_.clear();
    shownAsRead_ = shownItem_;
    CURRENTPOINTER = 0;
    editor_.RECORDCHANGED = 0;
    TOTALENTRIES = 0;
    LETTER = 0;
    enableSave(false);
    setFileOpen(false);
    redraw();
    totalEntries_->clear();
    refreshThumbnail();
}

void Orvanta::showLoadedLists() {
    for (long i = 1; i <= lists_.CATEGORYQUEUE.records(); ++i) {
        tellError(lists_.CATEGORYQUEUE.get(i), QStringLiteral("Can't Get Category"));
        quiet_ = true;
        setTabLabel(sheet_->addTab(QString()), lists_.CAT.category.trimmed());
        quiet_ = false;
    }
    refreshCombos();
    showActiveList();
    selectTab(Feq::ALL);
    CURRENTTAB = Feq::ALL;
    selectRow(1);
    TOTALENTRIES = lists_.ALLQUEUE.records();
    showSelectionAndPhoto();
    redraw();
}

// Reads the whole file into ALLQUEUE, leaving out deleted versions and untitled items, which
// are removed once the file's pages are known sound; the category and room lists grow only
// on a load. The pages of a file opened to be checked later are checked behind the lists,
// unless a record cannot be read: that may be a damaged page, and is told only once the
// check has ruled that out. Nothing is written to a file before its check.
void BrowseLists::rebuildAllQueue(bool load) {
    ALLQUEUE.free();
    // Old versions go at a file's first load only: the loads again, after a report or a
    // change of order, keep the versions its undo list still names.
    const bool purging = load && window_.purgedGeneration_ != window_.fileGeneration_;
    if (purging) {
        window_.pendingPurge_.clear();
        window_.purgedGeneration_ = window_.fileGeneration_;
    }
    if (!inventory_.items.isOpen())
        return;
    KeyedFile& file = inventory_.items.file();
    const SortField field = LISTBYSTARS == 1 ? SortField::StarKey : SortField::TitleKey;
    // Told, and every item shown: none is hidden for a status that could not be read.
    goneItems.load(WorthBook::of(file));
    tellError(Result::fromErrorState(inventory_.items.name()),
              QStringLiteral("Can't Get Worth and Status"));
    // The top of the list along the title key would show the items gone too.
    const bool drawnEarly =
        load && field == SortField::TitleKey && !goneItems.any() && window_.showFirstScreenful();
    const ListStretchesRead read = listStretchesRead(file, field, goneItems);
    std::vector<ListStretch> stretches =
        drawnEarly ? readWhileDrawn(*window_.list_->viewport(), read, beforeReadBehindWindow)
                   : read();
    ALLQUEUE.free();
    Result failure;
    std::size_t count = 0;
    for (ListStretch& stretch : stretches) {
        if (failure)
            failure = stretch.failure;
        count += stretch.records.size();
        if (purging)
            window_.pendingPurge_.insert(window_.pendingPurge_.end(), stretch.purged.begin(),
                                         stretch.purged.end());
        goneItems.positions.insert(stretch.gone.begin(), stretch.gone.end());
        for (const QString& category : load ? stretch.categories : QStringList()) {
            if (!CATEGORYQUEUE.find(
                    [&](const CategoryEntry& e) { return e.category == category; })) {
                CAT.category = category;
                CATEGORYQUEUE.addInOrder(categoryLess);
            }
        }
        for (const QString& room : load ? stretch.rooms : QStringList()) {
            if (!ARTISTQUEUE.find([&](const RoomEntry& e) { return e.room == room; })) {
                AUT.room = room;
                ARTISTQUEUE.addInOrder(roomLess);
            }
        }
    }
    ALLQUEUE.fillInPlace(count, [&](BrowseEntry* list) { mergeStretches(stretches, field, list); });
    stretches.clear();
    giveBackFreedMemory();
    if (!failure) {
        if (!file.pagesChecked()) {
            forgetLists();
            return;
        }
        tellError(failure, QStringLiteral("Can't Get Element"));
    }
    // A file whose check is still running is purged by the watch of the check.
    if (purging && !file.pageCheckPending())
        window_.purgeRemovedVersions();
}

// The top of the list, read along the title key, is drawn at once; the whole list, read
// after it, begins with the very same rows. True when the window is yet to reach the
// screen, so that it draws them while the rest is read.
bool Orvanta::showFirstScreenful() {
    if (!isVisible())
        return false;
    const BrowseEntry kept = lists_.ALL;
    for (BrowseEntry& entry : readFirstScreenful(inventory_.items.file(), screenfulRows)) {
        lists_.ALL = std::move(entry);
        lists_.ALLQUEUE.add();
    }
    lists_.ALL = kept;
    showActiveList();
    if (windowHandle() && windowHandle()->isExposed()) {
        list_->repaint();
        return false;
    }
    return true;
}

// A file its page check found damaged is closed and shows nothing, as one that cannot be
// opened.
void BrowseLists::forgetLists() {
    ALLQUEUE.free();
    TABQUEUE.free();
    CATEGORYQUEUE.free();
    ARTISTQUEUE.free();
}

void BrowseLists::insertQueueAt(std::int64_t position) {
    fillAllBuffer(position);
    const auto less = allQueueLess(LISTBYSTARS == 1);
    // After the entries that sort equal to it, where addInOrder puts it.
    const long row = ALLQUEUE.equalRange(ALL, less).second;
    window_.quiet_ = true;
    window_.model_->insertEntry(ALLQUEUE, row, [&] { ALLQUEUE.addInOrder(less); });
    window_.quiet_ = false;
}

void BrowseLists::fillAllBuffer(std::int64_t position) {
    ALL.category = inventory_.items.record.category;
    ALL.POINTER = position;
    ALL.titleKey = inventory_.items.record.titleKey;
    ALL.STARKEY = inventory_.items.record.roomKey;
}

// The entry of the saved version takes the place of the shown version's at shownRow (0 when
// it is not under its key): in that very row when it sorts there, as it most often does, so
// that the list draws that row alone again; else it leaves and goes where it sorts.
void BrowseLists::replaceQueueEntry(std::int64_t shownPosition, long shownRow) {
    // The saved version of an item gone is shown as the one it replaces.
    if (goneItems.positions.count(shownPosition))
        goneItems.positions.insert(inventory_.items.position());
    fillAllBuffer(inventory_.items.position());
    const auto less = allQueueLess(LISTBYSTARS == 1);
    // Where addInOrder would put it once the shown entry is gone: after the rows before
    // and before the next one.
    const bool keepsRow = shownRow != 0 &&
                          (shownRow == 1 || !less(ALL, ALLQUEUE.at(shownRow - 1))) &&
                          (shownRow == ALLQUEUE.records() || less(ALL, ALLQUEUE.at(shownRow + 1)));
    if (!keepsRow) {
        removeQueueEntries(shownPosition, shownRow);
        insertQueueAt(inventory_.items.position());
        return;
    }
    const BrowseEntry saved = ALL;
    window_.model_->replaceEntry(ALLQUEUE, shownRow, [&] {
        // The shown row is there: its read and rewrite cannot miss it.
        if (ALLQUEUE.get(shownRow)) {
            ALL = saved;
            (void)ALLQUEUE.put();
        }
    });
}

// The list loses one row. Its row gone, the shown item is left with no row selected, as
// a list made anew leaves it.
void BrowseLists::removeAllQueueEntry(long row) {
    window_.quiet_ = true;
    if (ACTQUEUE == &ALLQUEUE && row == window_.selectedRow())
        window_.list_->setCurrentIndex({});
    window_.model_->removeEntry(ALLQUEUE, row, [&] {
        // The row is there: its read and removal cannot miss it.
        if (ALLQUEUE.get(row))
            (void)ALLQUEUE.remove();
    });
    window_.quiet_ = false;
}

void BrowseLists::deleteQueueAt(std::int64_t position) {
    if (ALLQUEUE.records() == 0)
        tellError(ALLQUEUE.get(1), QStringLiteral("Can't Get Element"));
    removeQueueEntries(position, rowUnderKey(position));
    if (!(window_.CURRENTTEXT == "ALL"))
        buildTabQueue();
}

// The list holds one entry per record, most often under the key of the record read last:
// that range is looked at first, and the whole list only when it is not there.
long BrowseLists::rowUnderKey(std::int64_t position) const {
    BrowseEntry probe;
    probe.titleKey = inventory_.items.record.titleKey;
    probe.STARKEY = inventory_.items.record.roomKey;
    const auto [first, last] = ALLQUEUE.equalRange(probe, allQueueLess(LISTBYSTARS == 1));
    for (long row = first; row < last; ++row)
        if (ALLQUEUE.at(row).POINTER == position)
            return row;
    return 0;
}

// Removes the entry at row, or, with no row, every entry of the record.
void BrowseLists::removeQueueEntries(std::int64_t position, long row) {
    if (row != 0) {
        removeAllQueueEntry(row);
        return;
    }
    // Only the entries of the record are read into the buffer, to be removed.
    for (long i = 1; i <= ALLQUEUE.records();) {
        if (ALLQUEUE.at(i).POINTER != position) {
            ++i;
            continue;
        }
        removeAllQueueEntry(i);
    }
}

void BrowseLists::buildTabQueue() {
    TABQUEUE.free();
    for (long i = 1; i <= ALLQUEUE.records(); ++i) {
        const BrowseEntry& e = ALLQUEUE.at(i);
        if (e.category.text() == window_.CURRENTTEXT.text()) {
            TAB = e;
            TAB.category.clear();
            TABQUEUE.add();
        }
    }
    window_.model_->refresh();
    if (TABQUEUE.records() == 0) {
        window_.selectTab(Feq::ALL);
        QTimer::singleShot(0, &window_, &Orvanta::tabChanged);
    }
}

void BrowseLists::insertCategory() {
    insertCategory(inventory_.items.record.category);
}

void BrowseLists::insertCategory(const FixedText<80>& category) {
    if (category.isBlank())
        return;
    if (CATEGORYQUEUE.find([&](const CategoryEntry& e) { return e.category == category; }))
        return;
    CAT.category = category;
    CATEGORYQUEUE.addInOrder(categoryLess);
    window_.quiet_ = true;
    window_.sheet_->insertTab(int(CATEGORYQUEUE.records()), QString());
    window_.quiet_ = false;
    // A find tab stays last, one number further on.
    if (window_.PENDINGFIND != 0)
        ++window_.PENDINGFIND;
    renameCategories();
    window_.refreshCombos();
}

void BrowseLists::insertRoom() {
    insertRoom(inventory_.items.record.room);
}

void BrowseLists::insertRoom(const FixedText<80>& room) {
    if (room.isBlank())
        return;
    if (ARTISTQUEUE.find([&](const RoomEntry& e) { return e.room == room; }))
        return;
    AUT.room = room;
    ARTISTQUEUE.addInOrder(roomLess);
    window_.refreshCombos();
}

void BrowseLists::renameCategories() {
    for (long i = 1; i <= CATEGORYQUEUE.records(); ++i)
        window_.setTabLabel(int(i), CATEGORYQUEUE.at(i).category.trimmed());
}

void BrowseLists::deleteCategory() {
    const Result got = CATEGORYQUEUE.get(window_.CURRENTTAB - Feq::ALL);
    tellError(got, QStringLiteral("Can't Get Sheet Choice"));
    // The category was just read: its removal cannot miss it.
    if (got)
        (void)CATEGORYQUEUE.remove();
    window_.quiet_ = true;
    window_.sheet_->removeTab(int(CATEGORYQUEUE.records()) + 1);
    window_.quiet_ = false;
    renameCategories();
    window_.refreshCombos();
}

void Orvanta::tabChanged() {
    // The edited item is saved under the tab it was edited on, then the chosen tab is
    // found again by its name: the save may have added a category tab before it.
    const QString chosen = tabLabel(sheet_->currentIndex());
    const bool findTabChosen = PENDINGFIND != 0 && sheet_->currentIndex() == PENDINGFIND - Feq::ALL;
    selectTab(CURRENTTAB);
    if (!editor_.leaveShownItem())
        return;
    for (int i = 0; i < sheet_->count(); ++i)
        if (findTabChosen ? i == PENDINGFIND - Feq::ALL : tabLabel(i) == chosen)
            selectTab(Feq::ALL + i);
    if (PENDINGFIND != 0) {
        quiet_ = true;
        sheet_->removeTab(PENDINGFIND - Feq::ALL);
        quiet_ = false;
        PENDINGFIND = 0;
        if (editor_.UNDOQUEUE.records() > 0)
            enableUndo(true);
    }
    CURRENTTAB = Feq::ALL + sheet_->currentIndex();
    const QString text = tabLabel(sheet_->currentIndex());
    if (FixedText<80>(text) == CURRENTTEXT)
        return;
    lists_.actSortField_ = lists_.LISTBYSTARS == 1 ? SortField::StarKey : SortField::TitleKey;
    if (text == QStringLiteral("ALL")) {
        CURRENTTEXT = QStringLiteral("ALL");
        lists_.ACTQUEUE = &lists_.ALLQUEUE;
        showActiveList();
    } else {
        CURRENTTEXT = text;
        lists_.ACTQUEUE = &lists_.TABQUEUE;
        showActiveList();
        quiet_ = true;
        lists_.buildTabQueue();
        quiet_ = false;
        if (lists_.TABQUEUE.records() == 0) {
            lists_.deleteCategory();
            selectTab(Feq::ALL);
            return;
        }
    }
    selectRow(1);
    showSelectionAndPhoto();
    enableNewAndDuplicate(true);
}

void Orvanta::orderSwitched() {
    // The edited item is saved in the order it was edited in.
    const std::uint8_t chosen = lists_.LISTBYSTARS;
    lists_.LISTBYSTARS = chosen == 1 ? 0 : 1;
    const bool left = editor_.leaveShownItem();
    if (left)
        lists_.LISTBYSTARS = chosen;
    listByStars_->setChecked(lists_.LISTBYSTARS == 1);
    if (!left)
        return;
    lists_.rebuildAllQueue(false);
    CURRENTTAB = Feq::ALL + sheet_->currentIndex();
    lists_.actSortField_ = lists_.LISTBYSTARS == 1 ? SortField::StarKey : SortField::TitleKey;
    if (sheet_->currentIndex() == 0) {
        CURRENTTEXT = QStringLiteral("ALL");
        lists_.ACTQUEUE = &lists_.ALLQUEUE;
    } else {
        CURRENTTEXT = tabLabel(sheet_->currentIndex());
        lists_.ACTQUEUE = &lists_.TABQUEUE;
        lists_.buildTabQueue();
    }
    showActiveList();
    selectRow(1);
    if (lists_.ACTQUEUE->get(1)) {
        CURRENTPOINTER = lists_.activeBuffer().POINTER;
        LETTER = letterOf(sortTextOf(lists_.activeBuffer(), lists_.actSortField_));
        tellError(inventory_.items.get(CURRENTPOINTER), QStringLiteral("Can't Select Trovella"));
        redraw();
        shownAsRead_ = shownItem_;
        CURRENTSORTKEY = sortTextOf(lists_.activeBuffer(), lists_.actSortField_);
        CURRENTKEYTYPE = lists_.activeBuffer().KEYTYPE;
        editor_.RECORDCHANGED = 0;
    }
    enableNewAndDuplicate(true);
    listByStars_->setEnabled(true);
    refreshThumbnail();
}

void Orvanta::letterJump() {
    const long letter = LETTER;
    if (!editor_.leaveShownItem()) {
        LETTER = letterOf(CURRENTSORTKEY.trimmedView());
        showLetter();
        return;
    }
    LETTER = letter;
    long row = 0;
    for (long i = 1; i <= lists_.ACTQUEUE->records(); ++i) {
        if (letterOf(sortTextOf(lists_.ACTQUEUE->at(i), lists_.actSortField_)) >= LETTER) {
            row = i;
            break;
        }
    }
    selectRow(int(row ? row : lists_.ACTQUEUE->records()));
    showSelectionAndPhoto();
}

void Orvanta::rowChanged() {
    const int row = selectedRow();
    if (row == 0)
        return;
    if (!lists_.ACTQUEUE->get(row))
        return;
    const std::int64_t clicked = lists_.activeBuffer().POINTER;
    if (!editor_.leaveShownItem()) {
        selectCurrentEntry();
        return;
    }
    // The save re-sorts the list: the clicked item is found again where it now is. Where
    // it still is, the rows chosen with it stay chosen.
    const int now = selectedRow();
    if (now == 0 || now > lists_.ACTQUEUE->records() || lists_.ACTQUEUE->at(now).POINTER != clicked)
        selectPointer(clicked);
    showSelectionAndPhoto();
}

bool Orvanta::selectPointer(std::int64_t position) {
    for (long i = 1; i <= lists_.ACTQUEUE->records(); ++i) {
        if (lists_.ACTQUEUE->at(i).POINTER == position) {
            selectRow(int(i));
            return true;
        }
    }
    return false;
}

void Orvanta::showSelectionAndPhoto() {
    if (showSelection())
        refreshThumbnail();
}

bool Orvanta::showSelection() {
    if (lists_.ALLQUEUE.records() == 0)
        return false;
    TOTALENTRIES = lists_.ALLQUEUE.records();
    if (!lists_.ACTQUEUE->get(selectedRow())) {
        if (lists_.ACTQUEUE->records() == 0 && !(CURRENTTEXT == "ALL")) {
            lists_.deleteCategory();
            selectTab(Feq::ALL);
        }
        return false;
    }
    CURRENTPOINTER = lists_.activeBuffer().POINTER;
    LETTER = letterOf(sortTextOf(lists_.activeBuffer(), lists_.actSortField_));
    tellError(inventory_.items.get(CURRENTPOINTER), QStringLiteral("Can't Select Trovella"));
    redraw();
    shownAsRead_ = shownItem_;
    CURRENTSORTKEY = sortTextOf(lists_.activeBuffer(), lists_.actSortField_);
    CURRENTKEYTYPE = lists_.activeBuffer().KEYTYPE;
    editor_.RECORDCHANGED = 0;
    enableSave(false);
    if (PENDINGFIND != 0)
        markFoundText();
    return true;
}

// The rows that may hold the sort text: where the list is in the order of that text, as the
// lists of the tabs are, only those that sort equal to it; else every row.
std::pair<long, long> BrowseLists::rowsSortingAs(QStringView sortText) const {
    BrowseEntry probe;
    if (actSortField_ == SortField::TitleKey && LISTBYSTARS != 1) {
        probe.titleKey = sortText.toString();
        return ACTQUEUE->equalRange(probe, lessByTitleKey);
    }
    if (actSortField_ == SortField::StarKey && LISTBYSTARS == 1) {
        probe.STARKEY = sortText.toString();
        return ACTQUEUE->equalRange(probe, lessByStarKey);
    }
    return {1, ACTQUEUE->records() + 1};
}

void Orvanta::selectCurrentEntry() {
    // Compared as fixed texts are, without trailing blanks, but the wanted text is cut once.
    const QStringView wanted = CURRENTSORTKEY.trimmedView();
    const auto [first, last] = lists_.rowsSortingAs(wanted);
    // Of the rows of that text, the current record's, else the first: items of the same
    // title are told apart by it.
    long chosen = 0;
    for (long i = first; i < last; ++i) {
        const QString& text = sortTextOf(lists_.ACTQUEUE->at(i), lists_.actSortField_);
        if (!text.startsWith(wanted) ||
            !FixedText<150>::trimTrailingView(QStringView(text).mid(wanted.size())).isEmpty())
            continue;
        if (chosen == 0)
            chosen = i;
        if (lists_.ACTQUEUE->at(i).POINTER == CURRENTPOINTER) {
            chosen = i;
            break;
        }
    }
    if (chosen != 0)
        selectRow(int(chosen));
    refreshThumbnail();
}
