// The main window's widgets: menus, tool buttons, tabs, list, fields, photo box and letter bar.
#include "orvanta.h"

#include "amountinput.h"
#include "browselist.h"
#include "infowin/help.h"
#include "infowin/webpages.h"
#include "letterbarkeys.h"
#include "platform/modal.h"
#include "platform/ui/dialogunits.h"
#include "platform/ui/menumnemonics.h"
#include "platform/ui/namedcombobox.h"
#include "platform/ui/programstyle.h"
#include "platform/ui/themedicon.h"
#include "promptlabel.h"
#include "recentfiles.h"
#include "reports/printedoutputs.h"
#include "warrantiesnotice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Builds the main window's menus and widgets and wires their signals to the window's handlers.
// Widgets are entered in controls_ by number, and the actions addMenuItem makes in menuItems_, so
// that layouts, captions, tab order and shortcuts can find them again. buildControls makes the
// widgets first, has buildEntryFields add the prompts and fields, and only then sets the tab order
// and the design layout, which read controls_ and fields_. Typed text goes through storeField, and
// the fields show the shown item through each field's binding. While quiet_ is set, changes of tab
// or list row start nothing.
struct ToolButton {
    int control;
    const char* tooltip;
    const char* caption;
    const char* icon;
};
// The order of the rows counts: a button's index gives its caption's number, its place in both
// layouts and its turn in the tab order. SAVE, at index 3, has caption ADDPIC + 3 and stands at x
// 205 + 23 * 3 = 274 units in the design layout. A row put among the first eight shifts the
// caption numbers of those after it.
const ToolButton toolButtons[] = {
    {Feq::NEW, "Add New Item", "ADD", "document-new"},
    {Feq::DUPLICATE, "Create Duplicate Item", "COPY", "edit-copy"},
    {Feq::DELETE, "Delete Item", "DELETE", "edit-delete"},
    {Feq::SAVE, "Save Item Contents", "SAVE", "document-save"},
    {Feq::UNDO, "Undo Last Operation", "UNDO", "edit-undo"},
    {Feq::FIND, "Find Matching Item", "FIND", "edit-find"},
    {Feq::COMMENT, "Item History", "HISTORY", "document-open-recent"},
    {Feq::SONGSWINDOW, "Item Description", "DETAILS", "document-properties"},
    {Feq::DOCUMENTSBUTTON, "Item Documents", "DOCS", "folder-documents"},
};
} // namespace

// Filled on the first call and returned by reference from then on. toolButtonCaption takes begin
// and end from separate calls, which works only because each call gives the same vector.
const std::vector<int>& toolButtonControls() {
    static const std::vector<int> controls = [] {
        std::vector<int> out;
        for (const ToolButton& t : toolButtons)
            out.push_back(t.control);
        return out;
    }();
    return controls;
}

// The first eight captions are numbered after ADDPIC in the buttons' order.
int toolButtonCaption(int control) {
    // The ninth button's index, 8, would give ADDPIC + 8; its caption has a number outside that
    // run, so it is answered before the search.
    if (control == Feq::DOCUMENTSBUTTON)
        return Feq::DOCUMENTSCAPTION;
    // The index in the table is the offset: DELETE is third, so its caption is ADDPIC + 2. A
    // control that is not in the table would find the end and give ADDPIC + 9, so callers must
    // pass a tool button's number.
    return Feq::ADDPIC +
           int(std::find(toolButtonControls().begin(), toolButtonControls().end(), control) -
               toolButtonControls().begin());
}

// The menu owns the action, and menuItems_ keeps a pointer to it under its number. The number must
// be used for one item only: a second insert would replace the first, and lookups such as
// keepAsLastReport would no longer reach it.
void Orvanta::addMenuItem(QMenu* menu, int number, const QString& text, const QKeySequence& key) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QStringLiteral("menu%1").arg(number));
    if (!key.isEmpty())
        action->setShortcut(key);
    menuItems_.insert(number, action);
}

