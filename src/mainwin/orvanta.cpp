#include "orvanta.h"

#include "amountinput.h"
#include "browselist.h"
#include "customnames.h"
#include "entryfields.h"
#include "fieldnames.h"
#include "infowin/aboutbox.h"
#include "infowin/help.h"
#include "infowin/notices.h"
#include "infowin/programicon.h"
#include "infowin/splash.h"
#include "infowin/webpages.h"
#include "interchange/csvconversion.h"
#include "pickphoto.h"
#include "platform/modal.h"
#include "platform/settings.h"
#include "platform/ui/beep.h"
#include "platform/ui/dialogunits.h"
#include "platform/ui/imageloader.h"
#include "platform/ui/themedicon.h"
#include "promptlabel.h"
#include "rememberedfile.h"
#include "reports/reports.h"
#include "storage/checks.h"
#include "textwindows.h"
#include "viewgraphic.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {
// Design width and height of the window's client area in dialog units, and the large layout's.
constexpr int designWidth = 423, designHeight = 255;
constexpr int largeWidth = 656, largeHeight = 395;

struct ToolButton {
    int control;
    const char* tooltip;
    const char* caption;
    const char* icon;
};
const ToolButton toolButtons[] = {
    {Feq::NEW, "Add New Item", "ADD", "document-new"},
    {Feq::DUPLICATE, "Create Duplicate Item", "COPY", "edit-copy"},
    {Feq::DELETE, "Delete Item", "DELETE", "edit-delete"},
    {Feq::SAVE, "Save Item Contents", "SAVE", "document-save"},
    {Feq::UNDO, "Undo Last Operation", "UNDO", "edit-undo"},
    {Feq::FIND, "Find Matching Item", "FIND", "edit-find"},
    {Feq::COMMENT, "Item History", "HISTORY", "document-open-recent"},
    {Feq::SONGSWINDOW, "Item Description", "DETAILS", "document-properties"},
};

// The report and label procedures of the Reports and Labels menus.
void (*printProcedure(int control))() {
    static const QHash<int, void (*)()> procedures = {
        {Feq::AVERY5160, AVERY5160},
        {Feq::AUDIOCASSETTE5198, AUDIOCASSETTE5198},
        {Feq::BUSINESSCARDS5371, BUSINESSCARDS5371},
        {Feq::DISKETTE5196, DISKETTE5196},
        {Feq::NOTECARD5315, NOTECARD5315},
        {Feq::RETURNADDRESS5167, RETURNADDRESS5167},
        {Feq::FILEFOLDER5066, FILEFOLDER5066},
        {Feq::PRINTTITLELIST, PRINTTITLELIST},
        {Feq::JUSTTITLEREPORT, JUSTTITLEREPORT},
        {Feq::JUSTARTISTREPORT, JUSTARTISTREPORT},
        {Feq::JUSTCATEGORYREPORT, JUSTCATEGORYREPORT},
        {Feq::JUSTRATINGREPORT, JUSTRATINGREPORT},
        {Feq::JUSTDATEREPORT, JUSTDATEREPORT},
        {Feq::JUSTMEDIAREPORT, JUSTMEDIAREPORT},
        {Feq::JUSTLABELREPORT, JUSTLABELREPORT},
        {Feq::JUSTLOCATIONREPORT, JUSTLOCATIONREPORT},
        {Feq::JUSTLENDDATEREPORT, JUSTLENDDATEREPORT},
        {Feq::JUSTCUSTOM1REPORT, JUSTCUSTOM1REPORT},
        {Feq::JUSTCUSTOM2REPORT, JUSTCUSTOM2REPORT},
        {Feq::JUSTVALUEREPORT, JUSTVALUEREPORT},
        {Feq::TITLEREPORT, TITLEREPORT},
        {Feq::TITLEREVIEWREPORT, TITLEREVIEWREPORT},
    };
    return procedures.value(control);
}

// The prompt of the room field, which the sort check box names.
constexpr int roomFieldName = 3;

bool userMovedFocus(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// The large layout multiplies design values by 1.55, exactly, dropping fractions.
int scaled(int designValue) {
    return designValue * 155 / 100;
}

// The commands and fields that work on the items of an open file.
bool actsOnItems(int control) {
    return control == Feq::FILESAVEAS ||
           (control >= Feq::ZEPHNEW && control <= Feq::TITLEREVIEWREPORT) ||
           (control >= Feq::NEW && control <= Feq::SONGSWINDOW) || control == Feq::IMAGEBUTTON ||
           control == Feq::ADDBUTTON ||
           (control >= Feq::MOV_TITLE && control <= Feq::MOV_LENDDATE && control % 2 == 0);
}
} // namespace

