#pragma once

#include "browselists.h"
#include "browsemodel.h"
#include "browsequeues.h"
#include "controls.h"
#include "entryfields.h"
#include "filecommands.h"
#include "findimage.h"
#include "getfindstring.h"
#include "infowin/help.h"
#include "itemeditor.h"
#include "platform/openfileserver.h"
#include "purgebehind.h"
#include "reports/reportchoices.h"
#include "storage/backupgenerations.h"
#include "storage/documents.h"
#include "storage/fieldnames.h"
#include "storage/inventory.h"
#include "storage/itemworth.h"
#include "thumbnailkey.h"
#include "usedvalues.h"
#include "viewercopies.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QCheckBox;
class QLabel;
class QLineEdit;
class BrowseList;
class QTabBar;
class QComboBox;
class QKeyEvent;
class QDragEnterEvent;
class QDropEvent;
class DialogUnits;
struct PhotoItemPlace;

// The tool buttons in the window's order, and each one's caption.
const std::vector<int>& toolButtonControls();
int toolButtonCaption(int control);

// The main window and its procedure: it owns the item file's lists, and each of its menu
// items and buttons is served by a handler of its own.
class Orvanta : public QMainWindow {
    Q_OBJECT
public:
    explicit Orvanta(QString settingsFile);
    ~Orvanta() override;

    // Start-up up to the first event, the window sized for the screen's room (the primary
    // screen's unless given); returns whether a new item file was made.
    bool startUp(QSize screenSize = {});

    // Controls by number, for the program's own use and for tests.
    QWidget* control(int number) const { return controls_.value(number); }
    QAction* menuItem(int number) const { return menuItems_.value(number); }
    BrowseList* list() const { return list_; }
    QTabBar* sheet() const { return sheet_; }
    bool controlEnabled(int number) const;
    QString tabText(int control) const;
    int tabCount() const;
    // The selected row of the browse list, 1-based; 0 when none.
    int selectedRow() const;
    // Whether the large layout is in force.
    bool largeLayout() const { return largeLayout_; }
    // Lays the controls out for a window of the given width in dialog units.
    void arrangeForWidth(int widthUnits);

    // Whether the check of the open file's pages behind the lists, or the removal of deleted
    // versions that waits for its verdict and then runs behind the window, is still to end.
    bool pageCheckWatched() const;
    // The editing of the shown item.
    ItemEditor& editor() { return editor_; }
    // The inventory in use.
    Inventory& inventory() { return inventory_; }
    // The shown item as the fields edit it, and as it was last read.
    ItemRecord& shownItem() { return shownItem_; }
    const ItemRecord& shownAsRead() const { return shownAsRead_; }
    // What the window shows, for tests: the items of the file, the shown item's place in
    // it, the text of the last find and whether its tab is shown.
    long totalItems() const { return totalItems_; }
    const Queue<BrowseEntry>& allItems() const { return lists_.allItems; }
    std::int64_t shownPosition() const { return shownPosition_; }
    const FixedText<30>& findText() const { return findChoices_.text; }
    bool findTabShown() const { return findTab_ != 0; }
    // The items chosen in the list, in its order: their places in the file and their
    // created stamps (read from the file; those it could not read are left out, the error
    // state told so).
    std::vector<std::int64_t> chosenPositions() const;
    std::vector<ItemIdentity> chosenItems() const;
    // The line under the list: how many items are chosen and their value; empty for one.
    QString chosenLineText() const;
    // Runs at Exit and at the window's close box.
    void setOnExit(std::function<void()> hook) { onExit_ = std::move(hook); }
    // Runs on the thread that reads the lists behind the window, before it reads.
    void setBeforeListsRead(std::function<void()> hook) {
        lists_.beforeReadBehindWindow = std::move(hook);
    }

    // What the reports' windows chose last, offered again the next time.
    const ReportChoices& reportChoices() const { return reportChoices_; }
    const AmountsAndDates& written() const { return reportChoices_.written; }
    // The user's names of the fields, read at start-up.
    const FieldNames& fieldNames() const { return fieldNames_; }

signals:
    // The check of the open file's pages behind the lists has ended and its verdict is shown.
    void pageCheckEnded();

private:
    // The window's state.
    FixedText<40> title_ = QStringLiteral("'Quillon's Trovella Manager'");
    // The shown tab's text and control, the letter the list last jumped to, the items
    // listed, and the find's tab (0 when none is shown).
    FixedText<80> shownTabText_;
    int shownTab_ = Feq::ALL;
    long letter_ = 0;
    long totalItems_ = 0;
    int findTab_ = 0;
    // The find window's choices, offered again at the next find.
    FindChoices findChoices_;

