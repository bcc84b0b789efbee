// The start-up's anchor: a Qt program that only shows a window with a list, printing the
// milliseconds from its launch (nanoseconds of the system clock, its argument) to the
// list's first screenful drawn.
#include "launch.h"

#include <QApplication>
#include <QListView>
#include <QStringListModel>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList rows;
    for (int i = 1; i <= 1000; ++i)
        rows << QStringLiteral("Walnut writing desk no. %1").arg(i);
    QStringListModel model(rows);
    QListView list;
    list.setModel(&model);
    list.resize(1024, 768);
    list.show();
    if (!waitForFirstScreenful(list))
        return 1;
    std::printf("%.3f\n", sinceLaunch(QString::fromLocal8Bit(argc > 1 ? argv[1] : "0")));
    return 0;
}