Orvanta::Orvanta() {
    Q_INIT_RESOURCE(mainwin);
    setObjectName(QStringLiteral("ORVANTA"));
    setFont(windowFont());
    units_ = std::make_unique<DialogUnits>(font());
    buildMenus();
    buildControls();
    CURRENTTEXT = QStringLiteral("ALL");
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
    list_->removeEventFilter(this);
    list_->selectionModel()->disconnect(this);
    sheet_->disconnect(this);
}

void Orvanta::addMenuItem(QMenu* menu, int number, const QString& text, const QKeySequence& key) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QStringLiteral("menu%1").arg(number));
    if (!key.isEmpty())
        action->setShortcut(key);
    connect(action, &QAction::triggered, this,
            [this, number] { dispatch(number, Event::Accepted); });
    menuItems_.insert(number, action);
}

void Orvanta::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    addMenuItem(file, Feq::FILENEW, QStringLiteral("&New Trovella Manager File..."),
                QKeySequence(QStringLiteral("Ctrl+B")));
    addMenuItem(file, Feq::FILEOPEN, QStringLiteral("&Open Trovella Manager File ..."),
                QKeySequence(QStringLiteral("Ctrl+O")));
    addMenuItem(file, Feq::FILESAVEAS, QStringLiteral("&Save Trovella Manager File As ..."),
                QKeySequence(QStringLiteral("Ctrl+A")));
    addMenuItem(file, Feq::CONVERTTOCSV,
                QStringLiteral("Convert To .CSV (comma-delimited) File..."));
    addMenuItem(file, Feq::CONVERTFROMCSV,
                QStringLiteral("Convert From .CSV (comma-delimited) File..."));
    addMenuItem(file, Feq::FILEEXIT, QStringLiteral("E&xit"));

    QMenu* item = menuBar()->addMenu(QStringLiteral("&Item"));
    addMenuItem(item, Feq::ZEPHNEW, QStringLiteral("&New"), QKeySequence(QStringLiteral("Ctrl+N")));
    addMenuItem(item, Feq::ZEPHDUPLICATE, QStringLiteral("Du&plicate"),
                QKeySequence(QStringLiteral("Ctrl+M")));
    addMenuItem(item, Feq::ZEPHDELETE, QStringLiteral("&Delete"),
                QKeySequence(QStringLiteral("Ctrl+D")));
    addMenuItem(item, Feq::ZEPHSAVE, QStringLiteral("&Save"),
                QKeySequence(QStringLiteral("Ctrl+S")));
    addMenuItem(item, Feq::ZEPHUNDO, QStringLiteral("&Undo"),
                QKeySequence(QStringLiteral("Ctrl+U")));
    addMenuItem(item, Feq::ZEPHFIND, QStringLiteral("&Find"),
                QKeySequence(QStringLiteral("Ctrl+F")));

    QMenu* photo = menuBar()->addMenu(QStringLiteral("&Photo"));
    addMenuItem(photo, Feq::GRAPHICVIEW, QStringLiteral("View Photo"),
                QKeySequence(QStringLiteral("Ctrl+I")));
    addMenuItem(photo, Feq::GRAPHICNEW, QStringLiteral("New Photo"),
                QKeySequence(QStringLiteral("Ctrl+G")));

    QMenu* labels = menuBar()->addMenu(QStringLiteral("&Labels"));
    int labelNumber = Feq::AVERY5160;
    for (const LabelMenuItem& label : labelMenu())
        addMenuItem(labels, labelNumber++, label.text);

    QMenu* reports = menuBar()->addMenu(QStringLiteral("&Reports"));
    addMenuItem(reports, Feq::CUSTOMREPORT, QStringLiteral("Custom Report"));
    for (int number = Feq::PRINTTITLELIST; number <= Feq::TITLEREVIEWREPORT; ++number)
        addMenuItem(reports, number, QString());

    QMenu* custom = menuBar()->addMenu(QStringLiteral("&Custom Fields"));
    addMenuItem(custom, Feq::CUSTOMFIELDS, QStringLiteral("Set up Custom Field Names"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HELP"));
    QAction* contents = help->addAction(QStringLiteral("&How to Use Trovella Manager..."));
    contents->setObjectName(QStringLiteral("helpContents"));
    contents->setShortcut(QKeySequence::HelpContents);
    connect(contents, &QAction::triggered, this, [] { helpContents(); });
    QAction* search = help->addAction(QStringLiteral("&Search Trovella Manager Help..."));
    search->setObjectName(QStringLiteral("helpSearch"));
    connect(search, &QAction::triggered, this, [] { helpSearch(); });
    addMenuItem(help, Feq::HELPHOMEPAGE, QStringLiteral("&Go to Trovella Manager Home Page..."));
    addMenuItem(help, Feq::HELPMAKERSITE, makerMenuText());
    addMenuItem(help, Feq::HELPABOUT, QStringLiteral("&About Trovella Manager..."));
}

void Orvanta::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    setCentralWidget(central);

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
    sheet_->addTab(QStringLiteral("ALL"));
    auto* sheetPage = new QFrame(sheetFrame_);
    sheetPage->setFrameShape(QFrame::StyledPanel);
    sheetLayout->addWidget(sheet_);
    sheetLayout->addWidget(sheetPage, 1);
    controls_.insert(Feq::SHEET, sheetFrame_);
    connect(sheet_, &QTabBar::currentChanged, this, [this] {
        if (!quiet_)
            dispatch(Feq::SHEET, Event::NewSelection);
    });

    auto* letters = new QButtonGroup(this);
    letters->setExclusive(false);
    for (int n = 1; n <= 26; ++n) {
        auto* b = new QToolButton(central);
        const QString letter(QChar(u'A' + n - 1));
        b->setText(letter);
        b->setCheckable(true);
        b->setObjectName(letter == QStringLiteral("K") ? QStringLiteral("KA") : letter);
        b->setAccessibleName(letter);
        b->setAutoRaise(true);
        // The letter takes the whole button: a style's padding would clip W and M.
        b->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));
        letters->addButton(b, n);
        controls_.insert(Feq::A + n - 1, b);
    }
    connect(letters, &QButtonGroup::idClicked, this, [this](int n) {
        LETTER = n;
        dispatch(Feq::LETTER, Event::Accepted);
    });

    list_ = new BrowseList(central);
    list_->setObjectName(QStringLiteral("ZEPHLIST"));
    list_->setAccessibleName(QStringLiteral("Items"));
    model_ = new BrowseModel(this);
    list_->setModel(model_);
    list_->installEventFilter(this);
    controls_.insert(Feq::ZEPHLIST, list_);
    // Served once the view has finished with the click: it would otherwise highlight the
    // row under the mouse after the save re-sorted the list.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!quiet_)
            post(Feq::ZEPHLIST, Event::NewSelection);
    });

    for (const ToolButton& t : toolButtons) {
        auto* b = new QToolButton(central);
        b->setObjectName(QStringLiteral("button%1").arg(t.control));
        b->setToolTip(QString::fromLatin1(t.tooltip));
        b->setAccessibleName(QString::fromLatin1(t.tooltip));
        b->setIcon(themedIcon(QString::fromLatin1(t.icon)));
        b->setIconSize(QSize(units_->y(14), units_->y(14)));
        b->setAutoRaise(true);
        const int number = t.control;
        connect(b, &QToolButton::clicked, this,
                [this, number] { dispatch(number, Event::Accepted); });
        controls_.insert(t.control, b);
        auto* caption = new QLabel(QString::fromLatin1(t.caption), central);
        caption->setObjectName(QStringLiteral("caption%1").arg(t.control));
        caption->setAlignment(Qt::AlignHCenter);
        controls_.insert(Feq::ADDPIC + int(&t - toolButtons), caption);
    }

    image_ = new QLabel(central);
    image_->setObjectName(QStringLiteral("IMAGE"));
    image_->setAlignment(Qt::AlignCenter);
    controls_.insert(Feq::IMAGE, image_);
    auto* viewGraphic = new QPushButton(QStringLiteral("View Graphic"), central);
    viewGraphic->setObjectName(QStringLiteral("IMAGEBUTTON"));
    viewGraphic->setToolTip(QStringLiteral("View Full Size Image"));
    controls_.insert(Feq::IMAGEBUTTON, viewGraphic);
    auto* addGraphic = new QPushButton(QStringLiteral("Add Graphic"), central);
    addGraphic->setObjectName(QStringLiteral("ADDBUTTON"));
    addGraphic->setToolTip(QStringLiteral("Add Graphic"));
    controls_.insert(Feq::ADDBUTTON, addGraphic);
    for (int number : {int(Feq::IMAGEBUTTON), int(Feq::ADDBUTTON)})
        connect(static_cast<QPushButton*>(controls_.value(number)), &QPushButton::clicked, this,
                [this, number] { dispatch(number, Event::Accepted); });

    auto* panel = new QFrame(central);
    panel->setObjectName(QStringLiteral("PANELUSE"));
    panel->setFrameShape(QFrame::StyledPanel);
    controls_.insert(Feq::PANELUSE, panel);

    listByStars_ = new QCheckBox(QStringLiteral("Sort by Room:"), central);
    listByStars_->setObjectName(QStringLiteral("LISTBYSTARS"));
    listByStars_->setLayoutDirection(Qt::RightToLeft);
    controls_.insert(Feq::LISTBYSTARS, listByStars_);
    connect(listByStars_, &QCheckBox::clicked, this, [this](bool on) {
        LISTBYSTARS = on ? 1 : 0;
        dispatch(Feq::LISTBYSTARS, Event::Accepted);
    });

    auto* totalText = new QLabel(QStringLiteral("Total Items:"), central);
    totalText->setObjectName(QStringLiteral("TOTMOV"));
    controls_.insert(Feq::TOTMOV, totalText);
    totalEntries_ = new QLabel(central);
    totalEntries_->setObjectName(QStringLiteral("TOTALENTRIES"));
    controls_.insert(Feq::TOTALENTRIES, totalEntries_);

    buildEntryFields();
    setReadingTabOrder();
    enableSave(false);
    panel->lower();
    sheetFrame_->lower();
    placeDesignLayout();
}

