#include "fixture.h"

#include "infowin/help.h"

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
#include <QTextBrowser>
#include <QTimer>

namespace {
const QString caption = QStringLiteral("Trovella Manager Help");

// Waits for the widget to be enabled, as the end of the search index's writing does.
bool becomesEnabled(QWidget* widget) {
    struct EnabledWatch : QObject {
        QEventLoop loop;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::EnabledChange)
                loop.quit();
            return false;
        }
    } watch;
    widget->installEventFilter(&watch);
    QTimer::singleShot(20000, &watch.loop, &QEventLoop::quit);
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
    auto* query = window.findChild<QHelpSearchQueryWidget*>(QStringLiteral("searchQuery"));
    ASSERT_TRUE(becomesEnabled(query));
    QLineEdit* input = nullptr;
    for (QLineEdit* edit : query->findChildren<QLineEdit*>())
        if (!input && edit->isVisibleTo(&window))
            input = edit;
    ASSERT_NE(input, nullptr);
    auto* list = window.findChild<QHelpSearchResultWidget*>(QStringLiteral("searchResults"))
                     ->findChild<QTextBrowser*>();
    ASSERT_NE(list, nullptr);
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
        const QFileInfo built(Manual().file());
        for (const QString& suffix : {QStringLiteral(".qhc"), QStringLiteral(".qch")})
            QFile::copy(built.absolutePath() + "/trovella" + suffix, "trovella" + suffix);
    }
    Manual manual{QFileInfo(QStringLiteral("trovella.qhc")).absoluteFilePath()};
};

TEST_F(Help, ContentsOpenAtTheManualsFirstPage) {
    const std::unique_ptr<QDialog> window(manual.contents());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(shownTab(*window), "Contents");
    EXPECT_TRUE(window->findChild<QTextBrowser*>(QStringLiteral("page"))
                    ->toPlainText()
                    .contains("keeps a list of the things in your home"));
    auto* contents = window->findChild<QHelpContentWidget*>(QStringLiteral("contents"));
    auto* model = qobject_cast<QHelpContentModel*>(contents->model());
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

void PrintTo(const Finding& f, std::ostream* os) {
    *os << f.word;
}

class HelpSearch : public Help, public testing::WithParamInterface<Finding> {};

TEST_P(HelpSearch, FindsThePageOfACommandByItsWords) {
    const std::unique_ptr<QDialog> window(manual.search());
    ASSERT_TRUE(window);
    QString results;
    search(*window, QString::fromUtf8(GetParam().word), results);
    EXPECT_TRUE(results.contains(QString::fromUtf8(GetParam().page))) << results.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Help, HelpSearch,
    testing::Values(Finding{"receipt", "documents.html"}, Finding{"warranty", "documents.html"},
                    Finding{"policy", "household.html"}, Finding{"insurer", "insurance.html"},
                    Finding{"thumbnails", "insurance.html"}, Finding{"calibration", "labels.html"},
                    Finding{"blank", "labels.html"}, Finding{"backups", "backups.html"},
                    Finding{"restore", "backups.html"}, Finding{"archive", "archives.html"},
                    Finding{"export", "archives.html"}, Finding{"TPS", "tpsfiles.html"},
                    Finding{"password", "tpsfiles.html"}, Finding{"safe", "files.html"}),
    [](const auto& row) { return std::string(row.param.word); });

// Copying the .trv alone leaves every document behind: the page on files says how to keep
// the whole inventory instead.
TEST_F(Help, ThePageOnFilesKeepsTheDocumentsWithTheCopy) {
    QHelpEngineCore engine(manual.file());
    ASSERT_TRUE(engine.setupData());
    const QString page = QString::fromUtf8(
        engine.fileData(QUrl("qthelp://org.example.trovella-manager.5.1/doc/files.html")));
    ASSERT_FALSE(page.isEmpty());
    EXPECT_FALSE(page.contains("by copying the .trv file")) << page.toStdString();
    EXPECT_TRUE(page.contains("Export with Documents")) << page.toStdString();
    EXPECT_TRUE(page.contains("Do not copy the .trv file alone")) << page.toStdString();
}

TEST_F(Help, TheManualStaysOpenBesideTheWindowsTheUserWorksIn) {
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
    EXPECT_TRUE(window.isNull());
}

TEST_F(Help, MissingHelpFileIsReported) {
    Manual missing(QStringLiteral("/no/such/folder/trovella.qhc"));
    script().expectMessage(caption);
    EXPECT_EQ(missing.contents(), nullptr);
    EXPECT_TRUE(script().lastMessage().text.contains("/no/such/folder/trovella.qhc"));
}
} // namespace
