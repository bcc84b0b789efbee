/*
 * Builds reports of numbered sheets and drives the preview window over them: paging, grids, zoom,
 * typed page numbers, menus, printing and saving. Pages fills both a report and the queue of page
 * names that previewReport takes, and preview runs the window with a test's steps and leaves by
 * Exit. The steps run while previewReport is waiting in its scripted window, so they work on live
 * controls. To check what a thumbnail shows, the tests draw the expected page afresh at the
 * thumbnail's size and compare the pictures.
 */
#include "fixture.h"
#include "tempfolder.h"

#include "platform/ui/programicon.h"
#include "reports/pagepictures.h"
#include "reports/reportframe.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {
// A report of the given number of pages, one text each, listed in a preview queue.
struct Pages {
    // The band is as high as the body, 9000, so each print fills a page. The lambdas hold this, so
    // the object must stay where it was built; the tests pass it by reference.
    explicit Pages(int count) {
        ReportLayout layout;
        layout.body = QRect(1000, 1000, 6000, 9000);
        layout.details.push_back(
            Band{"page", QRect(0, 0, 0, 9000), {Control::field({0, 0, 4000, 300}, {}, [this] {
                     return FieldValue(text);
                 })}});
        report = std::make_unique<Report>(layout);
        // Set before the first print, so that the queue hears of every page, in page order.
        report->setPageSink([this](const QString& name) {
            queue.buffer.PRINTPREVIEWIMAGE = name;
            queue.add();
        });
        for (int n = 1; n <= count; ++n) {
            // The field reads the text while the band is being printed, so it is set before the
            // print.
            text = QString("Sheet %1").arg(n);
            report->print("page");
        }
        // No further print follows to push out the last page, so it is ended here.
        report->endPage();
    }
    QString text;
    std::unique_ptr<Report> report;
    PrintPreviewQueue queue;
};

// The tests read the page position from zone 2 and the zoom from zone 3.
QString zone(QDialog& d, int n) {
    return d.findChild<QLabel*>(QString("zone%1").arg(n))->text();
}
void choose(QDialog& d, const char* item) {
    d.findChild<QAction*>(item)->trigger();
}
// Null when there is no such label. The zoom test relies on this to see that the thumbnails are
// gone.
QLabel* thumbnail(QDialog& d, int number) {
    return d.findChild<QLabel*>(QString("thumbnail%1").arg(number));
}
QSpinBox* spin(QDialog& d, const char* name) {
    return d.findChild<QSpinBox*>(name);
}
void open(QDialog& d) {
    // A fixed size and a round of events give the layout its final sizes before a test measures or
    // clicks anything.
    d.resize(1000, 800);
    d.show();
    QApplication::processEvents();
}

// Runs the preview over the pages with steps that drive it, then leaves with Exit.
void preview(Pages& pages, std::function<void(QDialog&)> steps) {
    script().expectWindow("Report Preview", [&](QDialog& d) {
        open(d);
        steps(d);
        d.findChild<QToolButton*>("EXITBUTTON")->click();
        return d.result();
    });
    // Leaving by Exit returns false; the tests that print expect true.
    EXPECT_FALSE(previewReport(*pages.report, pages.queue, settingsFile));
}
// For tests that do not need the pages themselves; one that compares pictures keeps its own Pages
// and calls the overload above.
void preview(int pageCount, std::function<void(QDialog&)> steps) {
    Pages pages(pageCount);
    preview(pages, std::move(steps));
}

QImage pictureOf(const Pages& pages, long number, const QLabel& image) {
    // Goes from the page number through the queue to the page's name and from there to the page,
    // the way the pages were listed.
    const Page* page = pages.report->pageNamed(pages.queue.at(number).PRINTPREVIEWIMAGE.text());
    return screenPicture(*page, image.width(), image.devicePixelRatioF());
}

// Thumbnail k shows page CURRENTPAGE + k, as the page is drawn at that size.
void expectEachThumbnailShowsItsPage(QDialog& d, const Pages& pages) {
    const long first = spin(d, "CURRENTPAGE")->value();
    // Thumbnail labels are numbered from 204. The loop ends at the first number without a label
    // and passes over hidden ones, which have no page, as on a last screen that is not full.
    for (int k = 0; QLabel* image = thumbnail(d, 204 + k); ++k) {
        if (!image->isVisible())
            continue;
        // Comparing images takes their format into account, so the shown one is converted before
        // its pixels are compared.
        const QImage shown = image->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, pictureOf(pages, first + k, *image)) << "thumbnail " << k;
    }
}
} // namespace

class ReportPreview : public TrovellaTest {};

