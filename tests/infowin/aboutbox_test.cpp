/*
 * Checks the about window from inside the handler that the script runs when a window of the
 * expected caption comes up. One test queues clicks and runs the window's modal loop itself; the
 * other reads the labels and returns without running it. The URL opener is replaced by a recorder,
 * so presses are noted and no browser starts.
 */
#include "fixture.h"

#include "infowin/aboutbox.h"
#include "infowin/webpages.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
using AboutBox = TrovellaTest;

TEST_F(AboutBox, WebButtonOpensTheMakersSiteEachTimeAndTheBoxStaysOpen) {
    QStringList opened;
    setUrlOpener([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    bool openAfterTwoPresses = false;
    int result = 0;
    script().expectWindow(QStringLiteral("About Trovella Manager"), [&](QDialog& window) {
        auto* web = window.findChild<QPushButton*>(QStringLiteral("webSite"));
        auto* ok = window.findChild<QPushButton*>(QStringLiteral("ok"));
        EXPECT_EQ(web->text(), makerSiteAddress());
        // Queued before exec(), so the clicks arrive once the modal loop runs.
        QTimer::singleShot(0, &window, [&] {
            QTest::mouseClick(web, Qt::LeftButton);
            QTest::mouseClick(web, Qt::LeftButton);
            openAfterTwoPresses = window.isVisible();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        // Ends the loop with 99 if ok fails to, so the test fails instead of hanging.
        QTimer::singleShot(2000, &window, [&] { window.done(99); });
        result = window.exec();
        return result;
    });
    showAbout();
    // The recorder refers to a local list, so it must be gone before the test returns.
    setUrlOpener({});
    EXPECT_EQ(opened, QStringList({makerSiteAddress(), makerSiteAddress()}));
    EXPECT_TRUE(openAfterTwoPresses);
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(AboutBox, ShowsNameAuthorsAndLogo) {
    script().expectWindow(QStringLiteral("About Trovella Manager"), [](QDialog& window) {
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("title"))->text(),
                  "Trovella Manager 5.1");
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("writtenBy"))->text(), "Written by:");
        EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("authors"))->text().isEmpty());
        EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("logo"))->pixmap().isNull());
        EXPECT_FALSE(window.windowIcon().isNull());
        return 0;
    });
    showAbout();
}
} // namespace
