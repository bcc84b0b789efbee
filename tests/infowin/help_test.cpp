/*
 * Opens the manual's windows on a copy of the built help files and looks inside them by object
 * name. The search tests wait until the query field is enabled, type a word and wait for page
 * names in the result list. The colour tests walk the text document of a page and measure each
 * fragment against the background found under it. Both groups take their cases from tables, so a
 * new word or palette is one more row.
 */
#include "fixture.h"

#include "infowin/help.h"
#include "infowin/helpcolours.h"
#include "infowin/helpviewer.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngineCore>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

namespace {
const QString caption = QStringLiteral("Trovella Manager Help");

// Waits for the widget to be enabled, as the end of the search index's writing does.
bool becomesEnabled(QWidget* widget) {
    // The loop is left on any change of the enabled state, so the caller must ask the widget again
    // afterwards. Returning false from the filter lets the event go on to the widget.
    struct EnabledWatch : QObject {
        QEventLoop loop;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::EnabledChange)
                loop.quit();
            return false;
        }
    } watch;
    widget->installEventFilter(&watch);
    // The loop is the timer's receiver: a timeout still pending when the function returns is
    // dropped with it.
    QTimer::singleShot(20000, &watch.loop, &QEventLoop::quit);
    // A widget that is enabled already sends no change, and waiting for one would cost the full 20
    // seconds.
    if (!widget->isEnabled())
        watch.loop.exec();
    widget->removeEventFilter(&watch);
    return widget->isEnabled();
}

QString shownTab(QDialog& window) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabs"));
    return tabs->tabText(tabs->currentIndex());
}

// Types the word into the search as a user would and returns the result list's text.
void search(QDialog& window, const QString& word, QString& results) {
    // The ASSERT macros leave a function without a value, so this one returns void and hands the
    // text back through its parameter.
    auto* query = window.findChild<QHelpSearchQueryWidget*>(QStringLiteral("searchQuery"));
    ASSERT_TRUE(becomesEnabled(query));
    QLineEdit* input = nullptr;
    // The query widget can hold more than one field, so the first that would show with the window
    // is taken.
    for (QLineEdit* edit : query->findChildren<QLineEdit*>())
        if (!input && edit->isVisibleTo(&window))
            input = edit;
    ASSERT_NE(input, nullptr);
    auto* list = window.findChild<QHelpSearchResultWidget*>(QStringLiteral("searchResults"))
                     ->findChild<QTextBrowser*>();
    ASSERT_NE(list, nullptr);
    // The list's text may change several times before it holds a result. The loop below goes on
    // after each change until a page name appears, and gives up when 20 seconds pass without one.
    // The text is handed over even then, so the caller's failure message shows what the list said.
    QSignalSpy shown(list, &QTextEdit::textChanged);
    QTest::keyClicks(input, word);
    QTest::keyClick(input, Qt::Key_Return);
    while (!list->toHtml().contains(QStringLiteral(".html")) && shown.wait(20000)) {
    }
    results = list->toHtml();
}

// Each test reads its own copy of the built manual: the search index is written beside it.
class Help : public TrovellaTest {
protected:
    void SetUp() override {
        // The collection (.qhc) refers to the compressed help file (.qch), so both are copied side
        // by side under their own names.
        const QFileInfo built(Manual().file());
        for (const QString& suffix : {QStringLiteral(".qhc"), QStringLiteral(".qch")})
            QFile::copy(built.absolutePath() + "/trovella" + suffix, "trovella" + suffix);
    }
    Manual manual{QFileInfo(QStringLiteral("trovella.qhc")).absoluteFilePath()};
};

TEST_F(Help, ContentsOpenAtTheManualsFirstPage) {
    // The caller owns the window it is given; the unique_ptr closes the manual at the end of the
    // test.
    const std::unique_ptr<QDialog> window(manual.contents());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(shownTab(*window), "Contents");
    EXPECT_TRUE(window->findChild<QTextBrowser*>(QStringLiteral("page"))
                    ->toPlainText()
                    .contains("keeps a list of the things in your home"));
    auto* contents = window->findChild<QHelpContentWidget*>(QStringLiteral("contents"));
    auto* model = qobject_cast<QHelpContentModel*>(contents->model());
    // The contents are filled in the background and may be there already. The signal is waited for
    // only while the model is empty, because one sent before the spy was made would not be seen.
    QSignalSpy created(model, &QHelpContentModel::contentsCreated);
    if (model->rowCount() == 0) {
        EXPECT_TRUE(created.wait(20000));
    }
    EXPECT_GT(model->rowCount(), 0);
}

