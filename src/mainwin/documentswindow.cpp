/*
 * Shows the documents kept with one item in a modal window, where they can be added, opened,
 * removed, dated, noted and given a kind. Changes go to the store at once, one by one; the window
 * has no OK that gathers them. After a change that succeeds, and after any failure told by done(),
 * reload() reads the list from the store again and fills the rows and fields from it. quiet_ keeps
 * that filling from being taken for the user's own edits. The removed documents are collected for
 * the caller, which gets them when the window closes.
 */
#include "documentswindow.h"

#include "entryfields.h"
#include "infowin/webpages.h"
#include "platform/modal.h"
#include "platform/stdtime.h"
#include "platform/ui/imageloader.h"
#include "platform/ui/namedcombobox.h"
#include "platform/ui/themedicon.h"
#include "platform/ui/windowbuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
constexpr int thumbnailPixels = 48;
// A short note: a line of the window.
constexpr int noteWidth = 200;

const QString caption = QStringLiteral("Documents");
const QString addTitle = QStringLiteral("Add Documents");

enum Column { NameColumn, KindColumn, DateColumn, NoteColumn };

// The rows of list_, documents_ and problems_ run in step: row n shows documents_[n], whose
// problem is problems_[n]. Only reload() fills them, and code that adds, sorts or drops rows
// elsewhere would break the match. The viewer copies and the written formats are held by reference
// and must outlive the window.
class DocumentsWindow : public QDialog {
public:
    DocumentsWindow(const Documents& store, const ItemRecord& item, ViewerCopies& viewerCopies,
                    const AmountsAndDates& written);
    // In the order of removal. It is read by runDocumentsWindow after the window has closed.
    std::vector<Document> removed;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void reload();
    // Shows the documents anew, the given one selected.
    void reload(std::int64_t current);
    void showState();
    void selectionChanged();
    // Null when no row is selected. The pointer leads into documents_, so it must not be used
    // after a reload(), which also happens inside done() when that returns false.
    const Document* selected() const;
    void chooseFiles();
    void addFiles(const QStringList& paths);
    void openSelected();
    void removeSelected();
    void markMainPhoto();
    bool done(const QString& failure);
    void storeChange(const std::function<void(Document&)>& change);
    void storeDate();

    Documents store_;
    ViewerCopies& viewerCopies_;
    const AmountsAndDates& written_;
    const ItemIdentity item_;
    std::vector<Document> documents_;
    // Why each document cannot be shown; empty when it is whole.
    QStringList problems_;
    // Set by reload() when the list could not be read, and shown by showState() ahead of the
    // problems of single documents.
    QString listFailure_;
    QTreeWidget* list_ = nullptr;
    QPlainTextEdit* state_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* note_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* main_ = nullptr;
    // True while code fills the list or sets the kind, whose signals would otherwise store a
    // change or refresh the fields from a half-built list.
    bool quiet_ = false;
};

