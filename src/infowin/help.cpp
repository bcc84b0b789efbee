/*
 * Finds the manual's help file, opens it in a QHelpEngine and shows it in a HelpViewer, one window
 * at a time. Manual settles the path once, when it is built, and both of its menu calls go through
 * showHelp with a different start. A window already shown is deleted only after the new help has
 * opened, so a failed attempt leaves it as it was.
 */
#include "help.h"

#include "helpviewer.h"

#include "platform/modal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>
#include <QPointer>
#include <QStandardPaths>
#include <memory>

namespace {
const QString helpCaption = QStringLiteral("Trovella Manager Help");
const QString helpFileName = QStringLiteral("trovella.qhc");

QString foundHelpFile() {
    const QString programFolder = QCoreApplication::applicationDirPath() + '/';
    const QString besideProgram = programFolder + helpFileName;
    const QString installed = QDir::cleanPath(
        programFolder + QStringLiteral(TROVELLA_INSTALLED_HELP_FOLDER "/") + helpFileName);
    for (const QString& candidate :
         {besideProgram, installed, QStringLiteral(TROVELLA_BUILT_HELP_FILE)})
        if (QFileInfo(candidate).isFile())
            return candidate;
    // With none found the first choice is still returned, so the message in showHelp can name a
    // path.
    return besideProgram;
}

// The search index is written beside the help file, so help installed where the
// user cannot write is searched from a copy in the user's cache folder.
QString searchableHelpFile(const QString& file) {
    const QFileInfo info(file);
    if (QFileInfo(info.absolutePath()).isWritable())
        return file;
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
    QDir().mkpath(folder);
    for (const QString& name :
         {info.fileName(), info.completeBaseName() + QStringLiteral(".qch")}) {
        // QFile::copy does not write over a file that is there, so an older copy goes first. For
        // trovella.qhc the loop fetches trovella.qhc and trovella.qch.
        QFile::remove(folder + '/' + name);
        QFile::copy(info.absolutePath() + '/' + name, folder + '/' + name);
    }
    return folder + '/' + info.fileName();
}

QDialog* showHelp(const QString& file, HelpViewer::Start start, QPointer<QDialog>& shown) {
    if (!QFileInfo(file).isFile()) {
        Modal::message(QStringLiteral("The help file could not be found:\n%1")
                           .arg(QDir::toNativeSeparators(file)),
                       helpCaption, Modal::Icon::Exclamation);
        return nullptr;
    }
    auto engine = std::make_unique<QHelpEngine>(searchableHelpFile(file));
    engine->setReadOnly(true);
    // HelpViewer starts from the first registered documentation, so a collection without one is
    // refused here.
    if (!engine->setupData() || engine->registeredDocumentations().isEmpty()) {
        Modal::message(QStringLiteral("The help file could not be opened:\n%1\n%2")
                           .arg(QDir::toNativeSeparators(file), engine->error()),
                       helpCaption, Modal::Icon::Exclamation);
        return nullptr;
    }
    // A QPointer is null once its window is gone, so this does nothing after the user has closed
    // the manual.
    delete shown;
    auto* viewer = new HelpViewer(*engine, start);
    shown = viewer;
    // The engine goes with its window, after the window's own parts that use it.
    engine.release()->setParent(viewer);
    viewer->setWindowTitle(helpCaption);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    return viewer;
}
} // namespace

Manual::Manual() : file_(foundHelpFile()) {}

Manual::Manual(QString file) : file_(std::move(file)) {}

QDialog* Manual::contents() {
    return showHelp(file_, HelpViewer::Start::Contents, shown_);
}

QDialog* Manual::search() {
    return showHelp(file_, HelpViewer::Start::Search, shown_);
}
