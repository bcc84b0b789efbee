// The load of the item file into the window: its lists, tabs and what is told on opening it.
#include "orvanta.h"

#include "browselist.h"
#include "firstscreenful.h"
#include "openfailure.h"
#include "platform/stdtime.h"
#include "recentfiles.h"
#include "rememberedfile.h"
#include "reports/reports.h"
#include "storage/checks.h"
#include "upgradenotice.h"
#include "warrantiesnotice.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QWindow>

#include <utility>

namespace {
// More rows than the list shows on any screen.
constexpr std::size_t screenfulRows = 100;
} // namespace

void Orvanta::destroyCategoryTabs() {
    quiet_ = true;
    while (sheet_->count() > 1)
        sheet_->removeTab(sheet_->count() - 1);
    quiet_ = false;
    findTab_ = 0;
}

void Orvanta::openInventory() {
    // The verdict on the pages of a file no longer in use is of no interest.
    if (pageCheckWatch_)
        pageCheckWatch_->stop();
    // Remembered as a full path, the file is the same whatever folder the program starts in.
    inventory_.path = QDir::cleanPath(QFileInfo(inventory_.path).absoluteFilePath());
    setCaption();
    // The load removes an unsaved new item; its position must not name a record later.
    editor_.forgetPendingNew();
    shownTabText_ = QStringLiteral("ALL");
    enableNewAndDuplicate(true);
    lists_.byRoom = 0;
    listByStars_->setChecked(false);
    lists_.activeList = &lists_.allItems;
    lists_.activeSortField = SortField::TitleKey;
    if (findTab_ != 0 && editor_.undoEntries() > 0)
        enableUndo(true);
    destroyCategoryTabs();
    lists_.categories.free();
    lists_.rooms.free();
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
    lists_.tabItems.free();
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

void Orvanta::openAnotherFile() {
    ++fileGeneration_;
    openInventory();
}

// With no item file open the window shows nothing of one and offers no command on items
// until a file is open.
void Orvanta::showNoFile() {
    lists_.forgetLists();
    destroyCategoryTabs();
    shownTabText_ = QStringLiteral("ALL");
    lists_.activeList = &lists_.allItems;
    refreshCombos();
    showActiveList();
    selectTab(Feq::ALL);
    shownTab_ = Feq::ALL;
    shownItem_.clear();
    shownAsRead_ = shownItem_;
    shownPosition_ = 0;
    editor_.forgetEdits();
    totalItems_ = 0;
    letter_ = 0;
    enableSave(false);
    setFileOpen(false);
    redraw();
    totalEntries_->clear();
    refreshThumbnail();
}

void Orvanta::showLoadedLists() {
    for (long i = 1; i <= lists_.categories.records(); ++i) {
        tellError(lists_.categories.get(i), QStringLiteral("Can't Get Category"));
        quiet_ = true;
        setTabLabel(sheet_->addTab(QString()), lists_.categories.buffer.category.trimmed());
        quiet_ = false;
    }
    refreshCombos();
    showActiveList();
    selectTab(Feq::ALL);
    shownTab_ = Feq::ALL;
    selectRow(1);
    totalItems_ = lists_.allItems.records();
    showSelectionAndPhoto();
    redraw();
}

// The top of the list, read along the title key, is drawn at once; the whole list, read
// after it, begins with the very same rows. True when the window is yet to reach the
// screen, so that it draws them while the rest is read.
bool Orvanta::showFirstScreenful() {
    if (!isVisible())
        return false;
    const BrowseEntry kept = lists_.allItems.buffer;
    for (BrowseEntry& entry : readFirstScreenful(inventory_.items.file(), screenfulRows)) {
        lists_.allItems.buffer = std::move(entry);
        lists_.allItems.add();
    }
    lists_.allItems.buffer = kept;
    showActiveList();
    if (windowHandle() && windowHandle()->isExposed()) {
        list_->repaint();
        return false;
    }
    return true;
}