TEST_F(ReportPreview, OnePageFillsTheWindowWithPagingUnavailable) {
    preview(1, [](QDialog& d) {
        EXPECT_FALSE(d.findChild<QMenu*>("VIEWMENU")->isEnabled());
        for (const char* box : {"CURRENTPAGE", "PAGESACROSS", "PAGESDOWN"})
            EXPECT_FALSE(spin(d, box)->isEnabled()) << box;
        EXPECT_EQ(zone(d, 2), "Page 1 of 1");
        EXPECT_EQ(zone(d, 3), "No Zoom");
        QLabel* page = thumbnail(d, 204);
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->isVisible());
        const QWidget* client = d.findChild<QWidget*>("client");
        // The page must take up more than nine tenths of the height, so a small picture in a large
        // window fails.
        EXPECT_GT(page->height(), client->height() * 9 / 10);
    });
}

TEST_F(ReportPreview, PagesThroughSevenPagesInATwoByTwoGrid) {
    preview(7, [](QDialog& d) {
        spin(d, "PAGESACROSS")->setValue(2);
        spin(d, "PAGESDOWN")->setValue(2);
        EXPECT_EQ(zone(d, 2), "Pages 1-4 of 7");
        choose(d, "NEXT");
        EXPECT_EQ(zone(d, 2), "Pages 5-7 of 7");
        // Pages 5 to 7 fill labels 204 to 206. Label 207 would be page 8 and is hidden.
        EXPECT_TRUE(thumbnail(d, 206)->isVisible());
        EXPECT_FALSE(thumbnail(d, 207)->isVisible());
        EXPECT_FALSE(d.findChild<QAction*>("NEXT")->isEnabled());
        choose(d, "PREVIOUS");
        EXPECT_EQ(zone(d, 2), "Pages 1-4 of 7");
        EXPECT_FALSE(d.findChild<QAction*>("PREVIOUS")->isEnabled());
    });
}