TEST_F(Help, SearchFindsAWordOfTheManual) {
    const std::unique_ptr<QDialog> window(manual.search());
    ASSERT_TRUE(window);
    EXPECT_EQ(shownTab(*window), "Search");
    QString results;
    search(*window, QStringLiteral("heir"), results);
    EXPECT_TRUE(results.contains("fieldnames.html")) << results.toStdString();
}

// Each command has its page, and the search finds it by the words a user would type.
struct Finding {
    const char* word;
    const char* page;
};

// Found by GoogleTest through the argument's type; a failure then prints the word instead of the
// raw bytes of the struct.
void PrintTo(const Finding& f, std::ostream* os) {
    *os << f.word;
}

// Deriving from Help gives each word its own copy of the manual, so no case depends on an index
// that another one wrote.
class HelpSearch : public Help, public testing::WithParamInterface<Finding> {};

TEST_P(HelpSearch, FindsThePageOfACommandByItsWords) {
    const std::unique_ptr<QDialog> window(manual.search());
    ASSERT_TRUE(window);
    QString results;
    search(*window, QString::fromUtf8(GetParam().word), results);
    EXPECT_TRUE(results.contains(QString::fromUtf8(GetParam().page))) << results.toStdString();
}

// The word becomes the last part of the test's name, as in
// FindsThePageOfACommandByItsWords/receipt. A word may therefore stand here once and must be made
// of letters, digits or underscores, while a page may be repeated.
INSTANTIATE_TEST_SUITE_P(
    Help, HelpSearch,
    testing::Values(Finding{"receipt", "documents.html"}, Finding{"warranty", "documents.html"},
                    Finding{"policy", "household.html"}, Finding{"insurer", "insurance.html"},
                    Finding{"thumbnails", "insurance.html"}, Finding{"calibration", "labels.html"},
                    Finding{"blank", "labels.html"}, Finding{"backups", "backups.html"},
                    Finding{"restore", "backups.html"}, Finding{"archive", "archives.html"},
                    Finding{"export", "archives.html"}, Finding{"TPS", "tpsfiles.html"},
                    Finding{"password", "tpsfiles.html"}, Finding{"safe", "files.html"},
                    Finding{"chosen", "chosen.html"}, Finding{"appraiser", "worth.html"},
                    Finding{"EXPIRED", "worthreports.html"}, Finding{"adjuster", "lossclaim.html"},
                    Finding{"spreadsheet", "spreadsheet.html"},
                    Finding{"currency", "amountsanddates.html"},
                    Finding{"decimal", "amountsanddates.html"}),
    [](const auto& row) { return std::string(row.param.word); });

// Copying the .trv alone leaves every document behind: the page on files says how to keep
// the whole inventory instead.
TEST_F(Help, ThePageOnFilesKeepsTheDocumentsWithTheCopy) {
    // Reads the page straight from the collection, without a window; setupData() has to succeed
    // before files can be fetched.
    QHelpEngineCore engine(manual.file());
    ASSERT_TRUE(engine.setupData());
    const QString page = QString::fromUtf8(
        engine.fileData(QUrl("qthelp://org.example.trovella-manager.5.1/doc/files.html")));
    // An address the collection does not know gives empty data, and an empty page would pass the
    // next check for having no text at all.
    ASSERT_FALSE(page.isEmpty());
    EXPECT_FALSE(page.contains("by copying the .trv file")) << page.toStdString();
    EXPECT_TRUE(page.contains("Export with Documents")) << page.toStdString();
    EXPECT_TRUE(page.contains("Do not copy the .trv file alone")) << page.toStdString();
}

