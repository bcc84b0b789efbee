#include "fixture.h"

#include "infowin/help.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

namespace {
const QString caption = QStringLiteral("Trovella Manager Help");

QString shownTab(QDialog& window) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabs"));
    return tabs->tabText(tabs->currentIndex());
}

// Types the word into the search as a user would and returns the result list's text.
void search(QDialog& window, const QString& word, QString& results) {
    auto* query = window.findChild<QHelpSearchQueryWidget*>(QStringLiteral("searchQuery"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return query->isEnabled(); }, 20000));
    QLineEdit* input = nullptr;
    for (QLineEdit* edit : query->findChildren<QLineEdit*>())
        if (!input && edit->isVisibleTo(&window))
            input = edit;
    ASSERT_NE(input, nullptr);
    QTest::keyClicks(input, word);
    QTest::keyClick(input, Qt::Key_Return);
    auto* list = window.findChild<QHelpSearchResultWidget*>(QStringLiteral("searchResults"))
                     ->findChild<QTextBrowser*>();
    ASSERT_NE(list, nullptr);
    (void)QTest::qWaitFor([&] { return list->toHtml().contains(QStringLiteral(".html")); }, 20000);
    results = list->toHtml();
}

// Each test reads its own copy of the built manual: the search index is written beside it.
class Help : public TrovellaTest {
protected:
    void SetUp() override {
        const QFileInfo built(helpFile());
        for (const QString& suffix : {QStringLiteral(".qhc"), QStringLiteral(".qch")})
            QFile::copy(built.absolutePath() + "/trovella" + suffix, "trovella" + suffix);
        setHelpFile(QFileInfo(QStringLiteral("trovella.qhc")).absoluteFilePath());
    }
    void TearDown() override {
        setHelpFile({});
        TrovellaTest::TearDown();
    }
};

TEST_F(Help, ContentsOpenAtTheManualsFirstPage) {
    script().expectWindow(caption, [](QDialog& window) {
        EXPECT_EQ(shownTab(window), "Contents");
        EXPECT_TRUE(window.findChild<QTextBrowser*>(QStringLiteral("page"))
                        ->toPlainText()
                        .contains("keeps a list of the things in your home"));
        auto* contents = window.findChild<QHelpContentWidget*>(QStringLiteral("contents"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return contents->model()->rowCount() > 0; }, 10000));
        return 0;
    });
    helpContents();
}

TEST_F(Help, SearchFindsAWordOfTheManual) {
    QString tab, results;
    script().expectWindow(caption, [&](QDialog& window) {
        tab = shownTab(window);
        search(window, QStringLiteral("heir"), results);
        return 0;
    });
    helpSearch();
    EXPECT_EQ(tab, "Search");
    EXPECT_TRUE(results.contains("fieldnames.html")) << results.toStdString();
}

TEST_F(Help, MissingHelpFileIsReported) {
    setHelpFile(QStringLiteral("/no/such/folder/trovella.qhc"));
    script().expectMessage(caption);
    helpContents();
    EXPECT_TRUE(script().lastMessage().text.contains("/no/such/folder/trovella.qhc"));
}
} // namespace