    // The item the fields show and edit; the inventory's file reads into it and writes from it.
    ItemRecord shownItem_;
    // The shown item exactly as it was last read, before any edit.
    ItemRecord shownAsRead_;
    // The inventory in use, built before what reads and writes it.
    Inventory inventory_{shownItem_};
    // Built before the editor, which keeps them up.
    BrowseLists lists_{*this, inventory_};

    // The shown item's place in the file, and its sort text and kind.
    std::int64_t shownPosition_ = 0;
    FixedText<100> shownSortKey_;
    std::uint8_t shownKeyType_ = 0;

public:
    // Routines of the load and the browse lists.
    void openInventory();
    // Loads the file the inventory now names in place of the one before, whose undo entries
    // and backups stay with it.
    void openAnotherFile();
    // Whether an item file is open, and which load of a file is in use.
    bool fileOpen() const { return fileOpen_; }
    int fileGeneration() const { return fileGeneration_; }
    void enableNewAndDuplicate(bool on);
    // What the browse lists ask of the window: the shown tab and its text, whether it is
    // the find's, the list's model and its tabs; a change the program makes itself runs
    // quietly, the selection's handlers left out.
    int shownTab() const { return shownTab_; }
    const FixedText<80>& shownTabText() const { return shownTabText_; }
    bool findTabSelected() const { return findTab_ != 0 && shownTab_ == findTab_; }
    BrowseModel& model() { return *model_; }
    void quietly(const std::function<void()>& change);
    // A category's tab joins at the index; a find tab stays last, one number further on.
    void insertCategoryTab(int index);
    void removeCategoryTab(int index);
    void setTabLabel(int index, const QString& text);
    void selectTab(int control);
    // Selects the ALL tab and shows its list once the event at hand is done.
    void turnToAllTabLater();
    void refreshCombos();
    bool showFirstScreenful();
    void purgeRemovedVersions();
    void showSelectionAndPhoto();
    // The selected row's item in the fields, without its thumbnail; false when none is.
    bool showSelection();
    void selectCurrentEntry();
    void placeLargeLayout();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool isMenuShortcut(const QKeyEvent& key) const;

private:
    friend class ItemEditor;
    struct EntryField {
        const FieldBinding* binding;
        QLabel* prompt;
        QLineEdit* edit; // the combo box's own line edit for the combo fields
        QComboBox* combo;
    };
    void buildMenus();
    void fillRecentFiles(QMenu& menu);
    void buildControls();
    void buildEntryFields();
    // The field offers the texts already in use as the user types, when it is one to.
    void offerUsedValues(const EntryField& field);
    void setReadingTabOrder();
    void connectCommands();
    void addMenuItem(QMenu* menu, int number, const QString& text, const QKeySequence& key = {});
    void enable(int number, bool on);
    void enableUndo(bool on);
    void enableSave(bool on);
    void redraw();
    void refreshThumbnail();
    void showItemNumber();
    void storeField(const EntryField& field, const QString& text);
    QString tabLabel(int index) const;
    void selectRow(int row);
    void giveFocus(int control);
    void showActiveList();
    void setCaption();
    void readSelectedEntry();
    void purgeEnded(const Result& ended);
    bool mayPurge() const;
    void offerToKeepPhotos();
    void showLoadedLists();
    void showNoFile();
    void showDamagedFile();
    void setFileOpen(bool open);
    // Asked by a second start on the file open here.
    void bringForward();
    void watchPageCheck();
    void lookAtPageCheck();
    void destroyCategoryTabs();
    void showLetter();
    void placeDesignLayout();
    void placeCaptions(int y);
    void setThumbnailRoom();
    void fitFontTo(QSize screen);
    void openForScreen(QSize screen);
    void setFieldPrompts();
    void setSortCaption(const QString& caption);
    void setReportMenuTexts();
    void giveMenusMnemonics();
    void keepAsLastReport(int control);