void Orvanta::buildEntryFields() {
    QWidget* central = centralWidget();
    static const QRegularExpression dateForm(QStringLiteral("^[0-9/-]*$"));
    for (const FieldBinding& binding : fieldBindings()) {
        EntryField field{&binding, new PromptLabel(central), nullptr, nullptr};
        field.prompt->setObjectName(QStringLiteral("FC%1").arg(binding.fieldName));
        controls_.insert(binding.control - 1, field.prompt);
        QWidget* widget = nullptr;
        if (binding.kind == FieldBinding::Combo) {
            field.combo = new QComboBox(central);
            field.combo->setEditable(true);
            field.combo->setInsertPolicy(QComboBox::NoInsert);
            field.edit = field.combo->lineEdit();
            widget = field.combo;
            connect(field.combo, &QComboBox::textActivated, this,
                    [this, field](const QString& text) {
                        // The combo box also activates its text when the focus leaves it.
                        if (PENDINGFIND != 0)
                            field.combo->setEditText(field.binding->read());
                        else if (text != field.binding->read())
                            storeField(field, text);
                    });
        } else {
            field.edit = new QLineEdit(central);
            widget = field.edit;
        }
        if (binding.kind == FieldBinding::Money) {
            // Bounded by its digits, not its length: a whole amount never loses its cents.
            auto* input = new AmountInput(field.edit);
            field.edit->setValidator(input);
            field.edit->setAlignment(Qt::AlignRight);
            connect(field.edit, &QLineEdit::inputRejected, this, [input] {
                if (input->refusedAsTooLarge())
                    Modal::message(AmountInput::tooLargeText(), QStringLiteral("Amount Too Large"),
                                   Modal::Icon::Exclamation);
            });
        } else {
            field.edit->setMaxLength(binding.width);
        }
        if (binding.kind == FieldBinding::Date)
            field.edit->setValidator(new QRegularExpressionValidator(dateForm, field.edit));
        widget->setObjectName(QStringLiteral("field%1").arg(binding.control));
        field.prompt->setBuddy(widget);
        // A combo box takes the focus and keys for its line edit.
        widget->installEventFilter(this);
        if (widget != field.edit)
            field.edit->installEventFilter(this);
        connect(field.edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { storeField(field, text); });
        // The stored value is shown again, unless the text was no date: it stays to be
        // put right.
        connect(field.edit, &QLineEdit::editingFinished, this, [field] {
            if (field.binding->kind != FieldBinding::Date || dateTextForStorage(field.edit->text()))
                field.edit->setText(field.binding->read());
        });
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
    std::stable_sort(byColumn.begin(), byColumn.end(), [](auto* a, auto* b) {
        return std::pair(a->right, a->row) < std::pair(b->right, b->row);
    });
    std::vector<QWidget*> order{sheet_, list_};
    for (const FieldBinding* binding : byColumn)
        order.push_back(controls_.value(binding->control));
    for (int n = Feq::NEW; n <= Feq::SONGSWINDOW; ++n)
        order.push_back(controls_.value(n));
    for (int n : {int(Feq::LISTBYSTARS), int(Feq::IMAGEBUTTON), int(Feq::ADDBUTTON)})
        order.push_back(controls_.value(n));
    for (int n = Feq::A; n <= Feq::Z; ++n)
        order.push_back(controls_.value(n));
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Orvanta::storeField(const EntryField& field, const QString& text) {
    // Typing into the field that kept the focus after a save starts editing anew.
    if (RECORDCHANGED == 0)
        dispatch(field.binding->control, Event::Selected);
    field.binding->write(text);
}

void Orvanta::placeDesignLayout() {
    const DialogUnits& u = *units_;
    auto place = [&](int number, int x, int y, int w, int h) {
        if (QWidget* w_ = controls_.value(number))
            w_->setGeometry(u.rect(x, y, w, h));
    };
    place(Feq::SHEET, 3, 3, 417, 249);
    for (int n = 1; n <= 26; ++n)
        place(Feq::A + n - 1, 9 + 13 * (n - 1), 235, 13, 13);
    // The list leaves room below it, as in the large layout, for the sort check box, the
    // count and the photo with its two buttons, which the design gives no place of their own.
    place(Feq::ZEPHLIST, 9, 21, 185, 150);
    for (int n = 0; n < 8; ++n)
        place(Feq::NEW + n, 205 + 25 * n, 20, 25, 25);
    placeCaptions(u.y(45));
    place(Feq::PANELUSE, 199, 58, 213, 173);
    place(Feq::LISTBYSTARS, 15, 180, 60, 10);
    place(Feq::TOTMOV, 15, 195, 50, 10);
    place(Feq::TOTALENTRIES, 80, 195, 30, 10);
    place(Feq::IMAGE, 130, 175, 60, 80);
    place(Feq::IMAGEBUTTON, 15, 210, 50, 14);
    place(Feq::ADDBUTTON, 70, 210, 50, 14);
    const int rowY[] = {0, 65, 82, 98, 115, 132, 149, 166, 183, 199, 216};
    for (const EntryField& f : fields_) {
        const FieldBinding& s = *f.binding;
        const int y = rowY[s.row];
        f.prompt->setGeometry(u.rect(s.right ? 317 : 203, y, s.right ? s.x - 317 : 36, 12));
        controls_.value(s.control)->setGeometry(u.rect(s.x, y - 2, s.widthUnits, 12));
    }
    centralWidget()->setMinimumSize(u.x(designWidth), u.y(designHeight));
    setThumbnailRoom();
}

// Each caption is centred under its button, as wide as the step from one button to the
// next, in a font made smaller (down to 6 points) until its text fits: neighbours never
// run into each other, and no caption is cut.
void Orvanta::placeCaptions(int y) {
    int width = std::numeric_limits<int>::max();
    for (int n = 1; n < 8; ++n)
        width = std::min(width, controls_.value(Feq::NEW + n)->x() -
                                    controls_.value(Feq::NEW + n - 1)->x());
    for (int n = 0; n < 8; ++n) {
        auto* caption = static_cast<QLabel*>(controls_.value(Feq::ADDPIC + n));
        const QRect button = controls_.value(Feq::NEW + n)->geometry();
        QFont font = this->font();
        while (QFontMetrics(font).horizontalAdvance(caption->text()) > width &&
               font.pointSizeF() > 6)
            font.setPointSizeF(std::max(6.0, font.pointSizeF() - 0.5));
        caption->setFont(font);
        caption->setGeometry(button.center().x() - width / 2, y, width, units_->y(10));
    }
}

// The photo may grow right to the list's edge and down to the letter bar, to at most 80
// by 100 units.
void Orvanta::setThumbnailRoom() {
    const DialogUnits& u = *units_;
    const int right = list_->geometry().right() + 1;
    const int bottom = controls_.value(Feq::A)->y() - u.y(2);
    thumbnailRoom_ =
        QSize(std::min(u.x(80), right - image_->x()), std::min(u.y(100), bottom - image_->y()));
}

void Orvanta::RESOLUTION() {
    largeLayout_ = true;
    const DialogUnits& u = *units_;
    auto px = [&](int x, int y) { return QPoint(u.x(x), u.y(y)); };
    auto move = [&](int number, int x, int y) {
        if (QWidget* w = controls_.value(number))
            w->move(px(scaled(x), scaled(y)));
    };
    auto setRect = [&](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(u.rect(scaled(x), scaled(y), scaled(width), scaled(height)));
    };
    setRect(sheetFrame_, 3, 3, 417, 249);
    for (int n = 1; n <= 26; ++n)
        move(Feq::A + n - 1, 19 + 13 * (n - 1), 235);
    for (int n = 0; n < 8; ++n)
        controls_.value(Feq::NEW + n)
            ->move(px((scaled(205) * 100 + 25 * n * 155) / 100, scaled(22)));
    placeCaptions(u.y(scaled(42)));
    setRect(list_, 9, 21, 185, 150);
    setRect(controls_.value(Feq::PANELUSE), 199, 58, 213, 173);
    move(Feq::IMAGE, 130, 175);
    move(Feq::LISTBYSTARS, 15, 180);
    move(Feq::TOTMOV, 15, 195);
    move(Feq::TOTALENTRIES, 80, 195);
    move(Feq::IMAGEBUTTON, 15, 210);
    move(Feq::ADDBUTTON, 70, 210);
    const int rowY[] = {0, 65, 82, 98, 115, 132, 149, 166, 183, 200, 216};
    for (const EntryField& f : fields_) {
        const FieldBinding& s = *f.binding;
        const int y = rowY[s.row];
        const int promptX = s.right ? 317 : 203;
        f.prompt->setGeometry(
            u.rect(scaled(promptX), scaled(y), scaled(s.x) - scaled(promptX), scaled(12)));
        controls_.value(s.control)->setGeometry(
            u.rect(scaled(s.x), scaled(y - 2), scaled(s.widthUnits), scaled(12)));
    }
    setThumbnailRoom();
}

void Orvanta::arrangeForWidth(int widthUnits) {
    if (widthUnits > 429) {
        RESOLUTION();
        beep();
    }
}

bool Orvanta::controlEnabled(int number) const {
    if (QAction* a = menuItems_.value(number))
        return a->isEnabled();
    QWidget* w = controls_.value(number);
    return w && w->isEnabled();
}

// Tab texts are the categories as typed: an "&" is shown, not taken for a mnemonic.
void Orvanta::setTabLabel(int index, const QString& text) {
    sheet_->setTabText(index, QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

QString Orvanta::tabLabel(int index) const {
    return sheet_->tabText(index).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString Orvanta::tabText(int control) const {
    return tabLabel(control - Feq::ALL);
}
int Orvanta::tabCount() const {
    return sheet_->count();
}

int Orvanta::selectedRow() const {
    const QModelIndex i = list_->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void Orvanta::enable(int number, bool on) {
    wantEnabled_.insert(number, on);
    on = on && (fileOpen_ || !actsOnItems(number));
    if (QAction* a = menuItems_.value(number))
        a->setEnabled(on);
    else if (QWidget* w = controls_.value(number))
        w->setEnabled(on);
}

void Orvanta::setFileOpen(bool open) {
    fileOpen_ = open;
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

void Orvanta::post(int control, Event event) {
    QTimer::singleShot(0, this, [this, control, event] { dispatch(control, event); });
}

void Orvanta::selectTab(int control) {
    quiet_ = true;
    sheet_->setCurrentIndex(control - Feq::ALL);
    quiet_ = false;
}

void Orvanta::selectRow(int row) {
    quiet_ = true;
    if (row < 1 || row > ACTQUEUE->records())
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
        dispatch(control, Event::Selected);
}

void Orvanta::showActiveList() {
    model_->show(ACTQUEUE, actSortField_);
}

void Orvanta::setCaption() {
    setWindowTitle(TITLESTRING.text() + QStringLiteral(" (") + ZEPHIRAFILE + QStringLiteral(")"));
}

void Orvanta::setFieldPrompts() {
    for (const EntryField& f : fields_) {
        f.prompt->setText(FC[f.binding->fieldName]);
        controls_.value(f.binding->control)->setAccessibleName(FC[f.binding->fieldName]);
    }
    setSortCaption(QStringLiteral("Sort by ") + FC[roomFieldName]);
}

// The sort box names the room field as the user named it: drawn smaller where it is
// wide, down to 6 points, and only then shortened with an ellipsis, whole in its tip.
void Orvanta::setSortCaption(const QString& caption) {
    const auto fits = [this](const QFont& font, const QString& text) {
        listByStars_->setFont(font);
        listByStars_->setText(text);
        return listByStars_->sizeHint().width() <= listByStars_->width();
    };
    const QFont font = shrunkToFit(this->font(), [&](const QFont& f) { return fits(f, caption); });
    listByStars_->setToolTip(QString());
    if (fits(font, caption))
        return;
    const QFontMetrics metrics(font);
    for (int room = listByStars_->width(); room > 0; --room)
        if (fits(font, metrics.elidedText(caption, Qt::ElideRight, room)))
            break;
    listByStars_->setToolTip(caption);
}

void Orvanta::customNames() {
    CUSTOMNAMES();
    FIELDCOMMA();
    setFieldPrompts();
    setReportMenuTexts();
    BUILDFIELDQUEUE();
}

bool Orvanta::itemShown() {
    if (ALLQUEUE.records() > 0 && CURRENTPOINTER != 0)
        return true;
    PRESSADD();
    return false;
}

// The photo and text windows edit the shown item; it is saved as a new version and
// shown again, so the next save starts from what was saved here.
void Orvanta::saveShownItem() {
    if (ALLQUEUE.records() == 0 || CURRENTPOINTER == 0)
        return;
    if (fieldsStorable()) {
        saveAndShow();
        return;
    }
    // Kept with the other edits, to be saved once the fields are put right.
    RECORDCHANGED = 1;
    enableSave(true);
}

void Orvanta::setReportMenuTexts() {
    for (const ReportMenuText& item : reportMenuTexts())
        menuItems_.value(item.control)->setText(item.text);
}

void Orvanta::redraw() {
    for (const EntryField& f : fields_) {
        // Found items are shown, not edited: their tab has no Save.
        f.edit->setReadOnly(PENDINGFIND != 0);
        if (f.combo)
            f.combo->setEditText(f.binding->read());
        else
            f.edit->setText(f.binding->read());
        f.edit->setCursorPosition(0);
    }
    totalEntries_->setText(QString::number(TOTALENTRIES));
    showLetter();
}

void Orvanta::showLetter() {
    for (int n = 1; n <= 26; ++n)
        static_cast<QToolButton*>(controls_.value(Feq::A + n - 1))->setChecked(n == LETTER);
}

void Orvanta::refreshCombos() {
    for (const EntryField& f : fields_) {
        if (!f.combo)
            continue;
        QStringList items;
        if (f.binding->control == Feq::MOV_CATEGORY)
            for (long i = 1; i <= CATEGORYQUEUE.records(); ++i)
                items << CATEGORYQUEUE.at(i).CATEGORY.trimmed();
        else
            for (long i = 1; i <= ARTISTQUEUE.records(); ++i)
                items << ARTISTQUEUE.at(i).ARTIST.trimmed();
        const QString text = f.combo->currentText();
        f.combo->blockSignals(true);
        f.combo->clear();
        f.combo->addItems(items);
        f.combo->setEditText(text);
        f.combo->blockSignals(false);
    }
}

void Orvanta::refreshThumbnail() {
    IWIDTH = 60;
    IHEIGHT = 80;
    const DialogUnits& u = *units_;
    const QSize box = thumbnailRoom_;
    // Decoded no larger than shown, so a camera's photo of any size fits in memory.
    QImage picture = loadImage(photoFileOf(MOV.GRAPHICFILE.trimmed()), box * devicePixelRatioF());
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
            dispatch(Feq::ZEPHLIST, Event::AlertKey);
            post(key == Qt::Key_Insert ? Feq::ZEPHNEW : Feq::ZEPHDELETE, Event::Accepted);
            return true;
        }
    }
    const auto field = std::find_if(fields_.begin(), fields_.end(), [&](const EntryField& f) {
        return watched == f.edit || (f.combo && watched == f.combo);
    });
    if (field == fields_.end())
        return QMainWindow::eventFilter(watched, event);
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        isMenuShortcut(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    // Only the user's own move into a field starts editing: the focus a closing window
    // hands back is no entry.
    if (event->type() == QEvent::FocusIn && !quiet_ &&
        userMovedFocus(static_cast<QFocusEvent*>(event)->reason()))
        dispatch(field->binding->control, Event::Selected);
    return QMainWindow::eventFilter(watched, event);
}

void Orvanta::closeEvent(QCloseEvent* event) {
    if (!leaveShownItem()) {
        event->ignore();
        return;
    }
    if (onExit)
        onExit();
    event->accept();
}

void Orvanta::dispatch(int control, Event event) {
    switch (event) {
    case Event::Accepted:
        switch (control) {
        case Feq::FILENEW:
            if (leaveShownItem())
                newItemFile();
            return;
        case Feq::FILEOPEN:
            if (leaveShownItem())
                openItemFile();
            return;
        case Feq::FILESAVEAS:
            if (leaveShownItem())
                saveItemFileAs();
            return;
        case Feq::CONVERTTOCSV:
            if (leaveShownItem())
                TOCSV();
            return;
        case Feq::CONVERTFROMCSV:
            if (leaveShownItem())
                FROMCSV();
            return;
        case Feq::FILEEXIT:
            close();
            return;
        case Feq::GRAPHICVIEW:
            VIEWGRAPHIC();
            saveShownItem();
            return;
        case Feq::IMAGEBUTTON:
            VIEWGRAPHIC();
            return;
        case Feq::GRAPHICNEW:
        case Feq::ADDBUTTON:
            if (itemShown() && choosePhoto())
                saveShownItem();
            return;
        case Feq::COMMENT:
            if (itemShown()) {
                COMMENTWINDOW();
                saveShownItem();
            }
            return;
        case Feq::SONGSWINDOW:
            if (itemShown()) {
                SONGSWINDOW();
                saveShownItem();
            }
            return;
        case Feq::HELPHOMEPAGE:
            openProductPage();
            return;
        case Feq::HELPMAKERSITE:
            openMakerSite();
            return;
        case Feq::HELPABOUT:
            ABOUTZEPHIRA();
            return;
        case Feq::ZEPHNEW:
        case Feq::NEW:
            newItem(false);
            return;
        case Feq::ZEPHDUPLICATE:
        case Feq::DUPLICATE:
            newItem(true);
            return;
        case Feq::ZEPHDELETE:
        case Feq::DELETE:
            deleteItem();
            return;
        case Feq::ZEPHSAVE:
        case Feq::SAVE:
            saveItem();
            return;
        case Feq::ZEPHUNDO:
        case Feq::UNDO:
            undo();
            return;
        case Feq::ZEPHFIND:
        case Feq::FIND:
            if (leaveShownItem())
                find();
            return;
        case Feq::CUSTOMFIELDS:
            customNames();
            return;
        case Feq::LETTER:
            letterJump();
            return;
        case Feq::LISTBYSTARS:
            orderSwitched();
            return;
        case Feq::CUSTOMREPORT:
            if (!leaveShownItem())
                return;
            CUSTOMOPTIONS();
            if (!CANCELPRINT)
                OPENZEPHIRA();
            return;
        default:
            if (void (*procedure)() = printProcedure(control); procedure && leaveShownItem()) {
                procedure();
                OPENZEPHIRA();
            }
            return;
        }
    case Event::NewSelection:
        if (control == Feq::SHEET)
            tabChanged();
        else if (control == Feq::ZEPHLIST)
            rowChanged();
        return;
    case Event::Selected:
        if (control >= Feq::MOV_TITLE && control <= Feq::MOV_LENDDATE)
            startEditing();
        return;
    case Event::AlertKey:
        return;
    }
}

void Orvanta::openForScreen(QSize screen) {
    const DialogUnits& u = *units_;
    const bool roomy =
        screen.width() >= u.x(largeWidth) + 40 && screen.height() >= u.y(largeHeight) + 120;
    resize(u.x(roomy ? largeWidth : designWidth),
           u.y(roomy ? largeHeight : designHeight) + menuBar()->sizeHint().height());
    show();
    arrangeForWidth(u.unitsX(centralWidget()->width()));
}

bool Orvanta::startUp(QSize screenSize) {
    beep();
    loadFieldNames();
    ZEPHSPLASH();
    setWindowIcon(programIcon());
    openForScreen(screenSize.isValid()
                      ? screenSize
                      : QGuiApplication::primaryScreen()->availableGeometry().size());
    enableUndo(false);
    setReportMenuTexts();
    BUILDFIELDQUEUE();
    FIELDCOMMA();
    setFieldPrompts();
    selectTab(Feq::ALL);
    ZEPHIRAFILE = rememberedFile();
    bool madeNewFile = false;
    if (withoutTrailingBlanks(ZEPHIRAFILE).isEmpty()) {
        ZEPHIRAFILE = QStringLiteral("Example.trv");
        ZEPHIRA.close();
        ZEPHIRA.setName(ZEPHIRAFILE);
        ZEPHIRA.open();
        if (errorCode() != ErrorCode::None) {
            ZEPHIRAFILE = QStringLiteral("Newfile.trv");
            ZEPHIRA.setName(ZEPHIRAFILE);
            // A Newfile.trv left by an earlier run holds the user's items: open it, never
            // create it anew over them.
            ZEPHIRA.open();
            if (errorCode() == ErrorCode::None) {
                ZEPHIRA.close();
            } else {
                madeNewFile = createNewItemFile();
            }
        }
    }
    OPENZEPHIRA();
    giveFocus(Feq::NEW);
    update();
    if (madeNewFile)
        NEWFILEOPENED();
    return madeNewFile;
}

void ORVANTA() {
    Orvanta window;
    QEventLoop loop;
    window.onExit = [&loop] { loop.quit(); };
    window.startUp();
    loop.exec();
    ZEPHIRA.close();
}
