/*
 * Shows a report's captured pages in a modal window, as a grid of thumbnails or one page enlarged,
 * and tells the caller whether Print was chosen; the printing itself is left to the caller. Menus,
 * buttons, spin boxes and clicks change the shared state (current page, grid, zoom mode) and then
 * call changeDisplay(), which builds or removes controls to match, fills them and brings the menus
 * and boxes into line. A page number leads through the queue to a page name, and by that name to
 * the page in the report. The zoom mode is kept in the settings between uses.
 */
#include "reportpreview.h"

#include "boundedspinbox.h"
#include "pagepictures.h"
#include "previewdialogs.h"

#include "platform/modal.h"
#include "platform/report/reportengine.h"
#include "platform/settings.h"
#include "platform/ui/dialogunits.h"
#include "platform/ui/pageprinter.h"
#include "platform/ui/themedicon.h"
#include "platform/ui/windowbuilder.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace {
// The narrowest the preview is, in dialog units.
constexpr int leastWidth = 315;

// The desktop's font, smaller where the narrowest preview would not fit the screen.
QFont previewFont() {
    return windowFontToFit(QSize(leastWidth, 100), windowRoom());
}
// The zoom modes in the order of their menu items; exactly one is in force.
enum Zoom { NoZoom, PageWidth, Zoom50, Zoom75, Zoom100, Zoom200, Zoom300 };
// Indexed by Zoom, like the tables below, so they must keep its order. The first two entries are
// not used as ratios: No Zoom shows thumbnails, and Page Width computes its ratio from the window.
const std::array<double, 7> zoomRatio{0, 0, 0.5, 0.75, 1.0, 2.0, 3.0};
const std::array<const char*, 7> zoomStatus{"No Zoom",    "Zoom (Page Width)", "Zoom (50%)",
                                            "Zoom (75%)", "Zoom (100%)",       "Zoom (200%)",
                                            "Zoom (300%)"};
// These name the menu actions and are also what the settings file stores, so a changed name makes
// a kept zoom unknown.
const std::array<const char*, 7> zoomNames{"ZOOMNOZOOM", "ZOOMPAGEWIDTH", "ZOOM50", "ZOOM75",
                                           "ZOOM100",    "ZOOM200",       "ZOOM300"};
const std::array<const char*, 7> zoomItems{"No &Zoom",    "Page &Width",  "&50 Percent",
                                           "&75 Percent", "&100 Percent", "&200 Percent",
                                           "&300 Percent"};
// Where the check mark of each mode goes in the pop-up text (1-based).
const std::array<int, 7> popupMarks{1, 12, 24, 29, 34, 40, 46};

