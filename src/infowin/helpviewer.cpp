/*
 * Shows the manual in two panes, with tabs for the contents tree and the search on the left and
 * the page on the right. Contents links, search results and qthelp: links in the page all end in
 * showPage, while other links in the page go to openWebPage. The page gets its data through
 * HelpPage::loadResource, which takes it out of the engine and recolours style sheets for the
 * palette. The engine has to be set up beforehand and must outlive the page.
 */
#include "helpviewer.h"

#include "helpcolours.h"
#include "platform/ui/programicon.h"
#include "webpages.h"

#include "platform/ui/dialogunits.h"

#include <QEvent>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Shows the pages of the help file, whose addresses are qthelp: ones.
class HelpPage : public QTextBrowser {
public:
    HelpPage(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

    QVariant loadResource(int type, const QUrl& url) override {
        // Style sheets and pictures come with addresses relative to their page.
        const QUrl resolved = source().resolved(url);
        if (resolved.scheme() == QLatin1String("qthelp") &&
            type == QTextDocument::StyleSheetResource)
            return styleSheetForPalette(engine_.fileData(resolved), palette());
        if (resolved.scheme() == QLatin1String("qthelp"))
            return engine_.fileData(resolved);
        return QTextBrowser::loadResource(type, url);
    }

protected:
    // The desktop changed its colours: the page takes them as it is read again. The style
    // sheet read for the old ones stays with the page until it is cleared.
    void changeEvent(QEvent* event) override {
        QTextBrowser::changeEvent(event);
        if (event->type() != QEvent::PaletteChange || source().isEmpty())
            return;
        // The address is kept before the page is emptied. Clearing the history as well makes
        // setSource load the page again although its address is the same.
        const QUrl shown = source();
        clear();
        clearHistory();
        setSource(shown);
    }

private:
    QHelpEngine& engine_;
};

QUrl startPage(QHelpEngine& engine) {
    // constFirst needs at least one registered documentation, which showHelp checks before it
    // makes the window.
    return QUrl(QStringLiteral("qthelp://%1/doc/index.html")
                    .arg(engine.registeredDocumentations().constFirst()));
}
} // namespace

HelpViewer::HelpViewer(QHelpEngine& engine, Start start) : engine_(engine) {
    setWindowIcon(programIcon());
    const DialogUnits units(windowFont());
    resize(units.x(520), units.y(320));

    auto* splitter = new QSplitter(this);
    tabs_ = new QTabWidget(splitter);
    tabs_->setObjectName(QStringLiteral("tabs"));

    QHelpContentWidget* contents = engine.contentWidget();
    contents->setObjectName(QStringLiteral("contents"));
    tabs_->addTab(contents, QStringLiteral("Contents"));
    connect(engine.contentModel(), &QHelpContentModel::contentsCreated, contents,
            &QTreeView::expandAll);
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpViewer::showPage);

    QHelpSearchEngine* search = engine.searchEngine();
    auto* searchTab = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchTab);
    QHelpSearchQueryWidget* query = search->queryWidget();
    query->setObjectName(QStringLiteral("searchQuery"));
    QHelpSearchResultWidget* results = search->resultWidget();
    results->setObjectName(QStringLiteral("searchResults"));
    searchLayout->addWidget(query);
    searchLayout->addWidget(results, 1);
    tabs_->addTab(searchTab, QStringLiteral("Search"));
    connect(query, &QHelpSearchQueryWidget::search, search,
            [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpViewer::showPage);
    // A search before the index is written would find nothing.
    query->setEnabled(false);
    // Connected before the indexing starts, so that its end cannot be missed; without this signal
    // the query would stay disabled.
    connect(search, &QHelpSearchEngine::indexingFinished, query, [query] {
        query->setEnabled(true);
        query->setFocus();
    });
    search->reindexDocumentation();

    page_ = new HelpPage(engine, splitter);
    page_->setObjectName(QStringLiteral("page"));
    // The page does not follow links itself, so that the scheme decides where each one goes.
    page_->setOpenLinks(false);
    connect(page_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("qthelp"))
            showPage(url);
        else
            openWebPage(url.toString());
    });
    splitter->setStretchFactor(1, 1);
    // Together 520 units, the width the window was given; the stretch factor lets the page take
    // the extra width when the window grows.
    splitter->setSizes({units.x(160), units.x(360)});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    // The numbers follow the order of the addTab calls: 0 is the contents, 1 the search.
    tabs_->setCurrentIndex(start == Start::Search ? 1 : 0);
    // Comes last, since showPage uses page_.
    showPage(startPage(engine));
}

void HelpViewer::showPage(const QUrl& url) {
    page_->setSource(url);
}