TEST_F(Help, TheManualStaysOpenBesideTheWindowsTheUserWorksIn) {
    // A watching pointer, not an owner: it turns null when the window is destroyed, which the last
    // check of this test relies on.
    const QPointer<QDialog> window = manual.contents();
    ASSERT_TRUE(window);
    // Nothing waits for it: the call is back while the window is up, and it blocks none.
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Asked for again, the manual is still one window, at the search now.
    const std::unique_ptr<QDialog> again(manual.search());
    ASSERT_TRUE(again);
    EXPECT_EQ(shownTab(*again), "Search");
    // Null means the second call destroyed the first window rather than reusing it. Had a
    // unique_ptr held that window, it would be deleted twice.
    EXPECT_TRUE(window.isNull());
}

// The ratio is (lighter luminance + 0.05) / (darker luminance + 0.05). Black and white give 1.05 /
// 0.05 = 21 in either order, and two equal colours give 1. The grey #777777 has a luminance of
// about 0.184, so on white it gives 1.05 / 0.234, just short of the 4.5 asked of text.
TEST(HelpColours, ContrastIsMeasuredAsTheGuidelinesDo) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(QColor("#777777"), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(QColor("#1f3a7a"), QColor("#1f3a7a")), 1.0, 0.001);
    // A dark blue heading on a dark page is moved until it reads.
    const QColor moved = readableOn(QColor("#1f3a7a"), QColor("#2a2a2a"), 4.5);
    // The blue starts at about 1.3 on this grey, far below the 4.5 asked for.
    EXPECT_GE(contrastRatio(moved, QColor("#2a2a2a")), 4.5);
    // A colour that reads already comes back unchanged.
    EXPECT_EQ(readableOn(QColor("#1f3a7a"), Qt::white, 4.5), QColor("#1f3a7a"));
}

// The colours are kept as #rrggbb text for QColor to parse; name is printed on failure and also
// names the test.
struct Colours {
    const char* name;
    const char* window;
    const char* base;
    const char* text;
    const char* link;
    const char* tipBase;
    const char* tipText;
};

void PrintTo(const Colours& c, std::ostream* os) {
    *os << c.name;
}

// The two-colour constructor derives a whole palette from the window colour, and the roles that
// matter to the page are then set one by one for all colour groups.
QPalette paletteOf(const Colours& c) {
    QPalette palette(QColor(c.window), QColor(c.window));
    palette.setColor(QPalette::Base, QColor(c.base));
    palette.setColor(QPalette::Text, QColor(c.text));
    palette.setColor(QPalette::WindowText, QColor(c.text));
    palette.setColor(QPalette::Link, QColor(c.link));
    palette.setColor(QPalette::ToolTipBase, QColor(c.tipBase));
    palette.setColor(QPalette::ToolTipText, QColor(c.tipText));
    return palette;
}

// An unset brush still reports a colour, black, so the style decides whether the fallback is used.
QColor set(const QBrush& brush, const QColor& otherwise) {
    return brush.style() == Qt::NoBrush ? otherwise : brush.color();
}

// Every piece of text on the page shown, with the contrast of its colour on what is drawn
// under it, below the readable ratio.
QStringList unreadableTexts(QTextBrowser& page) {
    const QTextDocument& document = *page.document();
    const QColor base =
        set(document.rootFrame()->frameFormat().background(), page.palette().color(QPalette::Base));
    QStringList unreadable;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The background is looked up from the outside in: page, block, table cell, fragment. Each
        // one that sets none falls back to the colour found before it.
        QColor under = set(block.blockFormat().background(), base);
        QTextCursor cursor(block);
        if (QTextTable* table = cursor.currentTable())
            under = set(table->cellAt(cursor).format().background(), under);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Blank text draws no glyphs, so its colour cannot make it unreadable.
            if (fragment.text().trimmed().isEmpty())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QColor shownUnder = set(format.background(), under);
            // A fragment without its own colour is drawn in a palette colour, and links have a
            // separate one, so a poor link colour is caught too.
            const QColor text =
                set(format.foreground(), format.isAnchor() ? page.palette().color(QPalette::Link)
                                                           : page.palette().color(QPalette::Text));
            const double ratio = contrastRatio(text, shownUnder);
            // A blue heading on a dark page would be listed with its first 40 characters, both
            // colours and the ratio to two decimals.
            if (ratio < 4.5)
                unreadable << QStringLiteral("%1 (%2 on %3: %4)")
                                  .arg(fragment.text().left(40), text.name(), shownUnder.name())
                                  .arg(ratio, 0, 'f', 2);
        }
    }
    return unreadable;
}