// Holds the report and the queue by reference; both must outlive the window, and the queue must be
// filled before it is built, because the page count is read once.
class PreviewWindow : public QDialog {
public:
    PreviewWindow(const Report& report, PrintPreviewQueue& queue, Zoom zoom);
    bool printChosen() const { return returnValue_; }
    Zoom zoom() const { return zoom_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QAction* menuItem(QMenu* menu, int feq, const char* name, const QString& text,
                      const QString& status = {});
    QToolButton* toolButton(QToolBar* bar, const char* name, const char* icon, const QString& tip);
    BoundedSpinBox* spinBox(QToolBar* bar, const char* name, const QString& prompt, int digits,
                            int maximum, const QString& status);
    const Page* pageAt(long number) const;
    std::vector<const Page*> gridFrom(long first) const;
    // Pixels to vertical dialog units, rounded down: where 8 units are 16 pixels, 100 pixels are
    // 50 units.
    int unitsY(int pixels) const { return pixels * 8 / du_.y(8); }

    void changeDisplay();
    void chooseZoom(Zoom zoom);
    void nextPage();
    void previousPage();
    void zoomPopup();
    void createThumbnails();
    void destroyThumbnails();
    void positionThumbnails();
    void fillThumbnails();
    void createZoomControl();
    void destroyZoomControl();
    void fillZoomControl();
    void syncControls();

    const Report& report_;
    PrintPreviewQueue& queue_;
    DialogUnits du_;
    // Null until the constructor reaches it, which changeDisplay() tests.
    QWidget* client_ = nullptr;
    QLabel* zone1_;
    QLabel* zone2_;
    QLabel* zone3_;
    QMenu* viewMenu_;
    QAction* next_;
    QAction* previous_;
    std::array<QAction*, 7> zoomActions_{};
    BoundedSpinBox* currentPageBox_;
    BoundedSpinBox* acrossBox_;
    BoundedSpinBox* downBox_;
    // boxes_ and thumbnails_ run in parallel: entry k is the frame and the picture of page
    // currentPage_ + k.
    std::vector<QFrame*> boxes_;
    std::vector<QLabel*> thumbnails_;
    QScrollArea* zoomControl_ = nullptr;
    QLabel* zoomImage_ = nullptr;
    PagePictures thumbnailPictures_;

    bool returnValue_ = false;
    long imageCount_;
    // The page's size at 100%, in dialog units, as is the ratio of height to width below. Such a
    // ratio may be compared only with others in dialog units, as a horizontal and a vertical unit
    // differ in pixels.
    long imageWidth_ = 1;
    long imageHeight_ = 1;
    double imageAspectRatio_ = 1;
    long currentPage_ = 1;
    long pagesAcross_ = 1;
    long pagesDown_ = 1;
    // The grid the present thumbnails were built for; 0 by 0 when there are none, which makes the
    // next change to No Zoom build them.
    long displayedPagesAcross_ = 0;
    long displayedPagesDown_ = 0;
    long thumbnailsPresent_ = 0;
    long processedPage_ = 0;
    Zoom zoom_ = NoZoom;
    double zoomModifier_ = 1;
};

PreviewWindow::PreviewWindow(const Report& report, PrintPreviewQueue& queue, Zoom zoom)
    : QDialog(QApplication::activeWindow()), report_(report), queue_(queue), du_(previewFont()),
      zoom_(zoom) {
    frameWindow(*this, QStringLiteral("Report Preview"));
    setSizeGripEnabled(true);
    setFont(previewFont());
    setMinimumWidth(du_.x(leastWidth));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FILEMENU"));
    connect(menuItem(file, PreviewFeq::PRINT, "PRINT", QStringLiteral("&Print"),
                     QStringLiteral("Print the report")),
            &QAction::triggered, this, [this] {
                returnValue_ = true;
                accept();
            });
    QAction* savePdf = file->addAction(QStringLiteral("&Save as PDF..."));
    savePdf->setObjectName(QStringLiteral("SAVEPDF"));
    savePdf->setStatusTip(QStringLiteral("Save all pages of the report as a PDF file"));
    connect(savePdf, &QAction::triggered, this, [this] {
        std::vector<const Page*> pages;
        for (long n = 1; n <= imageCount_; ++n)
            if (const Page* page = pageAt(n))
                pages.push_back(page);
        savePagesAsPdf(pages);
    });
    connect(menuItem(file, PreviewFeq::EXIT, "EXIT", QStringLiteral("E&xit"),
                     QStringLiteral("Exit without printing the report")),
            &QAction::triggered, this, &QDialog::reject);
    viewMenu_ = menus->addMenu(QStringLiteral("&View"));
    viewMenu_->setObjectName(QStringLiteral("VIEWMENU"));
    next_ = menuItem(viewMenu_, PreviewFeq::NEXT, "NEXT", QStringLiteral("&Next Page(s)"),
                     QStringLiteral("View the next page or pages of the report"));
    connect(next_, &QAction::triggered, this, [this] {
        nextPage();
        changeDisplay();
    });
    previous_ =
        menuItem(viewMenu_, PreviewFeq::PREVIOUS, "PREVIOUS", QStringLiteral("&Previous Page(s)"),
                 QStringLiteral("View the next page or pages of the report"));
    connect(previous_, &QAction::triggered, this, [this] {
        previousPage();
        changeDisplay();
    });
    connect(menuItem(viewMenu_, PreviewFeq::JUMP, "JUMP", QStringLiteral("&Jump to a page"),
                     QStringLiteral("Jump to a specific page of the report")),
            &QAction::triggered, this, [this] {
                currentPage_ = askJumpToPage(currentPage_, imageCount_);
                changeDisplay();
            });
    connect(menuItem(viewMenu_, PreviewFeq::CHANGEDISPLAY, "CHANGEDISPLAY",
                     QStringLiteral("&Change Display"),
                     QStringLiteral("Change the number of pages displayed")),
            &QAction::triggered, this, [this] {
                askPagesShown(pagesAcross_, pagesDown_);
                changeDisplay();
            });
    QMenu* zoomMenu = menus->addMenu(QStringLiteral("&Zoom"));
    zoomMenu->setObjectName(QStringLiteral("ZOOMMENU"));
    for (int z = NoZoom; z <= Zoom300; ++z) {
        // The mode is added to the first item's number, so the numbers of the zoom items must
        // follow one another in Zoom's order.
        zoomActions_[z] =
            menuItem(zoomMenu, PreviewFeq::ZOOMNOZOOM + z, zoomNames[z], zoomItems[z]);
        zoomActions_[z]->setCheckable(true);
        connect(zoomActions_[z], &QAction::triggered, this, [this, z] { chooseZoom(Zoom(z)); });
    }

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    layout->addWidget(bar);
    connect(toolButton(bar, "PRINTBUTTON", "document-print", QStringLiteral("Print this report")),
            &QToolButton::clicked, this, [this] {
                returnValue_ = true;
                accept();
            });
    connect(toolButton(bar, "EXITBUTTON", "window-close",
                       QStringLiteral("Exit without printing the report")),
            &QToolButton::clicked, this, &QDialog::reject);
    connect(
        toolButton(bar, "ZOOMBUTTON", "zoom-in", QStringLiteral("Zoom in on a page of the report")),
        &QToolButton::clicked, this, &PreviewWindow::zoomPopup);
    // Read before the page box is made, as it sets that box's maximum. With an empty queue the
    // maximum is still 1, so the box's range stays valid.
    imageCount_ = queue_.records();
    currentPageBox_ = spinBox(bar, "CURRENTPAGE", QStringLiteral("&Page:"), 4,
                              int(std::max(1L, imageCount_)), {});
    acrossBox_ = spinBox(bar, "PAGESACROSS", QStringLiteral("&Across:"), 2, 10,
                         QStringLiteral("Select the number of thumbnails in a row"));
    downBox_ = spinBox(bar, "PAGESDOWN", QStringLiteral("&Down:"), 2, 10,
                       QStringLiteral("Select the number of thumbnails in a column"));
    // Runs when the user changes the number; syncControls() blocks the signal when the program
    // sets it.
    connect(currentPageBox_, &QSpinBox::valueChanged, this, [this](int v) {
        currentPage_ = v;
        changeDisplay();
    });
    for (BoundedSpinBox* box : {acrossBox_, downBox_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            // One handler serves both boxes, so it reads both. Choosing a grid also leaves an
            // enlarged page, since a grid shows only in No Zoom.
            pagesAcross_ = acrossBox_->value();
            pagesDown_ = downBox_->value();
            zoom_ = NoZoom;
            changeDisplay();
        });

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    layout->addWidget(client_, 1);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    zone1_ = new QLabel(status);
    zone2_ = new QLabel(status);
    zone3_ = new QLabel(status);
    zone1_->setObjectName(QStringLiteral("zone1"));
    zone2_->setObjectName(QStringLiteral("zone2"));
    zone3_->setObjectName(QStringLiteral("zone3"));
    status->addWidget(zone1_, 1);
    status->addPermanentWidget(zone2_);
    status->addPermanentWidget(zone3_);
    zone2_->setMinimumWidth(du_.x(60));
    zone3_->setMinimumWidth(du_.x(60));
    layout->addWidget(status);

    for (auto [key, forward] : {std::pair{Qt::Key_PageUp, false}, {Qt::Key_PageDown, true}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The step is queued, so the display is rebuilt after the key's own handling is over.
        connect(shortcut, &QShortcut::activated, this, [this, forward] {
            QMetaObject::invokeMethod(
                this,
                [this, forward] {
                    forward ? nextPage() : previousPage();
                    changeDisplay();
                },
                Qt::QueuedConnection);
        });
    }

    // All pages are taken to have the first page's size, measured at the screen's
    // resolution so that 100 % is the paper's own size.
    if (const Page* first = pageAt(1)) {
        // Page sizes are in thousandths of an inch: a page 8.5" wide at 96 dots per inch is 8500 *
        // 96 / 1000 = 816 pixels, which then become dialog units. At least 1 is kept, as both
        // sizes are used as divisors or factors later.
        const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
        imageWidth_ = std::max(1, du_.unitsX(int(first->size.width() * dpi / 1000)));
        imageHeight_ = std::max(1, unitsY(int(first->size.height() * dpi / 1000)));
        imageAspectRatio_ = double(imageHeight_) / double(imageWidth_);
    }
    // With one page there is nothing to step through or lay out in a grid. fillThumbnails() leaves
    // Next and Previous alone in that case.
    if (imageCount_ <= 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{currentPageBox_, acrossBox_, downBox_})
            w->setEnabled(false);
        viewMenu_->setEnabled(false);
    } else {
        currentPageBox_->setStatusTip(QStringLiteral("Enter a page number from 1 to ") +
                                      QString::number(imageCount_));
    }
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Three quarters of the screen's width and nine tenths of its height, but not narrower than
    // the least width: 1920 by 1040 gives 1440 by 936.
    resize(std::max(du_.x(leastWidth), screenArea.width() * 3 / 4), screenArea.height() * 9 / 10);
    // The window is not visible yet, and Qt holds its resize event back until it is, so the first
    // display is built here.
    changeDisplay();
}

QAction* PreviewWindow::menuItem(QMenu* menu, int feq, const char* name, const QString& text,
                                 const QString& status) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setData(feq);
    action->setStatusTip(status);
    return action;
}

