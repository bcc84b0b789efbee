// The window's tabs, its order, the letter jump and the selected row's item in the fields.
#include "orvanta.h"

#include "browselist.h"
#include "storage/checks.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QTimer>

namespace {
// Numbers a text by its first character, A being 1 and Z 26: 65 - 64 = 1. Lower case counts as
// upper. An empty text counts as a blank, 32 - 64 = -32, and digits also come before A: "7" gives
// 55 - 64 = -9.
long letterOf(QStringView sortText) {
    const QChar first = sortText.isEmpty() ? QLatin1Char(' ') : sortText.at(0).toUpper();
    return long(first.unicode()) - 64;
}
} // namespace

// Not to be nested: quiet_ is set to false at the end whatever it was before, so an inner call
// would end the outer one's quiet too early.
void Orvanta::quietly(const std::function<void()>& change) {
    quiet_ = true;
    change();
    quiet_ = false;
}

void Orvanta::insertCategoryTab(int index) {
    quietly([&] { sheet_->insertTab(index, QString()); });
    // 0 means there is no find tab. Otherwise the new tab is taken to lie before it and moves it
    // one place to the right.
    if (findTab_ != 0)
        ++findTab_;
}

void Orvanta::removeCategoryTab(int index) {
    quietly([&] { sheet_->removeTab(index); });
}

void Orvanta::turnToAllTabLater() {
    selectTab(Feq::ALL);
    // Runs tabChanged from the event loop, after the present handler has returned.
    QTimer::singleShot(0, this, &Orvanta::tabChanged);
}