    // Handlers of the menu items, buttons, tabs and list.
    void tabChanged();
    void orderSwitched();
    void letterJump();
    void rowChanged();
    // Tells under the window what a command did; the undo key says how to undo it.
    void tellDone(const QString& text);
    QString undoKey() const;
    void find();
    void markFoundText();
    void customNames();
    void amountsAndDates();
    bool ownIdentity();
    void documents();
    void addPhotoToDocuments();
    // Items from photos: chosen, or dropped on the list; one item a photo.
    void chooseItemPhotos();
    void addItemsFromPhotos(const QStringList& paths);
    QString addPhotoItem(const QString& path, const PhotoItemPlace& place);
    void nextPhotoItem();
    bool undoDocumentRemoval(const UndoEntry& entry);
    void worthAndStatus();
    bool undoWorthChange(const UndoEntry& entry);
    void showItemsGone(bool shown);
    // Keeps the row a worth change replaced, for its undo.
    void keepWorthForUndo(const WorthRow& before);
    // Steps through a room's items, marking those seen today.
    void checkRoom();
    // The loss claim of the chosen item or a room, printed and saved as a spreadsheet.
    void lossClaim();
    // Loads the file again after an item came or went from the lists, the shown item kept
    // shown while it is listed.
    void reloadKeepingShownItem();
    // Selects the row of the record at this place in the active list; false when it lists none.
    bool selectPointer(std::int64_t position);
    void goToItemNumber();
    void showChosenLine();
    // Chooses the rows of the positions, the shown item's row staying the current one.
    void chooseRowsOf(const std::vector<std::int64_t>& positions);
    void changeChosenItems();

    std::function<void()> onExit_;
    ItemEditor editor_{*this, lists_, inventory_};
    FileCommands files_{*this, inventory_};
    QHash<int, QWidget*> controls_;
    QHash<int, QAction*> menuItems_;
    // The state the program gave each control; those that act on items are also off
    // while no item file is open.
    QHash<int, bool> wantEnabled_;
    bool fileOpen_ = true;
    // The file remembered before the one in use, remembered again if that one is damaged.
    QString rememberedBefore_;
    std::vector<EntryField> fields_;
    QTabBar* sheet_ = nullptr;
    QWidget* sheetFrame_ = nullptr;
    BrowseList* list_ = nullptr;
    BrowseModel* model_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* itemNumber_ = nullptr; // in the status bar
    QCheckBox* listByStars_ = nullptr;
    QLabel* totalEntries_ = nullptr;
    QLabel* chosenLine_ = nullptr;
    std::unique_ptr<DialogUnits> units_;
    bool quiet_ = false; // set while the program itself changes selections
    bool largeLayout_ = false;
    // Their removal under way, gone before the file it works on.
    std::unique_ptr<PurgeBehind> purge_;
    QSize thumbnailRoom_;
    ThumbnailKey thumbnailShown_;
    int fileGeneration_ = 0;
    // The records as the finds of ASCII texts search them, kept while the file is unchanged.
    FindImage findImage_;
    // The texts already in use that the brand, store, location, heir and condition offer.
    UsedValues usedValues_{{ItemField::Brand, ItemField::Store, ItemField::Location,
                            ItemField::Heir, ItemField::Condition}};
    // Documents removed in this run, kept for their undo.
    std::vector<Document> removedDocuments_;
    // The worth and status each change replaced in this run, by number, kept for its undo.
    std::vector<std::pair<std::int64_t, WorthRow>> replacedWorth_;
    std::int64_t worthChanges_ = 0;
    // The copies of documents given to the desktop's viewer, removed with the window.
    ViewerCopies viewerCopies_;
    // The manual the Help menu opens, one window of it at a time.
    Manual manual_;
    QTimer* pageCheckWatch_ = nullptr;
    // The upgrade of the file in use was told; a reload of it tells it no more.
    bool upgradeTold_ = false;
    // Keeping the photos its items name was offered for the file in use; a reload of it
    // offers it no more.
    bool photosOffered_ = false;
    // The settings file the window keeps its names, offsets and remembered file in.
    const QString settingsFile_;
    ReportChoices reportChoices_;
    FieldNames fieldNames_;
    // Answers a second start on the file open here.
    OpenFileServer openFileServer_;
};

// The program's main procedure: start-up on the given item file (else the one remembered),
// the event loop until Exit, shut-down.
void runMainWindow(const QString& settingsFile, const QString& givenFile);
