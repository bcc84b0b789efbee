#include "orvanta.h"

#include "amountinput.h"
#include "amountsanddateswindow.h"
#include "browselist.h"
#include "customnames.h"
#include "documentswindow.h"
#include "entryfields.h"
#include "exportspreadsheet.h"
#include "exportwithdocuments.h"
#include "householdwindow.h"
#include "infowin/aboutbox.h"
#include "infowin/notices.h"
#include "infowin/splash.h"
#include "infowin/webpages.h"
#include "interchange/csvconversion.h"
#include "interchange/sheetcolumnswindow.h"
#include "itemphoto.h"
#include "pickphoto.h"
#include "platform/modal.h"
#include "platform/settings.h"
#include "platform/ui/beep.h"
#include "platform/ui/dialogunits.h"
#include "platform/ui/imageloader.h"
#include "platform/ui/menumnemonics.h"
#include "platform/ui/programicon.h"
#include "promptlabel.h"
#include "rememberedfile.h"
#include "reports/boxlabelwindow.h"
#include "reports/insurance.h"
#include "reports/notseenoptions.h"
#include "reports/reports.h"
#include "restorebackup.h"
#include "storage/checks.h"
#include "storage/fieldnames.h"
#include "storage/itemnumbers.h"
#include "textwindows.h"
#include "viewgraphic.h"
#include "warrantiesnotice.h"
#include "windowplace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {
// The prompt of the room field, which the sort check box names.
constexpr int roomFieldName = 3;
// What a command did is told long enough to be read after a glance at the list.
constexpr int toldForMs = 20'000;

// Focus that comes back when a window or popup closes, or that giveFocus sets, carries another
// reason and does not count as the user's move.
bool userMovedFocus(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// The commands and fields that work on the items of an open file.
bool actsOnItems(int control) {
    return control == Feq::FILESAVEAS || (control >= Feq::ZEPHNEW && control <= Feq::GRAPHICNEW) ||
           printedOutputOf(control) != nullptr ||
           (control >= Feq::NEW && control <= Feq::SONGSWINDOW) || control == Feq::DOCUMENTS ||
           control == Feq::DOCUMENTSBUTTON || control == Feq::IMAGEBUTTON ||
           control == Feq::ADDBUTTON || control == Feq::GOTOITEMNUMBER ||
           control == Feq::ITEMSFROMPHOTOS || control == Feq::NEXTPHOTOITEM ||
           (control >= Feq::CHOOSEALL && control <= Feq::SAVEANDADD) ||
           control == Feq::WORTHSTATUS || control == Feq::EXPORTSPREADSHEET ||
           control == Feq::CHECKROOM ||
           (control >= Feq::MOV_TITLE && control <= Feq::MOV_LENDDATE && control % 2 == 0);
}
} // namespace

Orvanta::Orvanta(QString settingsFile)
    : settingsFile_(std::move(settingsFile)), fieldNames_(settingsFile_) {
    reportChoices_.labelOffsetsFile = settingsFile_;
    reportChoices_.written = readAmountsAndDates(settingsFile_);
    Q_INIT_RESOURCE(mainwin);
    setObjectName(QStringLiteral("ORVANTA"));
    setFont(windowFont());
    units_ = std::make_unique<DialogUnits>(font());
    buildMenus();
    buildControls();
    connectCommands();
    CURRENTTEXT = QStringLiteral("ALL");
    setAcceptDrops(true);
    connect(&openFileServer_, &OpenFileServer::showRequested, this, &Orvanta::bringForward);
}

Orvanta::~Orvanta() {
    // The fields outlive this object's members while the window is taken down.
    for (const EntryField& f : fields_) {
        f.edit->removeEventFilter(this);
        if (f.combo)
            f.combo->removeEventFilter(this);
        f.edit->disconnect(this);
        if (f.combo)
            f.combo->disconnect(this);
    }
    // The list and the tabs are cut off for the same reason. Qt deletes child widgets in the base
    // class destructor, and a late selection or tab change would otherwise call into a window
    // whose members are gone.
    list_->removeEventFilter(this);
    list_->selectionModel()->disconnect(this);
    sheet_->disconnect(this);
}

