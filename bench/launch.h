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

// Watches a list from before it is filled for the first paint of its viewport with rows to
// draw: the moment its first screenful goes on the screen, in milliseconds since the launch.
class FirstScreenful : public QObject {
public:
    FirstScreenful(QAbstractItemView& list, QString launchedNs)
        : list_(list), launchedNs_(std::move(launchedNs)) {
        list_.viewport()->installEventFilter(this);
    }
    ~FirstScreenful() override { list_.viewport()->removeEventFilter(this); }

    // Runs the event loop until then, if it has not come yet; false if the list has no rows
    // or is closed first.
    bool wait() {
        while (ms_ < 0 && list_.isVisible()) {
            list_.viewport()->update();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return ms_ >= 0;
    }
    double ms() const { return ms_; }

    bool eventFilter(QObject*, QEvent* event) override {
        if (ms_ < 0 && event->type() == QEvent::Paint && list_.model() &&
            list_.model()->rowCount() > 0)
            ms_ = sinceLaunch(launchedNs_);
        return false;
    }

private:
    QAbstractItemView& list_;
    QString launchedNs_;
    double ms_ = -1;
};
