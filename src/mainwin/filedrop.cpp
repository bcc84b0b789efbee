// Item files dropped on the main window, and a second start on the file open in it.
#include "orvanta.h"

#include "interchange/tpsconversion.h"
#include "openarchive.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>

namespace {
// The one file dropped that File > Open opens: an item file, one of the older format or an
// archive; empty for anything else.
QString openableFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    const bool itemFile = path.endsWith(QStringLiteral(".trv"), Qt::CaseInsensitive);
    if (!QFileInfo(path).isFile() || !(itemFile || isTpsFileName(path) || isArchiveFileName(path)))
        return {};
    return path;
}
} // namespace

void Orvanta::dragEnterEvent(QDragEnterEvent* event) {
    if (!openableFile(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Orvanta::dropEvent(QDropEvent* event) {
    const QString path = openableFile(*event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over: the source waits for its end, and the windows the open
    // may show would hold it.
    QTimer::singleShot(0, this, [this, path] {
        if (editor_.leaveShownItem())
            files_.openFile(path);
    });
}

void Orvanta::bringForward() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