class HelpColoursOfPalette : public Help, public testing::WithParamInterface<Colours> {};

// Every page of the manual, shown in the palette.
TEST_P(HelpColoursOfPalette, EveryTextOfEveryPageReads) {
    const QPalette palette = paletteOf(GetParam());
    const QPalette before = QApplication::palette();
    // The palette belongs to the whole application. It is put back before the first ASSERT can
    // leave the test, or the tests that follow would run in it.
    QApplication::setPalette(palette);
    const std::unique_ptr<QDialog> window(manual.contents());
    QApplication::setPalette(before);
    ASSERT_TRUE(window);
    // The cast is unchecked: it holds as long as the manual's window is a HelpViewer.
    auto* viewer = static_cast<HelpViewer*>(window.get());
    auto* page = window->findChild<QTextBrowser*>(QStringLiteral("page"));
    QHelpEngineCore engine(manual.file());
    ASSERT_TRUE(engine.setupData());
    // The list of pages comes from the collection, so a page added to the manual is covered
    // without a change here. The count is checked because an empty list would let the loop pass
    // without looking at anything.
    const QList<QUrl> pages = engine.files(engine.registeredDocumentations().constFirst(),
                                           QString(), QStringLiteral("html"));
    ASSERT_GT(pages.size(), 10);
    for (const QUrl& url : pages) {
        viewer->showPage(url);
        EXPECT_EQ(unreadableTexts(*page), QStringList()) << url.toString().toStdString();
    }
}

// The desktop changes its colours while the manual is open: the page shown takes them.
TEST_F(Help, ThePageShownTakesTheDesktopsNewColours) {
    const std::unique_ptr<QDialog> window(manual.contents());
    ASSERT_TRUE(window);
    auto* page = window->findChild<QTextBrowser*>(QStringLiteral("page"));
    const QPalette dark =
        paletteOf({"Dark", "#353535", "#2a2a2a", "#e0e0e0", "#2a82da", "#353535", "#e0e0e0"});
    // No page is loaded after this: the palette change alone has to recolour the text, and the
    // same page must still be there.
    window->setPalette(dark);
    EXPECT_EQ(page->document()->rootFrame()->frameFormat().background().color(), QColor("#2a2a2a"));
    EXPECT_EQ(unreadableTexts(*page), QStringList());
    EXPECT_TRUE(page->toPlainText().contains("keeps a list of the things in your home"));
}

INSTANTIATE_TEST_SUITE_P(
    Help, HelpColoursOfPalette,
    testing::Values(
        Colours{"Light", "#efefef", "#ffffff", "#000000", "#0000ff", "#ffffdc", "#000000"},
        Colours{"Dark", "#353535", "#2a2a2a", "#e0e0e0", "#2a82da", "#353535", "#e0e0e0"},
        // A dark desktop that left the tool tips and links as they were.
        Colours{"DarkWithLightTips", "#353535", "#1e1e1e", "#dddddd", "#0000ff", "#ffffdc",
                "#000000"},
        Colours{"HighContrast", "#000000", "#000000", "#ffffff", "#ffff00", "#000000", "#ffffff"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Help, MissingHelpFileIsReported) {
    // Uses a Manual of its own, as the fixture's has its files. The message is expected before the
    // call because it comes up during it, and the caller gets a null window.
    Manual missing(QStringLiteral("/no/such/folder/trovella.qhc"));
    script().expectMessage(caption);
    EXPECT_EQ(missing.contents(), nullptr);
    EXPECT_TRUE(script().lastMessage().text.contains("/no/such/folder/trovella.qhc"));
}
} // namespace
