#include "listsreadbehind.h"

#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace {
// Calls its function at the first paint of the widget it watches.
class AtFirstPaint : public QObject {
public:
    explicit AtFirstPaint(std::function<void()> painted) : painted_(std::move(painted)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && painted_)
            std::exchange(painted_, {})();
        return false;
    }

private:
    std::function<void()> painted_;
};

// Holds back a close of the window it watches, asked while the lists are read, until the
// read has ended: the window's close saves the shown item and ends the program.
class CloseAfterRead : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close)
            return false;
        asked_ = true;
        event->ignore();
        return true;
    }
    bool asked() const { return asked_; }

private:
    bool asked_ = false;
};

// Past this long the read begins though the display has not yet exposed the window.
constexpr int mostWaitForExposeMs = 200;

// A window just shown is drawn only once the display has exposed it: the loop runs, for
// nothing but the display, until the read has ended. The read begins once the list is
// drawn, so that it leaves the first paint the whole processor.
} // namespace

std::vector<ListStretch> readWhileDrawn(QWidget& viewport, const ListStretchesRead& read,
                                        const std::function<void()>& beforeRead) {
    std::vector<ListStretch> stretches;
    const std::unique_ptr<QThread> reading(QThread::create([&] {
        if (beforeRead)
            beforeRead();
        stretches = read();
    }));
    QEventLoop loop;
    QObject::connect(reading.get(), &QThread::finished, &loop, &QEventLoop::quit);
    bool begun = false;
    const auto begin = [&] {
        if (!std::exchange(begun, true))
            reading->start();
    };
    AtFirstPaint atFirstPaint(begin);
    viewport.installEventFilter(&atFirstPaint);
    CloseAfterRead closeAfterRead;
    QWidget* window = viewport.window();
    window->installEventFilter(&closeAfterRead);
    QTimer::singleShot(mostWaitForExposeMs, &loop, begin);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    viewport.removeEventFilter(&atFirstPaint);
    window->removeEventFilter(&closeAfterRead);
    reading->wait();
    if (closeAfterRead.asked())
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    return stretches;
}
