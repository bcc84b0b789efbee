// Items made from photos, one a photo, and the step through the items still titled with
// their photo's date.
#include "orvanta.h"

#include "photoitems.h"

#include "interchange/progresswindow.h"
#include "platform/modal.h"
#include "platform/photodate.h"
#include "storage/checks.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {
// Heads only the closing summary; the file choice and the progress window carry titles of their
// own.
const QString caption = QStringLiteral("Add Items from Photos");
} // namespace

void Orvanta::chooseItemPhotos() {
    QStringList paths;
    if (Modal::chooseFiles(QStringLiteral("Photos to Make Items of"), paths,
                           QStringLiteral("Photos|*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.gif;*.bmp;*."
                                          "webp;*.heic|ALL|*.*")))
        addItemsFromPhotos(paths);
}

// One item for the photo, with the photo kept as its main one, in one transaction: an item
// whose photo could not be kept is not made. Empty when made, else what went wrong.
QString Orvanta::addPhotoItem(const QString& path, const PhotoItemPlace& place) {
    const QDateTime taken = photoTakenAt(path);
    // Returns before shownItem_ is touched or a transaction begun, so this photo leaves nothing to
    // roll back.
    if (!taken.isValid())
        return QStringLiteral("%1: there is no such file.").arg(path);
    // shownItem_ is the record the inventory's file writes from, so the new item is built in it.
    // Clearing it first keeps the values of the item shown before, or of the last photo's, out of
    // this one.
    shownItem_.clear();
    shownItem_.title = photoItemTitle(taken);
    shownItem_.room = place.room;
    shownItem_.category = place.category;
    buildKeys(shownItem_);
    editor_.stampAsNew(shownItem_);
    // Copied after the stamping, so that a new item's changed stamp equals its created one.
    shownItem_.changedDate = shownItem_.createdDate;
    shownItem_.changedTime = shownItem_.createdTime;
    const auto notWritten = [this](const Result& written) {
        return QStringLiteral("%1 could not be written: %2")
            .arg(inventory_.items.name(), errorTextFor(written.code()));
    };
    Result written = inventory_.items.begin();
    if (written)
        written = inventory_.items.add();
    // The photo is filed under the identity of shownItem_, so the stamping above has to come
    // first. If begin or add failed, the photo is not tried and that error becomes the failure.
    QString failure =
        written ? inventory_.documents().add(identityOf(shownItem_), {path}) : notWritten(written);
    if (failure.isEmpty()) {
        if (const Result committed = inventory_.items.commit(); !committed)
            failure = notWritten(committed);
    }
    // The failure is told rather than the rollback's.
    if (!failure.isEmpty()) {
        (void)inventory_.items.rollback();
        return failure;
    }
    // The lists learn of the item only after the commit, so one rolled back never appears in them.
    lists_.insertQueueAt(inventory_.items.position());
    lists_.insertRoom();
    lists_.insertCategory();
    // A new category's tab may have come in before the selected one, moving it along by one. The
    // label at the old index then no longer matches the shown text, and the tab's number goes up
    // by one to stay on the same tab.
    if (tabLabel(CURRENTTAB - Feq::ALL) != CURRENTTEXT.trimmed()) {
        ++CURRENTTAB;
        selectTab(CURRENTTAB);
    }
    return {};
}