DocumentsWindow::DocumentsWindow(const Documents& store, const ItemRecord& item,
                                 ViewerCopies& viewerCopies, const AmountsAndDates& written)
    : store_(store), viewerCopies_(viewerCopies), written_(written), item_(identityOf(item)) {
    WindowBuilder build(*this, caption, 380, 232);
    build.text(QStringLiteral("titleKey"), item.title.trimmed(), 6, 5, {build.boldFont(), {}});
    list_ = build.place(new QTreeWidget, QStringLiteral("documents"), 6, 18, 290, 118);
    list_->setHeaderLabels({QStringLiteral("Document"), QStringLiteral("Kind"),
                            QStringLiteral("Date"), QStringLiteral("Note")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setIconSize(QSize(thumbnailPixels, thumbnailPixels));
    list_->setAccessibleName(caption);
    list_->header()->setStretchLastSection(true);
    const DialogUnits& u = build.units();
    list_->setColumnWidth(NameColumn, u.x(110));
    list_->setColumnWidth(KindColumn, u.x(50));
    list_->setColumnWidth(DateColumn, u.x(45));
    // Scrolls rather than cuts what it tells of many damaged documents.
    state_ = build.place(new QPlainTextEdit, QStringLiteral("state"), 6, 140, 290, 36);
    state_->setReadOnly(true);
    state_->setFrameShape(QFrame::NoFrame);
    state_->setFocusPolicy(Qt::NoFocus);
    state_->viewport()->setAutoFillBackground(false);

    build.text(QStringLiteral("kindPrompt"), QStringLiteral("&Kind:"), 6, 182);
    kind_ = build.place(new NamedComboBox, QStringLiteral("kind"), 30, 180, 70, 12);
    // Filled in the order of documentKinds(), so an index in the box is also an index into that
    // list. Storing a kind and showing one both rely on this.
    for (DocumentKind kind : documentKinds())
        kind_->addItem(documentKindText(kind));
    build.text(QStringLiteral("datePrompt"), QStringLiteral("D&ate:"), 110, 182);
    date_ = build.place(new QLineEdit, QStringLiteral("date"), 134, 180, 52, 12);
    build.text(QStringLiteral("notePrompt"), QStringLiteral("&Note:"), 6, 198);
    note_ = build.place(new QLineEdit, QStringLiteral("note"), 30, 196, 266, 12);
    note_->setMaxLength(noteWidth);
    for (auto [prompt, field] : {std::pair{"kindPrompt", static_cast<QWidget*>(kind_)},
                                 std::pair{"datePrompt", static_cast<QWidget*>(date_)},
                                 std::pair{"notePrompt", static_cast<QWidget*>(note_)}}) {
        // Finds the labels by the names given them above, so each must be built before this loop.
        // The accessible name is the prompt without its mnemonic and colon: "&Kind:" becomes
        // "Kind".
        auto* label = findChild<QLabel*>(QString::fromLatin1(prompt));
        label->setBuddy(field);
        field->setAccessibleName(label->text().remove(QLatin1Char('&')).chopped(1));
    }

    auto* add =
        build.button(QStringLiteral("add"), QStringLiteral("A&dd..."), 304, 18, 70, 14, false);
    open_ = build.button(QStringLiteral("open"), QStringLiteral("&Open"), 304, 36, 70, 14, false);
    main_ = build.button(QStringLiteral("mainPhoto"), QStringLiteral("&Main Photo"), 304, 54, 70,
                         14, false);
    remove_ =
        build.button(QStringLiteral("remove"), QStringLiteral("&Remove"), 304, 72, 70, 14, false);
    build.button(QStringLiteral("close"), QStringLiteral("Close"), 304, 212, 70, 14)
        ->setDefault(true);
    open_->setToolTip(QStringLiteral("Open the document in the desktop's viewer"));
    main_->setToolTip(QStringLiteral("Show this photo for the item in the main window"));
    remove_->setToolTip(QStringLiteral("Remove the document from the item (Undo brings it back)"));

    connect(add, &QPushButton::clicked, this, [this] { chooseFiles(); });
    connect(open_, &QPushButton::clicked, this, [this] { openSelected(); });
    connect(main_, &QPushButton::clicked, this, [this] { markMainPhoto(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { selectionChanged(); });
    connect(list_, &QTreeWidget::itemActivated, this, [this] { openSelected(); });
    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int kind) {
        // The index is -1 when no document is selected, which is no kind to store.
        if (!quiet_ && kind >= 0)
            storeChange([kind](Document& d) { d.kind = documentKinds()[std::size_t(kind)]; });
    });
    // Date and note are stored when the field is left or Enter is pressed, not at each key. That
    // also happens when nothing was typed; storeChange() then finds the document equal and writes
    // nothing.
    connect(date_, &QLineEdit::editingFinished, this, [this] { storeDate(); });
    connect(note_, &QLineEdit::editingFinished, this,
            [this] { storeChange([this](Document& d) { d.note = note_->text(); }); });
    setAcceptDrops(true);
    // Comes after the widgets and connections are in place, since it fills the list, the fields
    // and the state text.
    reload();
    list_->setFocus();
}

void DocumentsWindow::reload() {
    // The id is taken as a value before the other reload clears documents_, which selected()
    // points into. 0 stands for no selection.
    reload(selected() ? selected()->id : 0);
}

void DocumentsWindow::reload(std::int64_t current) {
    documents_.clear();
    problems_.clear();
    listFailure_ = store_.list(item_, documents_);
    // Clearing the list and setting the current row both emit currentItemChanged.
    // selectionChanged() ignores these and is called once below, when the rows, documents and
    // problems match again.
    quiet_ = true;
    list_->clear();
    for (const Document& d : documents_) {
        QString path;
        // One entry is added for each document, empty or not, to keep problems_ in step with the
        // rows. path is used further down only when there is no problem.
        problems_.push_back(store_.verifiedPath(d, path));
        auto* row = new QTreeWidgetItem(list_);
        QString name = d.fileName;
        if (d.mainPhoto)
            name += QStringLiteral(" (main photo)");
        row->setText(NameColumn, name);
        row->setToolTip(NameColumn, d.fileName);
        row->setText(KindColumn, documentKindText(d.kind));
        row->setText(DateColumn, written_.dateText(d.date));
        row->setText(NoteColumn, d.note);
        row->setToolTip(NoteColumn, d.note);
        if (d.id == current)
            list_->setCurrentItem(row);
        if (!problems_.back().isEmpty()) {
            row->setForeground(NameColumn, red);
            row->setIcon(NameColumn, themedIcon(QStringLiteral("dialog-warning")));
            // A document with a problem keeps its row, so it can still be selected and removed,
            // but its file is not read for a thumbnail.
            continue;
        }
        // Decoded at the size shown, never whole.
        const QImage thumbnail =
            loadImage(path, QSize(thumbnailPixels, thumbnailPixels) * devicePixelRatioF());
        // A null image means the file could not be drawn as a picture, as with a PDF or a text;
        // the document itself is whole.
        if (thumbnail.isNull()) {
            row->setIcon(NameColumn, themedIcon(QStringLiteral("text-x-generic")));
        } else {
            QPixmap pixmap = QPixmap::fromImage(thumbnail);
            // The image was loaded in device pixels. At a ratio of 1.5 it is up to 72 pixels wide,
            // and the ratio set here makes it take 48 on the screen; without it the icon would
            // count as 72 wide.
            pixmap.setDevicePixelRatio(devicePixelRatioF());
            row->setIcon(NameColumn, QIcon(pixmap));
        }
    }
    // When the wanted document is gone or none was wanted, the first row is selected, so a list
    // that isn't empty has a selection after each reload.
    if (!list_->currentItem() && list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    quiet_ = false;
    selectionChanged();
    showState();
}

// What cannot be shown is told with what to do; an item without documents says how to
// add them.
void DocumentsWindow::showState() {
    QStringList told;
    if (!listFailure_.isEmpty())
        told << listFailure_;
    for (const QString& problem : problems_)
        if (!problem.isEmpty())
            told << problem;
    // Starts from the window's palette each time, so the red of an earlier problem goes away once
    // nothing is left to tell.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text,
                     told.isEmpty() ? palette.color(QPalette::WindowText) : QColor(red));
    state_->setPalette(palette);
    if (!told.isEmpty())
        state_->setPlainText(told.join(QLatin1Char('\n')));
    else if (documents_.empty())
        state_->setPlainText(
            QStringLiteral("No documents yet. Click Add... or drop files here to keep photos, "
                           "receipts, manuals and warranties with this item."));
    else
        state_->setPlainText(QStringLiteral("Drop files here to add them to the item."));
}

const Document* DocumentsWindow::selected() const {
    // Without a current item the index is -1, which gives null. The upper check covers a list that
    // has more rows than documents_.
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    return row < 0 || row >= int(documents_.size()) ? nullptr : &documents_[std::size_t(row)];
}

void DocumentsWindow::selectionChanged() {
    if (quiet_)
        return;
    const Document* d = selected();
    // The pointer's distance from the start of documents_ is its row, and so the index of its
    // problem.
    const bool whole = d && problems_[std::size_t(d - documents_.data())].isEmpty();
    // A damaged document can still be given a kind, date and note, or be removed. Opening it or
    // making it the main photo needs the file, so those two ask for a whole one.
    for (QWidget* w : {static_cast<QWidget*>(kind_), static_cast<QWidget*>(date_),
                       static_cast<QWidget*>(note_), static_cast<QWidget*>(remove_)})
        w->setEnabled(d != nullptr);
    open_->setEnabled(whole);
    main_->setEnabled(whole && d->kind == DocumentKind::Photo && !d->mainPhoto);
    // Setting the index emits currentIndexChanged, which would store a kind; the date and note
    // need no such guard, because setText does not emit editingFinished.
    quiet_ = true;
    const auto& kinds = documentKinds();
    kind_->setCurrentIndex(d ? int(std::find(kinds.begin(), kinds.end(), d->kind) - kinds.begin())
                             : -1);
    quiet_ = false;
    date_->setText(d ? written_.dateText(d->date) : QString());
    note_->setText(d ? d->note : QString());
}

// A failed change is told; the list then shows what the file holds.
bool DocumentsWindow::done(const QString& failure) {
    // On success nothing is reloaded, so a caller's pointer from selected() stays good and the
    // caller decides what to select next. On false the list has been built anew and the caller
    // must return.
    if (failure.isEmpty())
        return true;
    Modal::message(failure, caption, Modal::Icon::Exclamation);
    reload();
    return false;
}

void DocumentsWindow::chooseFiles() {
    QStringList paths;
    if (Modal::chooseFiles(addTitle, paths,
                           QStringLiteral("All Documents|*.*|Photos|*.jpg;*.jpeg;*.png;*.gif;"
                                          "*.bmp;*.pcx;*.ico|PDF|*.pdf")))
        addFiles(paths);
}

// The first document added is selected, ready for its kind, date and note.
void DocumentsWindow::addFiles(const QStringList& paths) {
    std::vector<Document> added;
    // Many phone photos take some seconds to keep, check and draw.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = store_.add(item_, paths, &added);
    // When the add succeeded but gave no new document, the selection stays where it was. On
    // failure the reload is left to done().
    if (failure.isEmpty())
        reload(added.empty() ? (selected() ? selected()->id : 0) : added.front().id);
    // Restored before done(), which may open a message that would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    done(failure);
}

void DocumentsWindow::openSelected() {
    const Document* d = selected();
    if (!d)
        return;
    QString path;
    // The file is checked again here, since it may have changed after the list was filled.
    if (!done(store_.verifiedPath(*d, path)))
        return;
    // The viewer is given a copy under the document's own file name, not the path of the stored
    // file.
    const QString copy = viewerCopies_.copyOf(path, d->fileName);
    if (copy.isEmpty() || !openInViewer(copy))
        Modal::message(QStringLiteral("No viewer could be started for \"%1\". Check that the "
                                      "desktop has a program for such files.")
                           .arg(d->fileName),
                       caption, Modal::Icon::Exclamation);
}

void DocumentsWindow::removeSelected() {
    const Document* d = selected();
    if (!d)
        return;
    Document gone;
    // The store fills gone with the removed document, and it is recorded only when the removal
    // succeeded. The caller can then offer an Undo for each one in the list.
    if (!done(store_.remove(d->id, &gone)))
        return;
    removed.push_back(gone);
    // No id is asked for, so the first remaining document becomes the selected one.
    reload(0);
}

void DocumentsWindow::markMainPhoto() {
    if (const Document* d = selected(); d && done(store_.setMainPhoto(item_, d->id)))
        reload();
}

// Works on a copy, so documents_ still holds the stored state if the update fails. The comparison
// with the original skips the write and the reload when nothing differs, as when a field is only
// passed through with Tab.
void DocumentsWindow::storeChange(const std::function<void(Document&)>& change) {
    const Document* shown = selected();
    if (!shown)
        return;
    Document d = *shown;
    change(d);
    if (d == *shown || !done(store_.update(d)))
        return;
    reload(d.id);
}

void DocumentsWindow::storeDate() {
    // No value means the text is not a date. It is told and the field selected for retyping, with
    // the stored date left as it was.
    const std::optional<QString> day = dateTextForStorage(date_->text(), written_);
    if (!day) {
        tellNotADate(date_->text(), written_);
        date_->setFocus();
        date_->selectAll();
        return;
    }
    // The text for storage is a whole number, which is how Document keeps its date.
    storeChange([&](Document& d) { d.date = std::int32_t(day->toLong()); });
}

void DocumentsWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // One local file among the dragged addresses is enough to accept the drag; dropEvent() then
    // passes over those that are not local.
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); }))
        event->acceptProposedAction();
}

void DocumentsWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    addFiles(paths);
}
} // namespace

std::vector<Document> runDocumentsWindow(const Documents& store, const ItemRecord& item,
                                         ViewerCopies& viewerCopies,
                                         const AmountsAndDates& written) {
    // The window is a local object, so removed can still be read after it has closed. It lists
    // what was removed however the window was closed.
    DocumentsWindow window(store, item, viewerCopies, written);
    Modal::run(&window);
    return window.removed;
}
