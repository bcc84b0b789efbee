#include "mainwin/mainwin.h"
#include "platform/ui/dialogseam.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trovella Manager"));
    Modal::install(std::make_unique<DialogSeam>());
    ORVANTA();
    return 0;
}
