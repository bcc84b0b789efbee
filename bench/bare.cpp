// The start-up's anchor: a Qt program that only shows an empty window, printing the
// milliseconds from its launch (nanoseconds of the system clock, its argument) to shown.
#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    window.show();
    QCoreApplication::processEvents();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::printf("%.3f\n", (ns - QByteArray(argc > 1 ? argv[1] : "0").toDouble()) / 1e6);
    return 0;
}