// Read when the menu opens, so that it shows what another window of the program opened too.
void Orvanta::fillRecentFiles(QMenu& menu) {
    // Clearing deletes the actions this menu made at its last opening, and their connections with
    // them; without it each opening would add the list once more.
    menu.clear();
    const QStringList files = recentFiles(settingsFile_);
    for (int n = 1; n <= files.size(); ++n) {
        const QString path = files.at(n - 1);
        QAction* action = menu.addAction(recentFileMenuText(n, path));
        action->setObjectName(QStringLiteral("recentFile%1").arg(n));
        // The path is captured by value, as the list it comes from ends with this function while
        // the action lives on. The file is opened only when leaveShownItem agrees; otherwise the
        // click changes no file.
        connect(action, &QAction::triggered, this, [this, path] {
            if (editor_.leaveShownItem())
                files_.openFile(path);
        });
    }
    // An empty list still gets one line, disabled so that it cannot be chosen.
    if (files.isEmpty())
        menu.addAction(QStringLiteral("No Files Opened Yet"))->setEnabled(false);
}

void Orvanta::buildMenus() {
    useProgramStyle();
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    addMenuItem(file, Feq::FILENEW, QStringLiteral("&New Trovella Manager File..."),
                QKeySequence(QStringLiteral("Ctrl+B")));
    addMenuItem(file, Feq::FILEOPEN, QStringLiteral("&Open Trovella Manager File ..."),
                QKeySequence(QStringLiteral("Ctrl+O")));
    QMenu* recent = file->addMenu(QStringLiteral("Open &Recent"));
    recent->setObjectName(QStringLiteral("openRecent"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentFiles(*recent); });
    addMenuItem(file, Feq::FILESAVEAS, QStringLiteral("&Save Trovella Manager File As ..."),
                QKeySequence(QStringLiteral("Ctrl+A")));
    addMenuItem(file, Feq::FILERESTORE, QStringLiteral("Restore from &Backup..."));
    addMenuItem(file, Feq::CONVERTTOCSV,
                QStringLiteral("Convert To .CSV (comma-delimited) File..."));
    addMenuItem(file, Feq::CONVERTFROMCSV,
                QStringLiteral("Convert From .CSV (comma-delimited) File..."));
    addMenuItem(file, Feq::IMPORTSPREADSHEET, QStringLiteral("&Import Spreadsheet..."),
                QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    addMenuItem(file, Feq::HOUSEHOLDDETAILS, QStringLiteral("&Household Details..."));
    addMenuItem(file, Feq::EXPORTWITHDOCUMENTS, QStringLiteral("Export &with Documents..."));
    addMenuItem(file, Feq::EXPORTSPREADSHEET, QStringLiteral("Export Spr&eadsheet..."));
    addMenuItem(file, Feq::FILEEXIT, QStringLiteral("E&xit"),
                QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu* item = menuBar()->addMenu(QStringLiteral("&Item"));
    addMenuItem(item, Feq::ZEPHNEW, QStringLiteral("&New"), QKeySequence(QStringLiteral("Ctrl+N")));
    addMenuItem(item, Feq::ZEPHDUPLICATE, QStringLiteral("Du&plicate"),
                QKeySequence(QStringLiteral("Ctrl+M")));
    addMenuItem(item, Feq::ZEPHDELETE, QStringLiteral("&Delete"),
                QKeySequence(QStringLiteral("Ctrl+D")));
    addMenuItem(item, Feq::ZEPHSAVE, QStringLiteral("&Save"),
                QKeySequence(QStringLiteral("Ctrl+S")));
    addMenuItem(item, Feq::SAVEANDADD, QStringLiteral("Save and &Add Another"),
                QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    addMenuItem(item, Feq::ZEPHUNDO, QStringLiteral("&Undo"),
                QKeySequence(QStringLiteral("Ctrl+U")));
    addMenuItem(item, Feq::ZEPHFIND, QStringLiteral("&Find"),
                QKeySequence(QStringLiteral("Ctrl+F")));
    addMenuItem(item, Feq::GOTOITEMNUMBER, QStringLiteral("&Go to Item Number..."),
                QKeySequence(QStringLiteral("Ctrl+J")));
    item->addSeparator();
    addMenuItem(item, Feq::ITEMSFROMPHOTOS, QStringLiteral("Add Items from P&hotos..."),
                QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    addMenuItem(item, Feq::NEXTPHOTOITEM, QStringLiteral("Ne&xt Photo Item"),
                QKeySequence(QStringLiteral("F6")));
    item->addSeparator();
    addMenuItem(item, Feq::CHOOSEALL, QStringLiteral("Choose A&ll Items"),
                QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    addMenuItem(item, Feq::CHANGECHOSEN, QStringLiteral("&Change Chosen Items..."),
                QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    addMenuItem(item, Feq::WORTHSTATUS, QStringLiteral("&Worth and Status..."),
                QKeySequence(QStringLiteral("Ctrl+W")));
    addMenuItem(item, Feq::CHECKROOM, QStringLiteral("Check a &Room..."));
    addMenuItem(item, Feq::SHOWGONE, QStringLiteral("Show Items Gon&e"));
    // addMenuItem returns nothing, so the action is fetched by its number, which works only after
    // it has been added.
    menuItems_.value(Feq::SHOWGONE)->setCheckable(true);
    addMenuItem(item, Feq::TELLWARRANTIES, QStringLiteral("Tell Warranties Ending at &Open"));
    menuItems_.value(Feq::TELLWARRANTIES)->setCheckable(true);
    // The check starts from the settings file. Setting it in code emits toggled but not triggered,
    // so it does not pass for a choice by the user.
    menuItems_.value(Feq::TELLWARRANTIES)->setChecked(tellsWarrantiesEnding(settingsFile_));

    QMenu* photo = menuBar()->addMenu(QStringLiteral("&Photo"));
    addMenuItem(photo, Feq::GRAPHICVIEW, QStringLiteral("View Photo"),
                QKeySequence(QStringLiteral("Ctrl+I")));
    addMenuItem(photo, Feq::GRAPHICNEW, QStringLiteral("New Photo"),
                QKeySequence(QStringLiteral("Ctrl+G")));
    addMenuItem(photo, Feq::DOCUMENTS, QStringLiteral("&Documents..."),
                QKeySequence(QStringLiteral("Ctrl+E")));

    QMenu* labels = menuBar()->addMenu(QStringLiteral("&Labels"));
    QMenu* reports = menuBar()->addMenu(QStringLiteral("&Reports"));
    // Made when the first output of the worth kind turns up, so the submenu stands at that place
    // among the reports, and there is no empty submenu when no output needs it. The block that
    // makes it runs before the menu is chosen, so the pointer is set by the time it is used.
    QMenu* worthReports = nullptr;
    for (const PrintedOutput& output : printedOutputs()) {
        if (output.menu == OutputMenu::WorthReports && !worthReports) {
            worthReports = reports->addMenu(QStringLiteral("&Worth and Status"));
            worthReports->menuAction()->setObjectName(QStringLiteral("worthReports"));
        }
        QMenu* menu = output.menu == OutputMenu::Labels        ? labels
                      : output.menu == OutputMenu::WorthReports ? worthReports
                                                                : reports;
        // The text is made with the field names, and an ampersand in a menu's text marks a
        // mnemonic rather than being shown, so it passes through menuEscaped first.
        addMenuItem(menu, output.control, menuEscaped(menuText(output, fieldNames_)));
    }
    labels->addSeparator();
    addMenuItem(labels, Feq::LABELCALIBRATION, QStringLiteral("Label &Calibration..."));

    QMenu* custom = menuBar()->addMenu(QStringLiteral("&Custom Fields"));
    addMenuItem(custom, Feq::CUSTOMFIELDS, QStringLiteral("Set up Custom Field Names"));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    addMenuItem(options, Feq::AMOUNTSANDDATES, QStringLiteral("&Amounts and Dates..."));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HELP"));
    QAction* contents = help->addAction(QStringLiteral("&How to Use Trovella Manager..."));
    contents->setObjectName(QStringLiteral("helpContents"));
    contents->setShortcut(QKeySequence::HelpContents);
    connect(contents, &QAction::triggered, this, [this] { manual_.contents(); });
    QAction* search = help->addAction(QStringLiteral("&Search Trovella Manager Help..."));
    search->setObjectName(QStringLiteral("helpSearch"));
    connect(search, &QAction::triggered, this, [this] { manual_.search(); });
    addMenuItem(help, Feq::HELPHOMEPAGE, QStringLiteral("&Go to Trovella Manager Home Page..."));
    addMenuItem(help, Feq::HELPMAKERSITE, makerMenuText());
    addMenuItem(help, Feq::HELPABOUT, QStringLiteral("&About Trovella Manager..."));
    // Comes last, when the menus are on the bar with their items: a menu added after this call
    // would not be gone over.
    giveMenusMnemonics();
}

void Orvanta::giveMenusMnemonics() {
    // Each action on the bar must have a menu, as its pointer is followed unchecked; a plain
    // action put straight on the bar would break this.
    for (QAction* menu : menuBar()->actions())
        giveMnemonics(*menu->menu());
}

// Ctrl+P runs the report last chosen again; the menu shows it beside that report.
void Orvanta::keepAsLastReport(int control) {
    // The shortcut is taken from all outputs before one gets it: if two actions of a window held
    // Ctrl+P, Qt would find the key ambiguous and trigger neither. The outputs get no other
    // shortcut in buildMenus, so none is lost. Needs buildMenus to have run, as each output's
    // action is looked up in menuItems_.
    for (const PrintedOutput& output : printedOutputs())
        menuItems_.value(output.control)->setShortcut({});
    menuItems_.value(control)->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
}

// Needs units_ to be set, as the icon sizes and the layout are reckoned from it. The widgets are
// children of the central widget or the sheet's frame and are deleted with them.
void Orvanta::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    setCentralWidget(central);
    // What a command just did, and how to undo it, is told under the window.
    statusBar()->setObjectName(QStringLiteral("statusBar"));

    // The sheet: its tabs along the top of a frame that the other controls sit on.
    sheetFrame_ = new QWidget(central);
    sheetFrame_->setObjectName(QStringLiteral("SHEET"));
    auto* sheetLayout = new QVBoxLayout(sheetFrame_);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->setSpacing(0);
    sheet_ = new QTabBar(sheetFrame_);
    sheet_->setObjectName(QStringLiteral("SHEETTABS"));
    sheet_->setExpanding(false);
    sheet_->setDrawBase(false);
    // The first tab becomes the current one as it is added, and that emits currentChanged. The
    // signal is connected further down, so this tab does not call tabChanged while the window is
    // half built.
    sheet_->addTab(QStringLiteral("ALL"));
    auto* sheetPage = new QFrame(sheetFrame_);
    sheetPage->setFrameShape(QFrame::StyledPanel);
    sheetLayout->addWidget(sheet_);
    sheetLayout->addWidget(sheetPage, 1);
    controls_.insert(Feq::SHEET, sheetFrame_);
    // currentChanged comes for changes made by code as well as for clicks; with quiet_ set,
    // neither reaches tabChanged.
    connect(sheet_, &QTabBar::currentChanged, this, [this] {
        if (!quiet_)
            tabChanged();
    });

    auto* letters = new QButtonGroup(this);
    // In an exclusive group a pressed letter could not be released without pressing another. Here
    // each button is checked and unchecked on its own, so none need be down.
    letters->setExclusive(false);
    std::vector<QAbstractButton*> letterButtons;
    for (int n = 1; n <= 26; ++n) {
        auto* b = new QToolButton(central);
        // Counts from A: n = 1 gives A and n = 26 gives code 65 + 25 = 90, Z. The same n is the
        // button's id in the group and so the value LETTER takes.
        const QString letter(QChar(u'A' + n - 1));
        b->setText(letter);
        b->setCheckable(true);
        // The button for K is named KA, so a search by object name must ask for that and not for
        // the letter.
        b->setObjectName(letter == QStringLiteral("K") ? QStringLiteral("KA") : letter);
        b->setAccessibleName(QStringLiteral("Items starting with ") + letter);
        b->setAutoRaise(true);
        // The letter takes the whole button: a style's padding would clip W and M.
        b->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));
        letters->addButton(b, n);
        letterButtons.push_back(b);
        // The letters' numbers must run on without a gap from Feq::A, as both layouts and the tab
        // order reckon them the same way.
        controls_.insert(Feq::A + n - 1, b);
    }
    // The vector is moved from here, after the loop has filled it, and must not be used below; the
    // group still knows the buttons.
    new LetterBarKeys(std::move(letterButtons), this);
    // idClicked comes for a click and not when code checks a button, so showing a letter as
    // pressed does not make the list jump.
    connect(letters, &QButtonGroup::idClicked, this, [this](int n) {
        LETTER = n;
        letterJump();
    });

    list_ = new BrowseList(central);
    list_->setObjectName(QStringLiteral("ZEPHLIST"));
    list_->setAccessibleName(QStringLiteral("Items"));
    model_ = new BrowseModel(this);
    model_->setGone(&lists_.goneItems);
    // Must come before the connections to selectionModel() below: setting a model gives the view a
    // new selection model. Setting another one later would leave those connections on the old one.
    list_->setModel(model_);
    list_->installEventFilter(this);
    list_->takePhotoDrops([this](const QStringList& paths) { addItemsFromPhotos(paths); });
    controls_.insert(Feq::ZEPHLIST, list_);
    // Served once the view has finished with the click: it would otherwise highlight the
    // row under the mouse after the save re-sorted the list.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!quiet_)
            QTimer::singleShot(0, this, &Orvanta::rowChanged);
    });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Orvanta::showChosenLine);
    // A model reset clears the selection without emitting selectionChanged, so the line has to be
    // brought up to date from this signal too.
    connect(model_, &QAbstractItemModel::modelReset, this, &Orvanta::showChosenLine);

    for (const ToolButton& t : toolButtons) {
        auto* b = new QToolButton(central);
        b->setObjectName(QStringLiteral("button%1").arg(t.control));
        b->setToolTip(QString::fromLatin1(t.tooltip));
        b->setAccessibleName(QString::fromLatin1(t.tooltip));
        b->setIcon(themedIcon(QString::fromLatin1(t.icon)));
        // Both sides are measured with y, which keeps the icon square. fitFontTo sets the size
        // again in the same way when the font changes.
        b->setIconSize(QSize(units_->y(14), units_->y(14)));
        b->setAutoRaise(true);
        controls_.insert(t.control, b);
        auto* caption = new QLabel(QString::fromLatin1(t.caption), central);
        caption->setObjectName(QStringLiteral("caption%1").arg(t.control));
        caption->setAlignment(Qt::AlignHCenter);
        // What is entered under a caption's number must be a QLabel: placeCaptions casts it to one
        // without a check.
        controls_.insert(toolButtonCaption(t.control), caption);
    }

    image_ = new QLabel(central);
    image_->setObjectName(QStringLiteral("IMAGE"));
    image_->setAlignment(Qt::AlignCenter);
    image_->setAccessibleName(QStringLiteral("Photo"));
    controls_.insert(Feq::IMAGE, image_);
    auto* viewGraphic = new QPushButton(QStringLiteral("View Graphic"), central);
    viewGraphic->setObjectName(QStringLiteral("IMAGEBUTTON"));
    viewGraphic->setToolTip(QStringLiteral("View Full Size Image"));
    controls_.insert(Feq::IMAGEBUTTON, viewGraphic);
    auto* addGraphic = new QPushButton(QStringLiteral("Add Graphic"), central);
    addGraphic->setObjectName(QStringLiteral("ADDBUTTON"));
    addGraphic->setToolTip(QStringLiteral("Add Graphic"));
    controls_.insert(Feq::ADDBUTTON, addGraphic);

    auto* panel = new QFrame(central);
    panel->setObjectName(QStringLiteral("PANELUSE"));
    panel->setFrameShape(QFrame::StyledPanel);
    controls_.insert(Feq::PANELUSE, panel);

    listByStars_ = new QCheckBox(QStringLiteral("Sort by Room:"), central);
    listByStars_->setObjectName(QStringLiteral("LISTBYSTARS"));
    listByStars_->setLayoutDirection(Qt::RightToLeft);
    controls_.insert(Feq::LISTBYSTARS, listByStars_);
    // Connected to clicked, not toggled, so that setting the box from code does not switch the
    // order. The flag is stored first, so orderSwitched finds the new value.
    connect(listByStars_, &QCheckBox::clicked, this, [this](bool on) {
        lists_.LISTBYSTARS = on ? 1 : 0;
        orderSwitched();
    });

    auto* totalText = new QLabel(QStringLiteral("Total Items:"), central);
    totalText->setObjectName(QStringLiteral("TOTMOV"));
    controls_.insert(Feq::TOTMOV, totalText);
    totalEntries_ = new QLabel(central);
    totalEntries_->setObjectName(QStringLiteral("TOTALENTRIES"));
    controls_.insert(Feq::TOTALENTRIES, totalEntries_);
    chosenLine_ = new QLabel(central);
    chosenLine_->setObjectName(QStringLiteral("CHOSENLINE"));
    chosenLine_->hide();
    controls_.insert(Feq::CHOSENLINE, chosenLine_);
    itemNumber_ = new QLabel(this);
    itemNumber_->setObjectName(QStringLiteral("ITEMNUMBER"));
    // A permanent widget is not covered by the passing messages of the status bar. The bar takes
    // it over and places it, so it has no entry in controls_.
    statusBar()->addPermanentWidget(itemNumber_);

    buildEntryFields();
    setReadingTabOrder();
    enableSave(false);
    // Each call sends a widget to the bottom of the stack, so the order matters: the sheet,
    // lowered last, lies under the panel, and the panel under the other controls. The other way
    // round the sheet would cover the panel.
    panel->lower();
    sheetFrame_->lower();
    // Comes last because it looks up the controls by number, goes through fields_, and measures
    // the photo's room from the list and the letter bar.
    placeDesignLayout();
}