void Orvanta::storeField(const EntryField& field, const QString& text) {
    // Typing into the field that kept the focus after a save starts editing anew.
    if (editor_.RECORDCHANGED == 0)
        editor_.startEditing();
    field.binding->write(shownItem_, text, written());
}

// A menu item is asked before a control of the same number, and a number that belongs to neither
// counts as disabled.
bool Orvanta::controlEnabled(int number) const {
    if (QAction* a = menuItems_.value(number))
        return a->isEnabled();
    QWidget* w = controls_.value(number);
    return w && w->isEnabled();
}

// Tab texts are the categories as typed: an "&" is shown, not taken for a mnemonic.
void Orvanta::setTabLabel(int index, const QString& text) {
    // A category "R&B" is stored on the tab as "R&&B", which Qt draws as "R&B"; tabLabel turns it
    // back.
    sheet_->setTabText(index, QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

QString Orvanta::tabLabel(int index) const {
    return sheet_->tabText(index).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Tab controls are numbered in tab order from Feq::ALL, so Feq::ALL + 2 names the tab at index 2.
QString Orvanta::tabText(int control) const {
    return tabLabel(control - Feq::ALL);
}
int Orvanta::tabCount() const {
    return sheet_->count();
}

// Rows count from 1, as selectRow takes them, and 0 means that no row is selected.
int Orvanta::selectedRow() const {
    const QModelIndex i = list_->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void Orvanta::enable(int number, bool on) {
    // The wish is kept before the open file is taken into account. enable(Feq::NEW, true) without
    // a file leaves the button disabled but stores true, so setFileOpen(true) can enable it later.
    wantEnabled_.insert(number, on);
    on = on && (fileOpen_ || !actsOnItems(number));
    if (QAction* a = menuItems_.value(number))
        a->setEnabled(on);
    else if (QWidget* w = controls_.value(number))
        w->setEnabled(on);
}

void Orvanta::setFileOpen(bool open) {
    fileOpen_ = open;
    if (open)
        openFileServer_.serve(inventory_.path);
    else
        openFileServer_.stop();
    QList<int> numbers = menuItems_.keys() + controls_.keys();
    for (int number : numbers)
        if (actsOnItems(number))
            enable(number, wantEnabled_.value(number, true));
}

void Orvanta::enableNewAndDuplicate(bool on) {
    for (int n : {int(Feq::NEW), int(Feq::DUPLICATE), int(Feq::ZEPHNEW), int(Feq::ZEPHDUPLICATE)})
        enable(n, on);
}

void Orvanta::enableUndo(bool on) {
    enable(Feq::UNDO, on);
    enable(Feq::ZEPHUNDO, on);
}

void Orvanta::enableSave(bool on) {
    enable(Feq::SAVE, on);
    enable(Feq::ZEPHSAVE, on);
}

void Orvanta::selectTab(int control) {
    // Qt reports the tab change during setCurrentIndex, so quiet_ has to be on around the call. It
    // ends as false whatever it was before, so a caller that needs it on for longer must set it
    // again.
    quiet_ = true;
    sheet_->setCurrentIndex(control - Feq::ALL);
    quiet_ = false;
}

void Orvanta::selectRow(int row) {
    quiet_ = true;
    if (row < 1 || row > lists_.ACTQUEUE->records())
        list_->setCurrentIndex({});
    else
        list_->setCurrentIndex(model_->index(row - 1));
    quiet_ = false;
}

void Orvanta::giveFocus(int control) {
    QWidget* w = controls_.value(control);
    if (!w)
        return;
    quiet_ = true;
    w->setFocus(Qt::OtherFocusReason);
    quiet_ = false;
    if (control >= Feq::MOV_TITLE && control <= Feq::MOV_LENDDATE)
        editor_.startEditing();
}

void Orvanta::showActiveList() {
    model_->show(lists_.ACTQUEUE, lists_.actSortField_);
}

// A file in the working folder is shown by its name alone, as the built-in names are given.
void Orvanta::setCaption() {
    const QFileInfo file(inventory_.path);
    const bool inWorkingFolder =
        QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(QDir::currentPath());
    setWindowTitle(TITLESTRING.text() + QStringLiteral(" (") +
                   (inWorkingFolder ? file.fileName() : inventory_.path) + QStringLiteral(")"));
}

void Orvanta::setFieldPrompts() {
    for (const EntryField& f : fields_) {
        f.prompt->setText(fieldNames_.caption(f.binding->fieldName));
        controls_.value(f.binding->control)
            ->setAccessibleName(fieldNames_.caption(f.binding->fieldName));
    }
    setSortCaption(QStringLiteral("Sort by ") + fieldNames_.caption(roomFieldName));
}

// The sort box names the room field as the user named it: drawn smaller where it is
// wide, down to 6 points, and only then shortened with an ellipsis, whole in its tip.
void Orvanta::setSortCaption(const QString& caption) {
    // Measures on the box itself, because its size hint also counts the check mark and the spacing
    // of the style. Each try therefore leaves its font and text on the box.
    const auto fits = [this](const QFont& font, const QString& text) {
        listByStars_->setFont(font);
        listByStars_->setText(text);
        return listByStars_->sizeHint().width() <= listByStars_->width();
    };
    const QFont font = shrunkToFit(this->font(), [&](const QFont& f) { return fits(f, caption); });
    // Clears the tip of an earlier, longer name; it is set again only if this caption has to be
    // shortened.
    listByStars_->setToolTip(QString());
    // This call also puts the chosen font and the full caption on the box, whichever size was
    // tried last.
    if (fits(font, caption))
        return;
    const QFontMetrics metrics(font);
    // The metrics know only the text, not the check mark, so the room shrinks by a pixel until the
    // whole box fits. With a box of 100 pixels and 20 taken by the mark, it goes from 100 down to
    // about 80. If nothing fits, the last try stays.
    for (int room = listByStars_->width(); room > 0; --room)
        if (fits(font, metrics.elidedText(caption, Qt::ElideRight, room)))
            break;
    listByStars_->setToolTip(caption);
}

void Orvanta::customNames() {
    editFieldNames(fieldNames_);
    setFieldPrompts();
    setReportMenuTexts();
}

void Orvanta::amountsAndDates() {
    AmountsAndDates chosen = written();
    if (!chooseAmountsAndDates(chosen) || chosen == written())
        return;
    if (!keepAmountsAndDates(settingsFile_, chosen))
        Modal::message(QStringLiteral("The choice could not be written to the settings file %1, "
                                      "so it holds only until the program ends. Check that the "
                                      "file can be written and choose again.")
                           .arg(Settings::path(settingsFile_)),
                       QStringLiteral("Amounts and Dates"), Modal::Icon::Exclamation);
    reportChoices_.written = chosen;
    for (const EntryField& f : fields_)
        if (auto* input = f.edit->findChild<AmountInput*>())
            input->setWritten(chosen);
    redraw();
}

void Orvanta::tellDone(const QString& text) {
    statusBar()->showMessage(text, toldForMs);
}

QString Orvanta::undoKey() const {
    return menuItems_.value(Feq::ZEPHUNDO)->shortcut().toString(QKeySequence::NativeText);
}

void Orvanta::setReportMenuTexts() {
    for (const PrintedOutput& output : printedOutputs())
        menuItems_.value(output.control)->setText(menuEscaped(menuText(output, fieldNames_)));
    giveMenusMnemonics();
}

void Orvanta::redraw() {
    for (const EntryField& f : fields_) {
        // Found items are shown, not edited: their tab has no Save.
        f.edit->setReadOnly(PENDINGFIND != 0);
        // A field that shows the text already, with no edit to undo, is as setting it would
        // leave it once its cursor is at the start; left alone, it is not drawn again.
        const QString text = f.binding->read(shownItem_, written());
        const bool shown =
            f.edit->text() == text && !f.edit->isUndoAvailable() && !f.edit->isRedoAvailable();
        if (!shown && f.combo)
            f.combo->setEditText(text);
        else if (!shown)
            f.edit->setText(text);
        f.edit->setCursorPosition(0);
    }
    totalEntries_->setText(QString::number(TOTALENTRIES));
    showLetter();
}

void Orvanta::showLetter() {
    // LETTER counts from 1: with 3, the button Feq::A + 2 is checked. A value outside 1 to 26
    // matches no button.
    for (int n = 1; n <= 26; ++n)
        static_cast<QToolButton*>(controls_.value(Feq::A + n - 1))->setChecked(n == LETTER);
}

void Orvanta::refreshCombos() {
    for (const EntryField& f : fields_) {
        if (!f.combo)
            continue;
        QStringList items;
        if (f.binding->control == Feq::MOV_CATEGORY)
            for (long i = 1; i <= lists_.CATEGORYQUEUE.records(); ++i)
                items << lists_.CATEGORYQUEUE.at(i).category.trimmed();
        else
            for (long i = 1; i <= lists_.ARTISTQUEUE.records(); ++i)
                items << lists_.ARTISTQUEUE.at(i).room.trimmed();
        const QString text = f.combo->currentText();
        f.combo->blockSignals(true);
        f.combo->clear();
        f.combo->addItems(items);
        f.combo->setEditText(text);
        f.combo->blockSignals(false);
    }
}

// The shown item's number, in the status bar; a new item has one once it is saved.
void Orvanta::showItemNumber() {
    const auto [read, number] = fileOpen_ && inventory_.items.isOpen()
                                    ? itemNumberOf(inventory_.items.file(), identityOf(shownItem_))
                                    : ItemNumberRead{};
    if (!read)
        itemNumber_->setText(QStringLiteral("The item number could not be read from %1")
                                 .arg(QDir::toNativeSeparators(inventory_.path)));
    else
        itemNumber_->setText(
            number > 0 ? QStringLiteral("Item number %1").arg(itemNumberText(number)) : QString());
}

// The photo box and the status bar follow the shown item.
void Orvanta::refreshThumbnail() {
    showItemNumber();
    const DialogUnits& u = *units_;
    const QSize box = thumbnailRoom_;
    const ItemPhoto photo = itemPhoto(inventory_, shownItem_);
    image_->setToolTip(photo.problem);
    // A save or a move to a row of the same photo keeps the thumbnail shown; a photo file
    // changed on disk is decoded again.
    ThumbnailKey key = thumbnailKeyOf(photo.path, box, devicePixelRatioF());
    if (key == thumbnailShown_)
        return;
    thumbnailShown_ = std::move(key);
    // Decoded no larger than shown, so a camera's photo of any size fits in memory.
    QImage picture = loadImage(photo.path, box * devicePixelRatioF());
    if (picture.isNull())
        picture.load(QStringLiteral(":/trovella/noimage.gif"));
    QSize size = picture.size();
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box, Qt::KeepAspectRatio);
    IWIDTH = std::min<long>(80, u.unitsX(size.width()));
    IHEIGHT = std::min<long>(100, size.height() * 8 / std::max(1, u.y(8)));
    image_->resize(size);
    // Scaled for the screen's density, so the photo stays sharp on high-density screens.
    QImage thumbnail =
        picture.scaled(size * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    thumbnail.setDevicePixelRatio(devicePixelRatioF());
    image_->setPixmap(QPixmap::fromImage(thumbnail));
}

// A key of a menu item does what the item does, also where a field has a meaning of
// its own for it.
bool Orvanta::isMenuShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    const auto actions = menuBar()->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(),
                       [&](const QAction* a) { return a->shortcut() == pressed; });
}

bool Orvanta::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
            if (key == Qt::Key_Insert)
                QTimer::singleShot(0, this, [this] { editor_.newItem(false); });
            else
                QTimer::singleShot(0, this, [this] { editor_.deleteItem(); });
            return true;
        }
    }
    const auto field = std::find_if(fields_.begin(), fields_.end(), [&](const EntryField& f) {
        return watched == f.edit || (f.combo && watched == f.combo);
    });
    if (field == fields_.end())
        return QMainWindow::eventFilter(watched, event);
    // Select All is the field's own; the menu item keeps its key everywhere else.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        isMenuShortcut(*static_cast<QKeyEvent*>(event)) &&
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        event->ignore();
        return true;
    }
    // Only the user's own move into a field starts editing: the focus a closing window
    // hands back is no entry.
    if (event->type() == QEvent::FocusIn && !quiet_ &&
        userMovedFocus(static_cast<QFocusEvent*>(event)->reason()))
        editor_.startEditing();
    if (event->type() == QEvent::FocusIn && field->edit->completer() && fileOpen_ &&
        inventory_.items.isOpen())
        usedValues_.update(inventory_.items.file());
    return QMainWindow::eventFilter(watched, event);
}

