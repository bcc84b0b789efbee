#include "mainwin/fieldnames.h"
#include "mainwin/mainwin.h"
#include "platform/settings.h"
#include "platform/ui/dialogseam.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trovella Manager"));
    QApplication::setDesktopFileName(QStringLiteral("trovella-manager"));
    // An item file given on the command line (a double-click on it) becomes the
    // remembered file, which the start-up opens.
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1)
        Settings::put(settingsFile, QStringLiteral("CurrentFile"), QStringLiteral("ZephiraFile"),
                      QFileInfo(arguments.at(1)).absoluteFilePath());
    Modal::install(std::make_unique<DialogSeam>());
    ORVANTA();
    return 0;
}