void Orvanta::tabChanged() {
    // The edited item is saved under the tab it was edited on, then the chosen tab is
    // found again by its name: the save may have added a category tab before it.
    const QString chosen = tabLabel(sheet_->currentIndex());
    // findTab_ counts from Feq::ALL and the sheet from 0, so Feq::ALL + 3 is the sheet's index 3.
    // The find tab is known by its place and not by its label, and this is noted before the save
    // can move it.
    const bool findTabChosen = findTab_ != 0 && sheet_->currentIndex() == findTab_ - Feq::ALL;
    // Back to the tab shown so far, where the window also stays when the item cannot be left.
    selectTab(shownTab_);
    if (!editor_.leaveShownItem())
        return;
    for (int i = 0; i < sheet_->count(); ++i)
        if (findTabChosen ? i == findTab_ - Feq::ALL : tabLabel(i) == chosen)
            selectTab(Feq::ALL + i);
    if (findTab_ != 0) {
        quiet_ = true;
        sheet_->removeTab(findTab_ - Feq::ALL);
        quiet_ = false;
        findTab_ = 0;
        if (editor_.undoEntries() > 0)
            enableUndo(true);
    }
    // Read only now, since removing the find tab can change the current index.
    shownTab_ = Feq::ALL + sheet_->currentIndex();
    const QString text = tabLabel(sheet_->currentIndex());
    if (FixedText<80>(text) == shownTabText_)
        return;
    lists_.activeSortField = lists_.byRoom == 1 ? SortField::StarKey : SortField::TitleKey;
    if (text == QStringLiteral("ALL")) {
        shownTabText_ = QStringLiteral("ALL");
        lists_.activeList = &lists_.allItems;
        showActiveList();
    } else {
        shownTabText_ = text;
        lists_.activeList = &lists_.tabItems;
        showActiveList();
        quiet_ = true;
        lists_.buildTabQueue();
        quiet_ = false;
        // A category with no items left is deleted, and ALL is selected instead of an empty list
        // being shown.
        if (lists_.tabItems.records() == 0) {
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
    const std::uint8_t chosen = lists_.byRoom;
    // byRoom already holds the new choice here. If that is 1, it goes back to 0 for the save and
    // becomes 1 again once the item was left. If the item could not be left it stays 0, and the
    // check box is set back to match.
    lists_.byRoom = chosen == 1 ? 0 : 1;
    const bool left = editor_.leaveShownItem();
    if (left)
        lists_.byRoom = chosen;
    listByStars_->setChecked(lists_.byRoom == 1);
    if (!left)
        return;
    lists_.rebuildAllQueue(false);
    shownTab_ = Feq::ALL + sheet_->currentIndex();
    lists_.activeSortField = lists_.byRoom == 1 ? SortField::StarKey : SortField::TitleKey;
    if (sheet_->currentIndex() == 0) {
        shownTabText_ = QStringLiteral("ALL");
        lists_.activeList = &lists_.allItems;
    } else {
        shownTabText_ = tabLabel(sheet_->currentIndex());
        lists_.activeList = &lists_.tabItems;
        lists_.buildTabQueue();
    }
    showActiveList();
    selectRow(1);
    // get brings the row into activeBuffer, from which the position and the sort text are taken.
    // In an empty list the fields are not touched.
    if (lists_.activeList->get(1)) {
        shownPosition_ = lists_.activeBuffer().POINTER;
        letter_ = letterOf(sortTextOf(lists_.activeBuffer(), lists_.activeSortField));
        tellError(inventory_.items.get(shownPosition_), QStringLiteral("Can't Select Trovella"));
        redraw();
        shownAsRead_ = shownItem_;
        shownSortKey_ = sortTextOf(lists_.activeBuffer(), lists_.activeSortField);
        shownKeyType_ = lists_.activeBuffer().KEYTYPE;
        editor_.forgetEdits();
    }
    enableNewAndDuplicate(true);
    listByStars_->setEnabled(true);
    refreshThumbnail();
}

void Orvanta::letterJump() {
    // Kept aside in case leaving the item changes letter_. If the item cannot be left, the letter
    // goes back to that of the item still shown.
    const long letter = letter_;
    if (!editor_.leaveShownItem()) {
        letter_ = letterOf(shownSortKey_.trimmedView());
        showLetter();
        return;
    }
    letter_ = letter;
    long row = 0;
    // Finds the first row at the wanted letter or after it: for M in a list with only K and P, the
    // first P. If there is none, the last row is taken.
    for (long i = 1; i <= lists_.activeList->records(); ++i) {
        if (letterOf(sortTextOf(lists_.activeList->at(i), lists_.activeSortField)) >= letter_) {
            row = i;
            break;
        }
    }
    selectRow(int(row ? row : lists_.activeList->records()));
    showSelectionAndPhoto();
}

void Orvanta::rowChanged() {
    const int row = selectedRow();
    if (row == 0)
        return;
    if (!lists_.activeList->get(row))
        return;
    // Noted before the save, which can change both the row numbers and the buffer.
    const std::int64_t clicked = lists_.activeBuffer().POINTER;
    if (!editor_.leaveShownItem()) {
        // The shown sort text and position still belong to the item that could not be left, so
        // this finds its row again.
        selectCurrentEntry();
        return;
    }
    // The save re-sorts the list: the clicked item is found again where it now is. Where
    // it still is, the rows chosen with it stay chosen.
    const int now = selectedRow();
    if (now == 0 || now > lists_.activeList->records() ||
        lists_.activeList->at(now).POINTER != clicked)
        selectPointer(clicked);
    showSelectionAndPhoto();
}

// Looks through the active list for the record at this position. If it is not there, the selection
// stays as it was.
bool Orvanta::selectPointer(std::int64_t position) {
    for (long i = 1; i <= lists_.activeList->records(); ++i) {
        if (lists_.activeList->at(i).POINTER == position) {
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

// Loads the selected row's record into the fields and notes its position, letter and sort text,
// which the other methods use to find the row again. Returns false when there is no row to show,
// and the photo is then not refreshed either.
bool Orvanta::showSelection() {
    if (lists_.allItems.records() == 0)
        return false;
    totalItems_ = lists_.allItems.records();
    if (!lists_.activeList->get(selectedRow())) {
        // An empty category tab is given up, while ALL stays even when it is empty.
        if (lists_.activeList->records() == 0 && !(shownTabText_ == "ALL")) {
            lists_.deleteCategory();
            selectTab(Feq::ALL);
        }
        return false;
    }
    shownPosition_ = lists_.activeBuffer().POINTER;
    letter_ = letterOf(sortTextOf(lists_.activeBuffer(), lists_.activeSortField));
    tellError(inventory_.items.get(shownPosition_), QStringLiteral("Can't Select Trovella"));
    redraw();
    shownAsRead_ = shownItem_;
    shownSortKey_ = sortTextOf(lists_.activeBuffer(), lists_.activeSortField);
    shownKeyType_ = lists_.activeBuffer().KEYTYPE;
    // Comes after the redraw: filling the fields must not count as an edit, and there is nothing
    // to save yet.
    editor_.forgetEdits();
    enableSave(false);
    if (findTab_ != 0)
        markFoundText();
    return true;
}

void Orvanta::selectCurrentEntry() {
    // Compared as fixed texts are, without trailing blanks, but the wanted text is cut once.
    const QStringView wanted = shownSortKey_.trimmedView();
    // Rows from first up to but not including last. Each is still compared below.
    const auto [first, last] = lists_.rowsSortingAs(wanted);
    // Of the rows of that text, the current record's, else the first: items of the same
    // title are told apart by it.
    long chosen = 0;
    for (long i = first; i < last; ++i) {
        // The row matches when nothing but blanks follows the wanted text: "Lamp" followed by
        // blanks matches "Lamp", while "Lamp 2" does not.
        const QString& text = sortTextOf(lists_.activeList->at(i), lists_.activeSortField);
        if (!text.startsWith(wanted) ||
            !FixedText<150>::trimTrailingView(QStringView(text).mid(wanted.size())).isEmpty())
            continue;
        if (chosen == 0)
            chosen = i;
        if (lists_.activeList->at(i).POINTER == shownPosition_) {
            chosen = i;
            break;
        }
    }
    // Rows count from 1, so 0 means that none matched, and the selection is then left alone.
    if (chosen != 0)
        selectRow(int(chosen));
    refreshThumbnail();
}
