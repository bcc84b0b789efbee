// The start-up's anchor: a Qt program that only shows a window with a list, printing the
// milliseconds from its launch (nanoseconds of the system clock, its argument) to the
// list's first paint with rows to draw.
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
    FirstScreenful screenful(list, QString::fromLocal8Bit(argc > 1 ? argv[1] : "0"));
    list.setModel(&model);
    list.resize(1024, 768);
    list.show();
    if (!screenful.wait())
        return 1;
    std::printf("%.3f\n", screenful.ms());
    return 0;
}
