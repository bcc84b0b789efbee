// What follows the background check of a file's pages: a sound file loses the versions its
// lists left out, a damaged one is taken off the screen and told.
#include "orvanta.h"

#include "backupsonload.h"
#include "openfailure.h"
#include "purgebehind.h"
#include "rememberedfile.h"
#include "storage/backups.h"
#include "storage/checks.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <utility>

// A file its page check found damaged is closed: told, and the window shows no file.
void Orvanta::showDamagedFile() {
    // Only a file that opened is remembered for the next start.
    rememberFile(settingsFile_, rememberedBefore_);
    const QString restored = tellFailedOpen(
        inventory_.path, Result::failure(ErrorCode::InvalidDataFile, inventory_.path));
    showNoFile();
    files_.openRestoredCopy(restored);
}

// Removes, behind the window, the deleted versions and untitled items the last read of the
// lists left out, those still so: an undo may have brought one back since.
void Orvanta::purgeRemovedVersions() {
    std::vector<std::int64_t> positions = std::exchange(lists_.pendingPurge, {});
    if (positions.empty())
        return;
    // Old versions go only once a copy holds them; else a later load removes them.
    if (!backUpBeforePurge(inventory_.path, files_.backupLoad(), monthsOfBackups(settingsFile_),
                           files_.backupFailuresTold()))
        return;
    // A removal still under way from an earlier load ends first.
    purge_.reset();
    purge_ = std::make_unique<PurgeBehind>(inventory_.items.file().name(), std::move(positions),
                                           this, [this](const Result& ended) { purgeEnded(ended); });
}

// A failed removal keeps the versions it did not reach for the next load to remove.
void Orvanta::purgeEnded(const Result& ended) {
    purge_.reset();
    if (!ended)
        tellError(ended, QStringLiteral("Can't Delete Element"));
    emit pageCheckEnded();
}

// The removal waits for the window's own loop: a window over it may be amid a change of
// the file, and the file may be closed or in a change of its own meanwhile.
bool Orvanta::mayPurge() const {
    return inventory_.items.isOpen() && !inventory_.items.file().inTransaction() &&
           !QApplication::activeModalWidget();
}

// A file whose pages are still being checked is looked at until the verdict is in: a
// damaged one is then taken off the screen, a sound one purged.
void Orvanta::lookAtPageCheck() {
    KeyedFile& file = inventory_.items.file();
    if (!file.pageCheckDone())
        return;
    if (!file.pagesChecked()) {
        pageCheckWatch_->stop();
        showDamagedFile();
        emit pageCheckEnded();
        return;
    }
    if (!lists_.pendingPurge.empty() && !mayPurge())
        return;
    pageCheckWatch_->stop();
    purgeRemovedVersions();
    backUpDaily(inventory_.path, files_.backupLoad(), monthsOfBackups(settingsFile_),
                files_.backupFailuresTold());
    offerToKeepPhotos();
    if (!purge_)
        emit pageCheckEnded();
}

// The watch looks at once when the check's thread tells its end, and after that at every
// tick while the purge must wait.
void Orvanta::watchPageCheck() {
    if (!pageCheckWatch_) {
        pageCheckWatch_ = new QTimer(this);
        pageCheckWatch_->setInterval(50);
        connect(pageCheckWatch_, &QTimer::timeout, this, &Orvanta::lookAtPageCheck);
    }
    const QPointer<Orvanta> window(this);
    inventory_.items.file().checkPagesInBackground([window] {
        QMetaObject::invokeMethod(
            qApp,
            [window] {
                if (window && window->pageCheckWatch_ && window->pageCheckWatch_->isActive())
                    window->lookAtPageCheck();
            },
            Qt::QueuedConnection);
    });
    if (inventory_.items.file().pageCheckPending())
        pageCheckWatch_->start();
    else
        offerToKeepPhotos();
}

bool Orvanta::pageCheckWatched() const {
    return (pageCheckWatch_ && pageCheckWatch_->isActive()) || purge_;
}
