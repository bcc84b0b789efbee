/*
 * Checks when the photo and text windows of an item add a record to the item file. Each test
 * queues an answer, presses a button or chooses a menu item, then reads the file again and
 * compares the number of records and the last one. A save appends a version of the item, so a
 * count that grows by one means one save, and the newest version is at the back.
 */
#include "mainwindowfixture.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace {
class PhotoAndTextTest : public MainWindowTest {
protected:
    void SetUp() override {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save("first.png");
        picture.save("second.png");
        startWith({{"Clock", "Decor", "Hall"}});
    }
    // Counts what is in the file, not what the window holds, so a change not yet written does not
    // show.
    size_t recordCount() { return recordsOf("Items.trv").size(); }
};

TEST_F(PhotoAndTextTest, ViewPhotoFromTheMenuSavesTheItemAndTheButtonDoesNot) {
    script().expectWindow("Display Graphic", [](QDialog&) { return 1; });
    press(Feq::IMAGEBUTTON);
    // One item already stands as 2 records, so 2 means the button wrote nothing; the menu choice
    // below makes it 3.
    EXPECT_EQ(recordCount(), 2u);
    script().expectWindow("Display Graphic", [](QDialog&) { return 1; });
    choose(Feq::GRAPHICVIEW);
    EXPECT_EQ(recordCount(), 3u);
    // The added record is a later version of the same item and gives no second row.
    EXPECT_EQ(rows(), QStringList{"Clock (Hall)"});
}

TEST_F(PhotoAndTextTest, ANewPhotoIsSavedAndACancelledSecondChoiceKeepsIt) {
    script().expectFile("Pick a Photo", QDir::current().absoluteFilePath("first.png"));
    press(Feq::ADDBUTTON);
    EXPECT_EQ(recordCount(), 3u);
    // An empty file name stands for a cancelled choice.
    script().expectFile("Pick a Photo", "");
    choose(Feq::GRAPHICNEW);
    EXPECT_EQ(recordCount(), 3u);
    EXPECT_TRUE(window->shownItem().photoFile.trimmed().endsWith("first.png"));
    const auto records = recordsOf("Items.trv");
    EXPECT_TRUE(records.back().photoFile.trimmed().endsWith("first.png"));
    EXPECT_EQ(records.back().deleted, 0);
}

TEST_F(PhotoAndTextTest, TheHistoryIsSavedWithItsLineBreaks) {
    // The answer sets the history on the shown item itself instead of typing it, and returns 1 as
    // an accepted window would.
    script().expectWindow("Item History Window", [this](QDialog&) {
        window->shownItem().history = QStringLiteral("Bought in 1990.\nRepaired in 2004.");
        return 1;
    });
    press(Feq::COMMENT);
    EXPECT_EQ(recordsOf("Items.trv").back().history.trimmed(),
              "Bought in 1990.\nRepaired in 2004.");
    EXPECT_EQ(window->shownAsRead().history.trimmed(), "Bought in 1990.\nRepaired in 2004.");
}
// One way to close a text window. The name also serves as the text typed in that round and as the
// failure message.
struct Closing {
    const char* name;
    std::function<void(QDialog&)> close;
};

TEST_F(PhotoAndTextTest, ATextWindowClosedUnchangedWritesNothingAndKeepsWhatWasTyped) {
    const Closing closings[] = {
        {"OK", [](QDialog& w) { w.findChild<QPushButton*>(QStringLiteral("ok"))->click(); }},
        {"Esc", [](QDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box", [](QDialog& w) { w.close(); }},
    };
    const std::pair<int, QString> windows[] = {{Feq::COMMENT, "Item History Window"},
                                               {Feq::SONGSWINDOW, "Item Description Page"}};
    for (const auto& [button, caption] : windows) {
        for (const Closing& c : closings) {
            // Taken anew in each round, because the round before has added a record.
            const size_t before = recordCount();
            script().expectWindow(caption, [&](QDialog& w) {
                c.close(w);
                return w.result();
            });
            press(button);
            EXPECT_EQ(recordCount(), before) << c.name;
            script().expectWindow(caption, [&](QDialog& w) {
                auto* box = w.findChild<QPlainTextEdit*>(QStringLiteral("textBox"));
                // The box may already hold text from earlier rounds, so the new text goes at the
                // end and the check below looks only at the ending.
                box->moveCursor(QTextCursor::End);
                box->insertPlainText(c.name);
                c.close(w);
                return w.result();
            });
            press(button);
            EXPECT_EQ(recordCount(), before + 1) << c.name;
            const ItemRecord saved = recordsOf("Items.trv").back();
            const QString text =
                button == Feq::COMMENT ? saved.history.trimmed() : saved.description.trimmed();
            EXPECT_TRUE(text.endsWith(c.name)) << c.name;
        }
    }
}
} // namespace
