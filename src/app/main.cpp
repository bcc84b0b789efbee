#include "interchange/tpsconversion.h"
#include "mainwin/mainwin.h"
#include "mainwin/rememberedfile.h"
#include "platform/modal.h"
#include "platform/openfileserver.h"
#include "platform/settings.h"
#include "platform/ui/applicationstart.h"
#include "platform/ui/dialogseam.h"
#include "storage/fieldnames.h"

#include <QFileInfo>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before the toolkit starts, so that it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("trovella-manager %s\n", TROVELLA_VERSION);
        return 0;
    }
    const auto application = startApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trovella Manager"));
    QApplication::setDesktopFileName(QStringLiteral("trovella-manager"));
    Modal::install(std::make_unique<DialogSeam>());
    const QString settingsFile = QString::fromLatin1(defaultSettingsFile);
    if (const QString failure = Settings::moveFromEarlierPlace(settingsFile); !failure.isEmpty())
        Modal::message(failure, QStringLiteral("Can't Move Settings"), Modal::Icon::Exclamation);
    const QStringList arguments = QApplication::arguments();
    const QString given =
        arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();
    // A start on the file a running program has open brings that window forward instead.
    if (const QString wanted = given.isEmpty() ? rememberedFile(settingsFile).trimmed() : given;
        !wanted.isEmpty() && showInRunningProgram(wanted))
        return 0;
    // An item file given on the command line (a double-click on it) is the one the start-up
    // opens; one of the older format is converted into a new item file first.
    QString givenFile;
    if (!given.isEmpty()) {
        QString path = given;
        if (isTpsFileName(path))
            path = convertTpsForOpening(path, QString());
        if (!path.isEmpty())
            givenFile = QFileInfo(path).absoluteFilePath();
    }
    runMainWindow(settingsFile, givenFile);
    return 0;
}