void Orvanta::addItemsFromPhotos(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    // Found items are shown, not changed: the new ones go with the others.
    if (!fileOpen_ || PENDINGFIND != 0) {
        tellDone(fileOpen_
                     ? QStringLiteral("Photos make items on the other tabs, not on Find's.")
                     : QStringLiteral("Open an inventory first: the photos' items go in it."));
        return;
    }
    // Edits under way must be settled here, as addPhotoItem overwrites shownItem_; when the item
    // cannot be left, no photo is read.
    if (!editor_.leaveShownItem())
        return;
    QStringList rooms, categories;
    for (long i = 1; i <= lists_.ARTISTQUEUE.records(); ++i)
        rooms << lists_.ARTISTQUEUE.at(i).room.trimmed();
    for (long i = 1; i <= lists_.CATEGORYQUEUE.records(); ++i)
        categories << lists_.CATEGORYQUEUE.at(i).category.trimmed();
    // On a category's tab the new items are offered that category; on ALL, the shown item's. The
    // room offered is the shown item's either way.
    const PhotoItemPlace offered{shownItem_.room.trimmed(), CURRENTTEXT == "ALL"
                                                                ? shownItem_.category.trimmed()
                                                                : CURRENTTEXT.trimmed()};
    const std::optional<PhotoItemPlace> place =
        askPhotoItemPlace(int(paths.size()), rooms, categories, offered);
    if (!place)
        return;
    const ItemRecord shown = shownItem_;
    ConversionProgress window(QStringLiteral("Making Items from Photos"),
                              ConversionProgress::WithCancel, QStringLiteral("Photo #:"));
    int made = 0;
    int done = 0;
    std::int64_t first = 0;
    QStringList failures;
    window.run([&] {
        for (const QString& path : paths) {
            // Looked at between photos only, so an item under way is finished or rolled back
            // whole. With 10 photos, one failure and a cancel during the fourth, made is 3, done
            // is 4 and 6 are left.
            if (window.cancelled())
                break;
            const QString failure = addPhotoItem(path, *place);
            // made goes up only for a photo that succeeded. The first success notes its place at
            // once, since the next add moves the file's position.
            if (failure.isEmpty() && made++ == 0)
                first = inventory_.items.position();
            if (!failure.isEmpty())
                failures << failure;
            window.setCount(++done);
        }
    });
    // Puts back the item shown before the run, which stays in the fields when no photo made an
    // item.
    shownItem_ = shown;
    // A category tab's list is built anew once, after all the photos, and before selectPointer
    // searches the active list.
    if (!(CURRENTTEXT == "ALL"))
        lists_.buildTabQueue();
    if (first != 0) {
        CURRENTPOINTER = first;
        selectPointer(first);
        showSelectionAndPhoto();
    }
    QString text =
        window.cancelled()
            ? QStringLiteral("Cancelled: %1 items were made from the first %2 of %3 "
                             "photos, and are kept; the other %4 were left.")
                  .arg(made)
                  .arg(done)
                  .arg(paths.size())
                  .arg(paths.size() - done)
            : QStringLiteral("%1 items were made from %2 photos.").arg(made).arg(paths.size());
    if (made > 0)
        text += QStringLiteral(" %1 steps through the items still titled with their photo's "
                               "date, to name them.")
                    .arg(menuItems_.value(Feq::NEXTPHOTOITEM)
                             ->shortcut()
                             .toString(QKeySequence::NativeText));
    if (!failures.isEmpty())
        text +=
            QStringLiteral("\n\nThese photos made no item:\n") + failures.join(QLatin1Char('\n'));
    Modal::message(text, caption,
                   failures.isEmpty() ? Modal::Icon::None : Modal::Icon::Exclamation);
}

void Orvanta::nextPhotoItem() {
    const long count = lists_.ACTQUEUE->records();
    const long from = selectedRow();
    for (long step = 1; step <= count; ++step) {
        // Starts below the selected row and wraps round, ending on the selected row itself. With 5
        // rows and row 3 selected the order is 4, 5, 1, 2, 3; with none selected, from is 0 and it
        // starts at row 1.
        const long row = (from + step - 1) % count + 1;
        const QString titleKey = lists_.ACTQUEUE->at(row).titleKey.trimmed();
        // Cuts the key at its last " (", so "A (B) (C)" is tested as "A (B)". Without one the
        // index is -1, and left(-1) gives the whole key.
        const qsizetype room = titleKey.lastIndexOf(QStringLiteral(" ("));
        if (!isPhotoItemTitle(titleKey.left(room)))
            continue;
        // Found before the shown item is saved, which may move the rows.
        const std::int64_t next = lists_.ACTQUEUE->at(row).POINTER;
        if (!editor_.leaveShownItem())
            return;
        selectPointer(next);
        showSelectionAndPhoto();
        // Ready for the name to be typed over the date; an item only looked at is not saved.
        auto* title = static_cast<QLineEdit*>(controls_.value(Feq::MOV_TITLE));
        title->setFocus(Qt::OtherFocusReason);
        title->selectAll();
        return;
    }
    tellDone(QStringLiteral("No item here is still titled with its photo's date."));
}