void Orvanta::closeEvent(QCloseEvent* event) {
    // Edits the file would not take are only dropped when the user says so.
    if (!editor_.leaveShownItem() &&
        !(editor_.saveFailed_ &&
          Modal::message(QStringLiteral("The changes to the shown item could not be saved.  "
                                        "Close without them?"),
                         QStringLiteral("Close"), Modal::Icon::Question, Modal::Yes | Modal::No,
                         Modal::No) == Modal::Yes)) {
        event->ignore();
        return;
    }
    keepWindowPlace(*this, settingsFile_);
    if (onExit_)
        onExit_();
    event->accept();
}

// Each menu item and button to its own handler; a menu item and a button of one command
// share it.
void Orvanta::connectCommands() {
    const auto on = [this](std::initializer_list<int> numbers,
                           const std::function<void()>& handler) {
        for (int number : numbers)
            if (QAction* action = menuItems_.value(number))
                connect(action, &QAction::triggered, this, handler);
            else
                connect(static_cast<QAbstractButton*>(controls_.value(number)),
                        &QAbstractButton::clicked, this, handler);
    };
    on({Feq::FILENEW}, [this] {
        if (editor_.leaveShownItem())
            files_.newItemFile();
    });
    on({Feq::FILEOPEN}, [this] {
        if (editor_.leaveShownItem())
            files_.openItemFile();
    });
    on({Feq::FILESAVEAS}, [this] {
        if (editor_.leaveShownItem())
            files_.saveItemFileAs();
    });
    on({Feq::FILERESTORE}, [this] {
        if (editor_.leaveShownItem())
            files_.openRestoredCopy(restoreFromBackup(inventory_.path));
    });
    on({Feq::CONVERTTOCSV}, [this] {
        if (editor_.leaveShownItem())
            convertToCsv(inventory_.fileInUse());
    });
    on({Feq::CONVERTFROMCSV}, [this] {
        if (editor_.leaveShownItem())
            convertFromCsv(inventory_.fileInUse());
    });
    on({Feq::IMPORTSPREADSHEET}, [this] {
        if (editor_.leaveShownItem())
            importSpreadsheet(fieldNames_, inventory_.fileInUse());
    });
    on({Feq::ITEMSFROMPHOTOS}, [this] { chooseItemPhotos(); });
    on({Feq::NEXTPHOTOITEM}, [this] { nextPhotoItem(); });
    on({Feq::EXPORTWITHDOCUMENTS}, [this] {
        if (editor_.leaveShownItem())
            exportWithDocuments(inventory_.path);
    });
    on({Feq::EXPORTSPREADSHEET}, [this] {
        if (editor_.leaveShownItem())
            exportSpreadsheetOf(inventory_.path.trimmed(), fieldNames_);
    });
    on({Feq::HOUSEHOLDDETAILS}, [this] { householdDetails(inventory_); });
    on({Feq::WORTHSTATUS}, [this] { worthAndStatus(); });
    on({Feq::CHECKROOM}, [this] { checkRoom(); });
    connect(menuItems_.value(Feq::SHOWGONE), &QAction::toggled, this,
            [this](bool shown) { showItemsGone(shown); });
    connect(menuItems_.value(Feq::TELLWARRANTIES), &QAction::toggled, this, [this](bool tell) {
        if (!setTellsWarrantiesEnding(settingsFile_, tell))
            Modal::message(QStringLiteral("The choice could not be kept in %1; it holds until "
                                          "Trovella Manager closes.")
                               .arg(Settings::path(settingsFile_)),
                           QStringLiteral("Tell Warranties Ending"), Modal::Icon::Exclamation);
    });
    on({Feq::FILEEXIT}, [this] { close(); });
    on({Feq::GRAPHICVIEW}, [this] {
        viewPhoto(itemPhoto(inventory_, shownItem_).path);
        editor_.saveShownItem();
    });
    on({Feq::IMAGEBUTTON}, [this] { viewPhoto(itemPhoto(inventory_, shownItem_).path); });
    on({Feq::GRAPHICNEW, Feq::ADDBUTTON}, [this] {
        if (editor_.itemShown() && choosePhoto(inventory_, shownItem_)) {
            addPhotoToDocuments();
            editor_.saveShownItem();
        }
    });
    on({Feq::COMMENT}, [this] {
        if (editor_.itemShown())
            editor_.editItemText(runHistoryWindow);
    });
    on({Feq::SONGSWINDOW}, [this] {
        if (editor_.itemShown())
            editor_.editItemText(runDescriptionWindow);
    });
    on({Feq::DOCUMENTS, Feq::DOCUMENTSBUTTON}, [this] {
        if (editor_.itemShown() && ownIdentity())
            documents();
    });
    on({Feq::HELPHOMEPAGE}, [] { openProductPage(); });
    on({Feq::HELPMAKERSITE}, [] { openMakerSite(); });
    on({Feq::HELPABOUT}, [] { showAbout(); });
    on({Feq::ZEPHNEW, Feq::NEW}, [this] { editor_.newItem(false); });
    on({Feq::ZEPHDUPLICATE, Feq::DUPLICATE}, [this] { editor_.newItem(true); });
    on({Feq::ZEPHDELETE, Feq::DELETE}, [this] { editor_.deleteItem(); });
    on({Feq::ZEPHSAVE, Feq::SAVE}, [this] { editor_.saveItem(); });
    on({Feq::ZEPHUNDO, Feq::UNDO}, [this] { editor_.undo(); });
    on({Feq::SAVEANDADD}, [this] { editor_.saveAndAddAnother(); });
    on({Feq::CHOOSEALL}, [this] { list_->selectAll(); });
    on({Feq::CHANGECHOSEN}, [this] { changeChosenItems(); });
    on({Feq::ZEPHFIND, Feq::FIND}, [this] {
        if (editor_.leaveShownItem())
            find();
    });
    on({Feq::GOTOITEMNUMBER}, [this] {
        if (editor_.leaveShownItem())
            goToItemNumber();
    });
    on({Feq::CUSTOMFIELDS}, [this] { customNames(); });
    on({Feq::AMOUNTSANDDATES}, [this] {
        if (editor_.leaveShownItem())
            amountsAndDates();
    });
    on({Feq::LABELCALIBRATION}, [this] { labelCalibration(settingsFile_); });
    for (const PrintedOutput& output : printedOutputs())
        on({output.control}, [this, &output] { keepAsLastReport(output.control); });
    on({Feq::CUSTOMREPORT}, [this] {
        if (!editor_.leaveShownItem())
            return;
        if (chooseCustomOptions(reportChoices_.custom, fieldNames_, inventory_, settingsFile_,
                                reportChoices_.showGone))
            openInventory();
    });
    on({Feq::INSURANCEREPORT}, [this] {
        // Known before the shown item is left: its save chooses its row alone.
        const std::vector<ItemIdentity> chosen = chosenItems();
        if (editor_.leaveShownItem() &&
            chooseInsuranceOptions(reportChoices_.insurance, fieldNames_, inventory_, chosen,
                                   written())) {
            print(*printedOutputOf(Feq::INSURANCEREPORT), reportChoices_, fieldNames_, inventory_);
            openInventory();
        }
    });
    on({Feq::BOXLABEL}, [this] {
        // Known before the shown item is left: its save chooses its row alone.
        const std::vector<ItemIdentity> chosen = chosenItems();
        if (!editor_.leaveShownItem())
            return;
        reportChoices_.box.items.chosen = chosen;
        if (chooseBoxLabel(reportChoices_.box, roomsOfItems(inventory_),
                           int(reportChoices_.box.items.chosen.size()))) {
            print(*printedOutputOf(Feq::BOXLABEL), reportChoices_, fieldNames_, inventory_);
            openInventory();
        }
    });
    on({Feq::NOTSEENREPORT}, [this] {
        if (editor_.leaveShownItem() && chooseNotSeenSince(reportChoices_.notSeenSince)) {
            print(*printedOutputOf(Feq::NOTSEENREPORT), reportChoices_, fieldNames_, inventory_);
            openInventory();
        }
    });
    on({Feq::LOSSCLAIM}, [this] { lossClaim(); });
    // Every other row of the Reports and Labels menus prints its output.
    for (const PrintedOutput& output : printedOutputs())
        if (output.control != Feq::CUSTOMREPORT && output.control != Feq::INSURANCEREPORT &&
            output.control != Feq::BOXLABEL && output.control != Feq::NOTSEENREPORT &&
            output.control != Feq::LOSSCLAIM)
            on({output.control}, [this, &output] {
                const std::vector<ItemIdentity> chosen = chosenItems();
                if (editor_.leaveShownItem()) {
                    reportChoices_.labels.chosen = chosen;
                    print(output, reportChoices_, fieldNames_, inventory_);
                    openInventory();
                }
            });
}