QToolButton* PreviewWindow::toolButton(QToolBar* bar, const char* name, const char* icon,
                                       const QString& tip) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setIcon(themedIcon(QString::fromLatin1(icon)));
    // The button shows an icon without text, so the tip also serves as its name for screen
    // readers.
    button->setAccessibleName(tip);
    button->setToolTip(tip);
    button->setFixedSize(du_.x(14), du_.y(14));
    bar->addWidget(button);
    return button;
}

BoundedSpinBox* PreviewWindow::spinBox(QToolBar* bar, const char* name, const QString& prompt,
                                       int digits, int maximum, const QString& status) {
    auto* label = new QLabel(prompt, bar);
    label->setContentsMargins(du_.x(4), 0, du_.x(2), 0);
    bar->addWidget(label);
    auto* box = new BoundedSpinBox(digits, 1, maximum, bar);
    box->setObjectName(name);
    box->setStatusTip(status);
    box->setFixedWidth(du_.x(digits > 2 ? 33 : 20) + du_.x(8));
    // Makes the prompt's underlined letter move the focus to the box.
    label->setBuddy(box);
    bar->addWidget(box);
    return box;
}

// Numbers start at 1. Null outside the queue, which callers rely on to leave cells past the last
// page empty.
const Page* PreviewWindow::pageAt(long number) const {
    if (number < 1 || number > queue_.records())
        return nullptr;
    return report_.pageNamed(queue_.at(number).PRINTPREVIEWIMAGE.text());
}