void Orvanta::buildEntryFields() {
    QWidget* central = centralWidget();
    // Limits only the characters: digits, slash, dot and hyphen, or nothing at all. It has to pass
    // unfinished text such as 12/ while the user types; whether the whole can be stored is asked
    // when editing ends.
    static const QRegularExpression dateForm(QStringLiteral("^[0-9/.-]*$"));
    for (const FieldBinding& binding : fieldBindings()) {
        // Keeps the address of the element in fieldBindings(), which is why the loop goes by
        // reference: a copy would end with each pass and leave the stored field and its handlers
        // with a dangling pointer.
        EntryField field{&binding, new PromptLabel(central), nullptr, nullptr};
        field.prompt->setObjectName(QStringLiteral("FC%1").arg(binding.fieldName));
        // A prompt's number is one below its field's, so the number before each field's must be
        // kept free for it.
        controls_.insert(binding.control - 1, field.prompt);
        QWidget* widget = nullptr;
        if (binding.kind == FieldBinding::Combo) {
            field.combo = new NamedComboBox(central);
            field.combo->setEditable(true);
            field.combo->setInsertPolicy(QComboBox::NoInsert);
            // There is a line edit only once the combo box is editable, so this follows
            // setEditable. From here on both kinds of field are wired through field.edit.
            field.edit = field.combo->lineEdit();
            widget = field.combo;
            // With PENDINGFIND not 0 the chosen text is not stored, and the box shows the item's
            // value again. Otherwise text equal to the shown item's value is passed over, so
            // leaving the box unchanged does not count as an edit. The field is captured by value
            // because the local one ends with each pass.
            connect(field.combo, &QComboBox::textActivated, this,
                    [this, field](const QString& text) {
                        // The combo box also activates its text when the focus leaves it.
                        if (PENDINGFIND != 0)
                            field.combo->setEditText(field.binding->read(shownItem_, written()));
                        else if (text != field.binding->read(shownItem_, written()))
                            storeField(field, text);
                    });
        } else {
            field.edit = new QLineEdit(central);
            widget = field.edit;
        }
        if (binding.kind == FieldBinding::Money) {
            // Bounded by its digits, not its length: a whole amount never loses its cents.
            auto* input = new AmountInput(written(), field.edit);
            field.edit->setValidator(input);
            field.edit->setAlignment(Qt::AlignRight);
            // The signal comes for each refused input, but only an amount that is too large gets
            // the message and the restoring; other refusals end here.
            connect(field.edit, &QLineEdit::inputRejected, this, [this, field, input] {
                if (!input->refusedAsTooLarge())
                    return;
                Modal::message(input->tooLargeText(), QStringLiteral("Amount Too Large"),
                               Modal::Icon::Exclamation);
                // Left as it was when the typing began, and stored so: what is saved is
                // what is shown.
                while (field.edit->isUndoAvailable())
                    field.edit->undo();
                field.binding->write(shownItem_, field.edit->text(), written());
                // Shows the value as the binding reads it back. setText also empties the undo
                // history, so the next refusal undoes only what is typed from now on.
                field.edit->setText(field.binding->read(shownItem_, written()));
            });
        } else {
            field.edit->setMaxLength(binding.width);
        }
        if (binding.kind == FieldBinding::Date)
            field.edit->setValidator(new QRegularExpressionValidator(dateForm, field.edit));
        offerUsedValues(field);
        widget->setObjectName(QStringLiteral("field%1").arg(binding.control));
        field.prompt->setBuddy(widget);
        // A combo box takes the focus and keys for its line edit.
        widget->installEventFilter(this);
        if (widget != field.edit)
            field.edit->installEventFilter(this);
        // textEdited comes for the user's edits and not for setText, so filling the fields from an
        // item does not store the values back into it.
        connect(field.edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { storeField(field, text); });
        // The stored value is shown again, unless the text was no date or no amount: it
        // stays to be put right.
        connect(field.edit, &QLineEdit::editingFinished, this, [this, field] {
            // setText empties the undo history here too: this is what makes the undo loop for
            // amounts stop at the value the field had when typing began.
            if (typedTextStorable(*field.binding, field.edit->text(), written()))
                field.edit->setText(field.binding->read(shownItem_, written()));
        });
        // For a combo box the whole box is entered, not its line edit, so the layouts place the
        // box with its arrow.
        controls_.insert(binding.control, widget);
        fields_.push_back(field);
    }
}