TEST_F(ReportPreview, AThumbnailClickZoomsThePageAndAClickOnItGoesBack) {
    preview(7, [](QDialog& d) {
        spin(d, "PAGESACROSS")->setValue(2);
        spin(d, "PAGESDOWN")->setValue(2);
        choose(d, "NEXT");
        // The screen starts at page 5, so label 206, the third, is page 7.
        QTest::mouseClick(thumbnail(d, 206), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(zone(d, 2), "Page 7 of 7");
        EXPECT_EQ(zone(d, 3), "Zoom (Page Width)");
        EXPECT_TRUE(d.findChild<QAction*>("ZOOMPAGEWIDTH")->isChecked());
        EXPECT_FALSE(thumbnail(d, 204));
        QLabel* zoomed = d.findChild<QLabel*>("zoomImage");
        ASSERT_TRUE(zoomed);
        QTest::mouseClick(zoomed, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(zone(d, 2), "Page 7 of 7");
        EXPECT_EQ(zone(d, 3), "No Zoom");
        // Going back starts the grid at the page that was zoomed. Page 7 is the last, so just the
        // first label is filled.
        EXPECT_TRUE(thumbnail(d, 204)->isVisible());
        EXPECT_FALSE(thumbnail(d, 205)->isVisible());
    });
}

TEST_F(ReportPreview, EachThumbnailShowsItsOwnPageWhereverThePreviewGoes) {
    // The first page shown moves 1, 5, 9, 5, 4 over the first five steps. The wider grid then
    // shows 4 to 9, and a click on its second label zooms page 5, so the way back gives 5 to 10.
    // Making the window smaller keeps those pages.
    const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> steps = {
        {"a 2 by 2 grid",
         [](QDialog& d) {
             spin(d, "PAGESACROSS")->setValue(2);
             spin(d, "PAGESDOWN")->setValue(2);
         }},
        {"next", [](QDialog& d) { choose(d, "NEXT"); }},
        {"next again", [](QDialog& d) { choose(d, "NEXT"); }},
        {"previous", [](QDialog& d) { choose(d, "PREVIOUS"); }},
        {"page 4 typed", [](QDialog& d) { spin(d, "CURRENTPAGE")->setValue(4); }},
        {"a 3 by 2 grid", [](QDialog& d) { spin(d, "PAGESACROSS")->setValue(3); }},
        {"a page zoomed and back",
         [](QDialog& d) {
             QTest::mouseClick(thumbnail(d, 205), Qt::LeftButton);
             QApplication::processEvents();
             QTest::mouseClick(d.findChild<QLabel*>("zoomImage"), Qt::LeftButton);
             QApplication::processEvents();
         }},
        {"a smaller window",
         [](QDialog& d) {
             d.resize(700, 600);
             QApplication::processEvents();
         }},
    };
    // Kept here and not built inside preview, because the expected pictures are drawn from the
    // same report.
    Pages pages(13);
    preview(pages, [&](QDialog& d) {
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE(name);
            step(d);
            expectEachThumbnailShowsItsPage(d, pages);
        }
        EXPECT_EQ(zone(d, 2), "Pages 5-10 of 13");
        // Neighbouring pages still differ at the smallest size, so each check tells them apart.
        EXPECT_NE(pictureOf(pages, 5, *thumbnail(d, 204)), pictureOf(pages, 6, *thumbnail(d, 204)));
    });
}

TEST_F(ReportPreview, TwoHundredPercentStaysOnNextAndPageDown) {
    preview(3, [](QDialog& d) {
        choose(d, "ZOOM200");
        EXPECT_EQ(zone(d, 3), "Zoom (200%)");
        // Kept to show that the next page is drawn at the same scale, not just labelled so.
        const QSize zoomedSize = d.findChild<QLabel*>("zoomImage")->size();
        choose(d, "NEXT");
        EXPECT_EQ(zone(d, 2), "Page 2 of 3");
        EXPECT_EQ(zone(d, 3), "Zoom (200%)");
        EXPECT_EQ(d.findChild<QLabel*>("zoomImage")->size(), zoomedSize);
        QTest::keyClick(&d, Qt::Key_PageDown);
        QApplication::processEvents();
        EXPECT_EQ(zone(d, 2), "Page 3 of 3");
        QTest::keyClick(&d, Qt::Key_PageUp);
        QApplication::processEvents();
        EXPECT_EQ(zone(d, 2), "Page 2 of 3");
        // Choosing a grid ends the zoom, since a zoomed view has no thumbnails to arrange.
        spin(d, "PAGESACROSS")->setValue(2);
        EXPECT_EQ(zone(d, 3), "No Zoom");
    });
}

TEST_F(ReportPreview, ANumberBeyondTheRangeIsPulledToItsBound) {
    preview(4, [](QDialog& d) {
        QSpinBox* across = spin(d, "PAGESACROSS");
        // The number is typed key by key because setValue would clamp it by itself. Selecting all
        // first makes the typing replace the old number, and Return commits it: 15 becomes 10, and
        // 0 becomes 1.
        across->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(across, "15");
        QTest::keyClick(across, Qt::Key_Return);
        EXPECT_EQ(across->value(), 10);
        EXPECT_EQ(across->text(), "10");
        QSpinBox* page = spin(d, "CURRENTPAGE");
        page->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(page, "0");
        QTest::keyClick(page, Qt::Key_Return);
        EXPECT_EQ(page->value(), 1);
    });
}

TEST_F(ReportPreview, JumpsToAPageTypedInTheJumpWindow) {
    preview(5, [](QDialog& d) {
        // The answer is queued before JUMP is chosen, because choosing it opens the window at
        // once. The box starts at the current page, and 9 is pulled to the last page, 5.
        script().expectWindow("Jump to a Report Page", [](QDialog& jump) {
            auto* box = jump.findChild<QSpinBox*>("JUMPPAGE");
            EXPECT_EQ(box->value(), 1);
            box->findChild<QLineEdit*>()->setText("9");
            jump.findChild<QAbstractButton*>("OKBUTTON")->click();
            return int(QDialog::Accepted);
        });
        choose(d, "JUMP");
        EXPECT_EQ(zone(d, 2), "Page 5 of 5");
    });
}

// The preview carries the program's icon; its two small windows carry none, not even
// the one they would take from the preview.
TEST_F(ReportPreview, CarriesTheProgramIconAndItsSmallWindowsNone) {
    preview(3, [](QDialog& d) {
        // Icons have no comparison of their own, so their 16 pixel pictures are compared.
        EXPECT_EQ(d.windowIcon().pixmap(16).toImage(), programIcon().pixmap(16).toImage());
        for (const auto& [item, caption] : {std::pair{"JUMP", "Jump to a Report Page"},
                                            {"CHANGEDISPLAY", "Change the Report Display"}}) {
            // Starts as false, so a small window that never opens fails the check as well.
            bool iconless = false;
            script().expectWindow(caption, [&](QDialog& small) {
                iconless = small.windowIcon().isNull();
                return int(QDialog::Rejected);
            });
            choose(d, item);
            EXPECT_TRUE(iconless) << caption;
        }
    });
}

// The next preview, of any report and after a restart, opens at the zoom the last one was
// left at.
TEST_F(ReportPreview, OpensAtTheZoomTheLastOneWasLeftAt) {
    // No Zoom comes last on purpose: the click further down needs a preview that opens with
    // thumbnails.
    const std::pair<const char*, const char*> zooms[] = {{"ZOOM200", "Zoom (200%)"},
                                                         {"ZOOMPAGEWIDTH", "Zoom (Page Width)"},
                                                         {"ZOOMNOZOOM", "No Zoom"}};
    preview(3, [](QDialog& d) { EXPECT_EQ(zone(d, 3), "No Zoom"); });
    for (const auto& [item, status] : zooms) {
        preview(3, [item = item](QDialog& d) { choose(d, item); });
        // A report of another length, so the zoom cannot have come from the report itself.
        preview(2, [item = item, status = status](QDialog& d) {
            EXPECT_EQ(zone(d, 3), status);
            EXPECT_TRUE(d.findChild<QAction*>(item)->isChecked()) << item;
        });
    }
    // A click on a page zooms in on it: left so, the next one opens at page width.
    preview(3, [](QDialog& d) {
        // Exit follows while the page is still zoomed, so page width is the zoom that is kept.
        QTest::mouseClick(thumbnail(d, PreviewFeq::FIRSTTHUMBNAIL), Qt::LeftButton);
        QApplication::processEvents();
    });
    preview(1, [](QDialog& d) { EXPECT_EQ(zone(d, 3), "Zoom (Page Width)"); });
}

TEST_F(ReportPreview, PrintLeavesGlobalResponseOne) {
    Pages pages(2);
    script().expectWindow("Report Preview", [](QDialog& d) {
        // Leaves through the menu item, without the Exit button that the preview helper presses.
        d.findChild<QAction*>("PRINT")->trigger();
        return d.result();
    });
    EXPECT_TRUE(previewReport(*pages.report, pages.queue, settingsFile));
}

// The letter that "&" marks in a control's text, in lower case; empty without one.
QString acceleratorOf(const QString& text) {
    // Qt turns "&Next" into "Alt+N", and the part after the last plus gives "n". A text without
    // "&" gives an empty sequence and so an empty letter.
    const QString letter = QKeySequence::mnemonic(text).toString(QKeySequence::PortableText);
    return letter.section('+', -1).toLower();
}

// Alt and a letter pick among the window's menus and prompts, a letter alone among the
// items of an open menu: within each group every item needs a letter of its own.
TEST_F(ReportPreview, EveryMenuItemHasALetterOfItsOwn) {
    preview(3, [](QDialog& d) {
        std::vector<std::pair<QString, QStringList>> groups;
        QStringList window;
        // A label's letter works only through its buddy, so labels without one do not compete for
        // letters.
        for (const QLabel* prompt : d.findChild<QToolBar*>()->findChildren<QLabel*>())
            if (prompt->buddy())
                window << prompt->text();
        for (const QAction* menu : d.findChild<QMenuBar*>()->actions()) {
            window << menu->text();
            QStringList items;
            for (const QAction* item : menu->menu()->actions())
                if (!item->isSeparator())
                    items << item->text();
            groups.emplace_back(menu->text(), items);
        }
        groups.emplace_back("the window", window);
        // Also keeps the test from passing with nothing to compare, should the menus or prompts
        // not be found.
        ASSERT_EQ(window.size(), 6); // three menus, three prompts
        for (const auto& [group, texts] : groups) {
            QStringList letters;
            for (const QString& text : texts) {
                const QString letter = acceleratorOf(text);
                // Reported with group and text, and the loop goes on, so one run names all the
                // clashes.
                EXPECT_FALSE(letter.isEmpty()) << group.toStdString() << ": " << text.toStdString();
                EXPECT_FALSE(letters.contains(letter))
                    << group.toStdString() << ": " << text.toStdString() << " shares its letter";
                letters << letter;
            }
        }
    });
}

TEST_F(ReportPreview, PInTheFileMenuPrints) {
    Pages pages(2);
    script().expectWindow("Report Preview", [](QDialog& d) {
        open(d);
        QMenu* file = d.findChild<QMenu*>("FILEMENU");
        // Unlike exec, popup returns at once, so the key can be sent to the open menu.
        file->popup(d.mapToGlobal(QPoint(0, 0)));
        QTest::keyClick(file, Qt::Key_P);
        return d.result();
    });
    EXPECT_TRUE(previewReport(*pages.report, pages.queue, settingsFile));
}

TEST_F(ReportPreview, SavesAllPagesAsAPdf) {
    preview(3, [](QDialog& d) {
        // Both answers are queued before the item is chosen, as the saving runs inside that call.
        script().expectFile("Save as PDF", "preview.pdf");
        script().expectMessage("Saved as PDF");
        choose(d, "SAVEPDF");
    });
    // The file was named without a folder, so the message must fill in the current one.
    EXPECT_EQ(script().lastMessage().text,
              "The pages were saved as preview.pdf in the folder " + QDir::currentPath() + ".");
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"preview.pdf", "-"});
    // The text can be read in full only after the program has ended, and a failure to run it stops
    // the test here.
    ASSERT_TRUE(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* sheet : {"Sheet 1", "Sheet 2", "Sheet 3"})
        EXPECT_TRUE(text.contains(sheet)) << sheet;
}