// The pages a grid starting at `first` would show; fewer than its cells when the report ends
// within it.
std::vector<const Page*> PreviewWindow::gridFrom(long first) const {
    std::vector<const Page*> pages;
    for (long n = first; n < first + thumbnailsPresent_; ++n)
        if (const Page* page = pageAt(n))
            pages.push_back(page);
    return pages;
}

bool PreviewWindow::event(QEvent* e) {
    // Qt sends the tips of menu items and controls up to the window. A QDialog has no handling of
    // its own for them, so they go into the left zone of the status bar; the empty tip that
    // follows when the pointer leaves clears it.
    if (e->type() == QEvent::StatusTip) {
        zone1_->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, e);
    // The clicked control is replaced by the redisplay, so that runs after the click.
    if (watched == zoomImage_) {
        QMetaObject::invokeMethod(
            this, [this] { chooseZoom(NoZoom); }, Qt::QueuedConnection);
        return true;
    }
    const auto it = std::find(thumbnails_.begin(), thumbnails_.end(), watched);
    if (it != thumbnails_.end()) {
        // The place in the grid is the distance from the current page: with page 5 first, a click
        // on the third thumbnail adds 2 and opens page 7. The number is passed on, not the
        // control, which the redisplay deletes.
        const long offset = long(it - thumbnails_.begin());
        QMetaObject::invokeMethod(
            this,
            [this, offset] {
                currentPage_ += offset;
                chooseZoom(PageWidth);
            },
            Qt::QueuedConnection);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void PreviewWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    changeDisplay();
}

// Also redraws when the mode is the one already in force.
void PreviewWindow::chooseZoom(Zoom zoom) {
    zoom_ = zoom;
    changeDisplay();
}

// Moves the current page without redrawing; callers follow with changeDisplay(). Thumbnails move
// by a whole grid, and only if a page is there to start it: 10 pages by fours go 1, 5, 9 and stay
// at 9, since 13 is past the end. An enlarged page moves by one.
void PreviewWindow::nextPage() {
    if (zoom_ == NoZoom) {
        if (currentPage_ + thumbnailsPresent_ <= imageCount_)
            currentPage_ += thumbnailsPresent_;
    } else if (currentPage_ != imageCount_) {
        ++currentPage_;
    }
}

void PreviewWindow::previousPage() {
    if (zoom_ == NoZoom) {
        // A step past the beginning stops at page 1: from page 3 with four thumbnails, -1 becomes
        // 1.
        currentPage_ -= thumbnailsPresent_;
        if (currentPage_ <= 0)
            currentPage_ = 1;
    } else if (currentPage_ != 1) {
        --currentPage_;
    }
}

void PreviewWindow::zoomPopup() {
    QString popupText = QStringLiteral("-No Zoom|-|-Page Width|-50%|-75%|-100%|-200%|-300%");
    // Turns the minus before the current mode into a plus, which the loop below reads as the check
    // mark. For 75% the mark is 29, and the 29th character is the minus of "-75%". A change to the
    // text needs new marks.
    popupText[popupMarks[zoom_] - 1] = QLatin1Char('+');
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("zoomPopup"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Separators are not counted, so the number of an entry is its Zoom value.
    int item = 0;
    for (const QString& entry : popupText.split(QLatin1Char('|'))) {
        if (entry == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.mid(1));
        action->setCheckable(true);
        action->setChecked(entry.startsWith(QLatin1Char('+')));
        connect(action, &QAction::triggered, this, [this, z = Zoom(item)] { chooseZoom(z); });
        ++item;
    }
    // popup() returns at once, so the menu is on the heap and deletes itself when it closes.
    menu->popup(QCursor::pos());
}

// Brings the window into line with zoom_, the grid and the current page; handlers call it after
// changing any of them. Thumbnails and the enlarged page exclude each other, so the controls of
// the one are deleted before the other is filled. Because it deletes controls, it must not run
// inside a mouse event of one of them.
void PreviewWindow::changeDisplay() {
    if (!client_)
        return;
    if (zoom_ == NoZoom) {
        destroyZoomControl();
        // The thumbnails are built anew only for a different grid; paging and resizing reuse them.
        if (displayedPagesDown_ != pagesDown_ || displayedPagesAcross_ != pagesAcross_) {
            destroyThumbnails();
            createThumbnails();
            displayedPagesAcross_ = pagesAcross_;
            displayedPagesDown_ = pagesDown_;
        }
        // Placed before they are filled, because the pictures are drawn at the width set here.
        positionThumbnails();
        fillThumbnails();
        zone3_->setText(QString::fromLatin1(zoomStatus[NoZoom]));
    } else {
        destroyThumbnails();
        if (!zoomControl_)
            createZoomControl();
        fillZoomControl();
        displayedPagesAcross_ = displayedPagesDown_ = 0;
    }
    syncControls();
}

void PreviewWindow::syncControls() {
    for (int z = NoZoom; z <= Zoom300; ++z)
        zoomActions_[z]->setChecked(z == zoom_);
    // Without the blockers setValue() would start the boxes' handlers, which call changeDisplay()
    // again, and a change of the grid boxes would throw an enlarged page back to No Zoom.
    const QSignalBlocker a(currentPageBox_), b(acrossBox_), c(downBox_);
    currentPageBox_->setValue(int(currentPage_));
    acrossBox_->setValue(int(pagesAcross_));
    downBox_->setValue(int(pagesDown_));
}

// Expects the old thumbnails to be gone, as it appends. The new ones stay hidden until
// fillThumbnails() finds a page for them.
void PreviewWindow::createThumbnails() {
    const long required = pagesAcross_ * pagesDown_;
    for (long k = 0; k < required; ++k) {
        auto* box = new QFrame(client_);
        box->setObjectName(QStringLiteral("box%1").arg(PreviewFeq::FIRSTBOX + k));
        box->setFrameShape(QFrame::Box);
        box->setStyleSheet(
            QStringLiteral("QFrame { background: white; border: 1px solid black; }"));
        box->hide();
        // Made after its box and with the same parent, so it lies on top of it.
        auto* image = new QLabel(client_);
        image->setObjectName(QStringLiteral("thumbnail%1").arg(PreviewFeq::FIRSTTHUMBNAIL + k));
        image->setScaledContents(true);
        image->setCursor(Qt::CrossCursor);
        image->installEventFilter(this);
        image->hide();
        boxes_.push_back(box);
        thumbnails_.push_back(image);
    }
    thumbnailsPresent_ = required;
}

void PreviewWindow::destroyThumbnails() {
    for (QFrame* box : boxes_)
        delete box;
    for (QLabel* image : thumbnails_)
        delete image;
    boxes_.clear();
    thumbnails_.clear();
    thumbnailsPresent_ = 0;
}

void PreviewWindow::positionThumbnails() {
    // The units not given to pages: 1 at either edge and 3 between neighbours. Three across make 1
    // + 3 + 3 + 1 = 8, which is 3 * 3 - 1.
    const long totalXSeparation = 3 * pagesAcross_ - 1;
    const long totalYSeparation = 3 * pagesDown_ - 1;
    // The client area lies below the tool bar, so its 18 units are not taken off again.
    const long windowWidth = du_.unitsX(client_->width());
    const long windowHeight = unitsY(client_->height());
    long thumbnailWidth = std::max(1L, (windowWidth - totalXSeparation) / pagesAcross_);
    long thumbnailHeight = std::max(1L, (windowHeight - totalYSeparation) / pagesDown_);
    const double thumbnailAspectRatio = double(thumbnailHeight) / double(thumbnailWidth);
    // The cell is shrunk to the page's shape. A page ratio of 1.3 in a cell of 100 by 90 units
    // (ratio 0.9) is limited by the height, so the width becomes 90 / 1.3 = 69; otherwise the
    // width stays and the height shrinks.
    if (imageAspectRatio_ > thumbnailAspectRatio)
        thumbnailWidth = long(double(thumbnailHeight) / imageAspectRatio_);
    else
        thumbnailHeight = long(double(thumbnailWidth) * imageAspectRatio_);
    long x = 1, y = 1;
    std::size_t k = 0;
    for (long row = 0; row < pagesDown_; ++row) {
        for (long column = 0; column < pagesAcross_ && k < thumbnails_.size(); ++column, ++k) {
            const QRect cell = du_.rect(int(x), int(y), int(thumbnailWidth), int(thumbnailHeight));
            boxes_[k]->setGeometry(cell);
            // One pixel smaller on each side, so the box's border stays visible around the
            // picture.
            thumbnails_[k]->setGeometry(cell.adjusted(1, 1, -1, -1));
            x += thumbnailWidth + 3;
        }
        x = 1;
        y += thumbnailHeight + 3;
    }
}

void PreviewWindow::fillThumbnails() {
    // The thumbnails share one size, so the first one's width serves for the whole grid.
    const int width = thumbnails_.empty() ? 1 : std::max(1, thumbnails_.front()->width());
    const qreal ratio = devicePixelRatioF();
    // The grids that Next and Previous lead to are drawn ahead, after the one shown.
    std::vector<const Page*> pages = gridFrom(currentPage_);
    // On page 5 with four thumbnails, pages 5 to 8 come first in the list, then 9 to 12, then 1 to
    // 4.
    for (long first :
         {currentPage_ + thumbnailsPresent_, std::max(1L, currentPage_ - thumbnailsPresent_)}) {
        const std::vector<const Page*> more = gridFrom(first);
        pages.insert(pages.end(), more.begin(), more.end());
    }
    // Given the same width and pixel ratio as the picture() calls below, so that what is prepared
    // is what they ask for.
    thumbnailPictures_.prepare(pages, width, ratio);
    for (long k = 0; k < thumbnailsPresent_; ++k) {
        processedPage_ = currentPage_ + k;
        const Page* page = pageAt(processedPage_);
        // A cell past the last page. It is hidden, not deleted, and shown again when paging back
        // gives it a page.
        if (!page) {
            boxes_[k]->hide();
            thumbnails_[k]->hide();
            continue;
        }
        thumbnails_[k]->setAccessibleName(QStringLiteral("Page %1").arg(processedPage_));
        thumbnails_[k]->setPixmap(
            QPixmap::fromImage(thumbnailPictures_.picture(*page, width, ratio)));
        boxes_[k]->show();
        thumbnails_[k]->show();
    }
    if (imageCount_ > 1) {
        previous_->setEnabled(currentPage_ != 1);
        // The same test as in nextPage(), so the item is enabled exactly when a step would move.
        next_->setEnabled(currentPage_ + thumbnailsPresent_ <= imageCount_);
    }
    QString text;
    if (thumbnailsPresent_ < 2) {
        text = QStringLiteral("Page %1 of %2").arg(currentPage_).arg(imageCount_);
    } else {
        // The last page shown is cut to the report's end: page 9 of 10 with four thumbnails gives
        // "Pages 9-10 of 10", and starting at page 10 gives "Page 10 of 10".
        processedPage_ = std::min(currentPage_ + thumbnailsPresent_ - 1, imageCount_);
        text = currentPage_ == imageCount_
                   ? QStringLiteral("Page %1 of %2").arg(currentPage_).arg(imageCount_)
                   : QStringLiteral("Pages %1-%2 of %3")
                         .arg(currentPage_)
                         .arg(processedPage_)
                         .arg(imageCount_);
    }
    zone2_->setText(text);
}

void PreviewWindow::createZoomControl() {
    zoomControl_ = new QScrollArea(client_);
    zoomControl_->setObjectName(QStringLiteral("zoomControl"));
    zoomControl_->setBackgroundRole(QPalette::Base);
    zoomControl_->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    // Kept on, so the viewport's width, which Page Width is computed from, does not change with
    // the height of the page.
    zoomControl_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    zoomImage_ = new QLabel;
    zoomImage_->setObjectName(QStringLiteral("zoomImage"));
    zoomImage_->setScaledContents(true);
    zoomImage_->setCursor(Qt::CrossCursor);
    zoomImage_->installEventFilter(this);
    // The scroll area takes ownership of the label, so deleting the area deletes both.
    zoomControl_->setWidget(zoomImage_);
    zoomControl_->setGeometry(client_->rect());
    zoomControl_->show();
}

// Does nothing when no page is enlarged, since deleting a null pointer is allowed. Both pointers
// are cleared, as the label goes with its area.
void PreviewWindow::destroyZoomControl() {
    delete zoomControl_;
    zoomControl_ = nullptr;
    zoomImage_ = nullptr;
}

void PreviewWindow::fillZoomControl() {
    // The area is not in a layout, so it is fitted to the client here, before its viewport is
    // measured.
    zoomControl_->setGeometry(client_->rect());
    if (zoom_ == PageWidth) {
        // A viewport of 400 units and a page of 200 give a factor of 2. The page then fits the
        // width by its own size, so the horizontal bar is turned off.
        zoomModifier_ = double(du_.unitsX(zoomControl_->viewport()->width())) / double(imageWidth_);
        zoomControl_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        zoomModifier_ = zoomRatio[zoom_];
        zoomControl_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    zone3_->setText(QString::fromLatin1(zoomStatus[zoom_]));
    // Back from dialog units to pixels; at a factor of 1 this is the paper's size at the screen's
    // resolution.
    const QSize size(du_.x(int(double(imageWidth_) * zoomModifier_)),
                     du_.y(int(double(imageHeight_) * zoomModifier_)));
    zoomImage_->setAccessibleName(QStringLiteral("Page %1").arg(currentPage_));
    if (const Page* page = pageAt(currentPage_))
        zoomImage_->setPixmap(
            QPixmap::fromImage(screenPicture(*page, size.width(), devicePixelRatioF())));
    zoomImage_->setFixedSize(size);
    zone2_->setText(QStringLiteral("Page %1 of %2").arg(currentPage_).arg(imageCount_));
}
} // namespace

namespace {
const QString zoomSection = QStringLiteral("Preview");
const QString zoomKey = QStringLiteral("Zoom");

// A missing or unknown name gives No Zoom.
Zoom keptZoom(const QString& settingsFile) {
    const QString kept = Settings::get(settingsFile, zoomSection, zoomKey);
    for (int z = NoZoom; z <= Zoom300; ++z)
        if (kept == QLatin1String(zoomNames[z]))
            return Zoom(z);
    return NoZoom;
}
} // namespace

// Blocks until the window closes. True only when it was closed by Print; Exit and the Escape key
// give false.
bool previewReport(const Report& report, PrintPreviewQueue& pages, const QString& settingsFile) {
    const Zoom kept = keptZoom(settingsFile);
    PreviewWindow window(report, pages, kept);
    Modal::run(&window);
    // Written only when changed: a run that never shows the window writes nothing.
    if (window.zoom() != kept)
        Settings::put(settingsFile, zoomSection, zoomKey, QLatin1String(zoomNames[window.zoom()]));
    return window.printChosen();
}