bool Orvanta::startUp(QSize screenSize) {
    // Worked out while the window shows itself.
    inventory_.items.file().prepareLayoutCheck();
    beep();
    fieldNames_.load();
    showSplash();
    setWindowIcon(programIcon());
    openForScreen(screenSize.isValid()
                      ? screenSize
                      : QGuiApplication::primaryScreen()->availableGeometry().size());
    enableUndo(false);
    setReportMenuTexts();
    setFieldPrompts();
    selectTab(Feq::ALL);
    // A file given on the command line is set on the inventory already.
    if (inventory_.path.isEmpty())
        inventory_.path = rememberedFile(settingsFile_);
    bool madeNewFile = false;
    if (withoutTrailingBlanks(inventory_.path).isEmpty()) {
        // Named by its whole path: a file dialog moves the current folder, and the file's
        // documents are beside it.
        inventory_.path = QFileInfo(QStringLiteral("Example.trv")).absoluteFilePath();
        inventory_.items.close();
        inventory_.items.setName(inventory_.path);
        if (!inventory_.items.open()) {
            inventory_.path = QFileInfo(QStringLiteral("Newfile.trv")).absoluteFilePath();
            inventory_.items.setName(inventory_.path);
            // A Newfile.trv left by an earlier run holds the user's items: open it, never
            // create it anew over them.
            if (inventory_.items.open())
                inventory_.items.close();
            else
                madeNewFile = files_.createNewItemFile();
        }
    }
    openInventory();
    giveFocus(Feq::NEW);
    update();
    if (madeNewFile)
        tellNewFileOpened();
    return madeNewFile;
}

void runMainWindow(const QString& settingsFile, const QString& givenFile) {
    Orvanta window(settingsFile);
    window.inventory().path = givenFile;
    QEventLoop loop;
    window.setOnExit([&loop] { loop.quit(); });
    window.startUp();
    loop.exec();
    window.inventory().items.close();
}
