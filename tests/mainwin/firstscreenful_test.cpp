#include "mainwindowfixture.h"

#include "mainwin/browselist.h"
#include "mainwin/firstscreenful.h"
#include "mainwin/liststretches.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSemaphore>

namespace {
QStringList textsOf(const std::vector<BrowseEntry>& entries) {
    QStringList texts;
    for (const BrowseEntry& e : entries)
        texts << e.titleKey.trimmed();
    return texts;
}

// Titles that begin with another title come before it in the list when what follows it
// sorts before " (": the top of the list read along the title key is still the list's.
TEST_F(MainWindowTest, TheFirstScreenfulIsTheTopOfTheWholeList) {
    startWith({{"Tea", "Food", "Kitchen"},
               {"Tea & cups", "Food", "Den"},
               {"Tea  pot", "Food", "Attic"},
               {"Lamp", "Zed", "Attic"},
               {"Lamp", "Alpha", "Hall"},
               {"lamp", "Alpha", "Bedroom"},
               {"Lamp!", "", ""},
               {"Old lamp", "", "", 1},
               {"", "Alpha", "Hall"},
               {"Vase", "B", "Hall"},
               {"Atlas", "Books", "Study"},
               {"Vase", "A", "Hall"},
               {"Tea", "Food", "Attic"}});
    const QStringList list = rows();
    ASSERT_EQ(list.size(), 11);
    ASSERT_NE(list.indexOf("Tea & cups (Den)"), -1);
    EXPECT_LT(list.indexOf("Tea & cups (Den)"), list.indexOf("Tea (Kitchen)"));
    for (int n = 1; n <= list.size() + 1; ++n)
        EXPECT_EQ(textsOf(readFirstScreenful(window->inventory().items.file(), std::size_t(n))),
                  list.mid(0, n))
            << n << " rows";
}

// An item file of COUNT items written last to first, the one opened at start.
void rememberItemsInReverse(int count) {
    std::vector<TestItem> items;
    for (int i = count; i >= 1; --i)
        items.push_back({QString("Item %1").arg(i, 3, 10, QChar('0')), "Things", "Hall"});
    writeItemFile("Items.trv", items);
    rememberItemFile("Items.trv");
}

// Records the rows of the list's first paint that has rows to draw, and lets the read of the
// lists held behind the window go on from then.
class FirstPaintWithRows : public QObject {
public:
    explicit FirstPaintWithRows(const std::unique_ptr<Orvanta>& window) : window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && window_ && rows.isEmpty() &&
            watched == window_->list()->viewport() && window_->list()->model()->rowCount() > 0) {
            const QAbstractItemModel* model = window_->list()->model();
            for (int i = 0; i < model->rowCount(); ++i)
                rows << model->index(i, 0).data().toString();
            drawn.release();
        }
        return false;
    }
    QStringList rows;
    QSemaphore drawn;

private:
    const std::unique_ptr<Orvanta>& window_;
};

// The window reaches the screen with the top of the list while the rest is still being read;
// once read, the list holds every item.
TEST_F(MainWindowTest, TheFirstRowsAreDrawnBeforeTheRestIsRead) {
    rememberItemsInReverse(250);
    FirstPaintWithRows firstPaint(window);
    qApp->installEventFilter(&firstPaint);
    bool heldUntilDrawn = false;
    beforeListsRead = [&] { heldUntilDrawn = firstPaint.drawn.tryAcquire(1, 60000); };
    start();
    window->setBeforeListsRead(nullptr);
    qApp->removeEventFilter(&firstPaint);
    EXPECT_TRUE(heldUntilDrawn);
    const QStringList all = rows();
    ASSERT_EQ(all.size(), 250);
    EXPECT_EQ(all.first(), "Item 001 (Hall)");
    EXPECT_EQ(firstPaint.rows, all.mid(0, 100));
}
// Lets the read of the lists go on once a close of the window has been delivered.
class CloseDelivered : public QObject {
public:
    explicit CloseDelivered(const std::unique_ptr<Orvanta>& window) : window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!window_ || watched != window_.get())
            return false;
        if (event->type() == QEvent::Close)
            delivered.release();
        if (event->type() == QEvent::Hide && rowsWhenClosed < 0)
            rowsWhenClosed = window_->list()->model()->rowCount();
        return false;
    }
    QSemaphore delivered;
    int rowsWhenClosed = -1;

private:
    const std::unique_ptr<Orvanta>& window_;
};

// A close asked while the lists are read (the window manager's, which is no user input) waits
// for the read: the window is not closed amid the load, and closes once every item is in.
TEST_F(MainWindowTest, ACloseAskedWhileTheListsAreReadWaitsForTheRead) {
    rememberItemsInReverse(250);
    CloseDelivered close(window);
    qApp->installEventFilter(&close);
    bool deliveredDuringRead = false;
    beforeListsRead = [&] {
        QCoreApplication::postEvent(window.get(), new QCloseEvent);
        deliveredDuringRead = close.delivered.tryAcquire(1, 60000);
    };
    start();
    window->setBeforeListsRead(nullptr);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&close);
    EXPECT_TRUE(deliveredDuringRead);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(close.rowsWhenClosed, 250);
}
} // namespace
