#include "interchange/tpsconversion.h"
#include "mainwin/mainwin.h"
#include "platform/ui/applicationstart.h"
#include "platform/ui/dialogseam.h"
#include "storage/fieldnames.h"

#include <QFileInfo>

int main(int argc, char** argv) {
    const auto application = startApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trovella Manager"));
    QApplication::setDesktopFileName(QStringLiteral("trovella-manager"));
    Modal::install(std::make_unique<DialogSeam>());
    const QString settingsFile = QString::fromLatin1(defaultSettingsFile);
    // An item file given on the command line (a double-click on it) is the one the start-up
    // opens; one of the older format is converted into a new item file first.
    QString givenFile;
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1) {
        QString path = QFileInfo(arguments.at(1)).absoluteFilePath();
        if (isTpsFileName(path))
            path = convertTpsForOpening(path, QString());
        if (!path.isEmpty())
            givenFile = QFileInfo(path).absoluteFilePath();
    }
    runMainWindow(settingsFile, givenFile);
    return 0;
}