// Tab goes as the window reads: tabs, list, left column of fields top to bottom, then
// the right column, then the buttons and the letter bar.
void Orvanta::setReadingTabOrder() {
    std::vector<const FieldBinding*> byColumn;
    for (const EntryField& f : fields_)
        byColumn.push_back(f.binding);
    // Sorts by column first and then by row: false comes before true, so row 10 on the left
    // precedes row 1 on the right. Fields of the same column and row keep their order in
    // fieldBindings().
    std::stable_sort(byColumn.begin(), byColumn.end(), [](auto* a, auto* b) {
        return std::pair(a->right, a->row) < std::pair(b->right, b->row);
    });
    // The tab bar itself is taken here, as the entry under Feq::SHEET is the frame around it,
    // which takes no keys.
    std::vector<QWidget*> order{sheet_, list_};
    for (const FieldBinding* binding : byColumn)
        order.push_back(controls_.value(binding->control));
    for (int n : toolButtonControls())
        order.push_back(controls_.value(n));
    for (int n : {int(Feq::LISTBYSTARS), int(Feq::IMAGEBUTTON), int(Feq::ADDBUTTON)})
        order.push_back(controls_.value(n));
    for (int n = Feq::A; n <= Feq::Z; ++n)
        order.push_back(controls_.value(n));
    // Links each widget to the one before it, beginning with the tabs and the list. The pairs must
    // be set from front to back, as each call moves its second widget to just after its first.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}
