#pragma once

// What the start-up figures share with their anchor: the time since the launch and the
// wait for a list's first screenful to be drawn.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <chrono>

// Milliseconds from the launch, given as nanoseconds of the system clock, to now.
inline double sinceLaunch(const QString& launchedNs) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    return (ns - launchedNs.toDouble()) / 1e6;
}

// Runs the event loop until the list has drawn rows on its screen: the first paint of its
// viewport that has rows to draw, over. Returns false if the list has no rows.
inline bool waitForFirstScreenful(QAbstractItemView& list) {
    struct Watch : QObject {
        QAbstractItemView& list;
        bool painted = false;
        explicit Watch(QAbstractItemView& l) : list(l) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && list.model() && list.model()->rowCount() > 0)
                painted = true;
            return false;
        }
    } watch(list);
    list.viewport()->installEventFilter(&watch);
    list.viewport()->update();
    while (!watch.painted && list.isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    list.viewport()->removeEventFilter(&watch);
    return watch.painted;
}
