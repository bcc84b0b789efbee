/*
 * Shows a frameless start-up window and returns when it closes. SplashWindow builds its parts and
 * a timer in the constructor; the timer, a mouse press and a double-click all close it through
 * accept(), which ends the modal run in showSplash.
 */
#include "splash.h"

#include "infowin/buildsettings.h"
#include "platform/ui/programicon.h"
#include "platform/ui/windowbuilder.h"

#include "platform/modal.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {
class SplashWindow : public QDialog {
public:
    SplashWindow() {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        WindowBuilder build(*this, QString(), 217, 126);
        build.panel(QStringLiteral("frame"), 9, 5, 195, 97);
        build.image(QStringLiteral("icon"), programLargeIcon(), 41, 72);
        const TextLook large{build.headingFont(QStringLiteral("Arial"), 18), navy};
        build.textBox(QStringLiteral("trovella"), QStringLiteral("Trovella"), 55, 32, 133, 20,
                      large);
        build.text(QStringLiteral("manager"), QStringLiteral("Manager"), 81, 52, large);
        build
            .textBox(QStringLiteral("version"), QStringLiteral("Version 5.1"), 153, 105, 53, 13,
                     {build.headingFont(QStringLiteral("Arial"), 8), navy})
            ->setAlignment(Qt::AlignCenter);
        build.panel(QStringLiteral("rule"), 9, 105, 196, 6);
        build.textBox(QStringLiteral("notice"), QString::fromUtf8(BuildSettings::notice), 0, 114,
                      182, 12);

        // The window's timer: 5 seconds from opening.
        closeTimer_ = new QTimer(this);
        closeTimer_->setObjectName(QStringLiteral("closeTimer"));
        closeTimer_->setSingleShot(true);
        closeTimer_->setInterval(5000);
        connect(closeTimer_, &QTimer::timeout, this, &QDialog::accept);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // Started here and not in the constructor, so that the 5 seconds count from the moment the
        // window is shown; start() on a running timer begins the time anew.
        closeTimer_->start();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
            accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // QWidget would pass a double-click on to mousePressEvent, where a right one would close
        // the window too; here the left one alone does.
        if (event->button() == Qt::LeftButton)
            accept();
    }

private:
    QTimer* closeTimer_;
};
} // namespace

void showSplash() {
    SplashWindow window;
    Modal::run(&window);
}
