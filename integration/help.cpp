/*
 * Answers help requests from a single help window built on a Qt help collection. helprequest maps
 * each command to a call on that window and creates it on first use through openhelpwindow. The
 * window is held in a guarded pointer that clears itself once the window, which deletes itself on
 * close, goes away. HelpWindow registers the help file into a collection in the cache directory,
 * then builds Contents, Index and Search tabs beside a HelpBrowser that loads qthelp: URLs through
 * the engine. When ready_ is false, the browser shows a notice and page requests do nothing.
 */
#include "integration/help.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include "integration/about.h"
#include "integration/helpwindow.h"
#include "integration/systemlook.h"

namespace quendrel {
namespace {

/// The pages that the program's context numbers open.
QString contextpage(int context) {
    // Only optionscontext has its own page; any other context number, including the default 0,
    // opens the start page.
    return context == optionscontext ? QStringLiteral("options.html")
                                     : QStringLiteral("index.html");
}

// QPointer becomes null when the window is deleted, so after a close the next request builds a new
// window and never touches the old one.
QPointer<HelpWindow> helpwindow;

HelpWindow* openhelpwindow(const QString& helpfile) {
    // Only the first request in a window's life creates it and connects it to aboutToQuit; later
    // requests just show, raise and activate the existing window.
    if (helpwindow == nullptr) {
        helpwindow = new HelpWindow(helpfile);
        // Closing the main window ends the program even while help is open.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, helpwindow.data(), &QWidget::close);
    }
    helpwindow->show();
    helpwindow->raise();
    helpwindow->activateWindow();
    return helpwindow;
}

}  // namespace

HelpBrowser::HelpBrowser(QHelpEngine* engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
    setOpenExternalLinks(true);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Only qthelp: URLs are read from the collection through the engine; any other scheme, or a
    // browser without an engine, falls back to the browser's own loading.
    if (engine_ != nullptr && name.scheme() == QStringLiteral("qthelp"))
        return engine_->fileData(name);
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const QString& helpfile) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Quendrel Help"));
    setWindowIcon(programicon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    applywindowfont(this);
    QSize size(900, 640);
    // The default 900 by 640 is bounded to nine tenths of the primary screen's free area in each
    // dimension; e.g. a 1280 by 680 area gives 900 by 612.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);

    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The collection file is kept in the writable cache directory, which is created first if it is
    // missing; setReadOnly(false) lets the engine write to it.
    QDir().mkpath(cache);
    engine_ = new QHelpEngine(QDir(cache).filePath(QStringLiteral("Quendrel.qhc")), this);
    engine_->setReadOnly(false);
    const QFileInfo file(helpfile);
    // Registration is tried only when the help file exists and the collection opens; an empty
    // namespace read from the file also leaves ready_ unset.
    if (file.isFile() && engine_->setupData()) {
        namespace_ = QHelpEngineCore::namespaceName(file.absoluteFilePath());
        if (!namespace_.isEmpty()) {
            // Registered afresh each run: the help file may have moved or been rebuilt.
            engine_->unregisterDocumentation(namespace_);
            ready_ = engine_->registerDocumentation(file.absoluteFilePath());
        }
    }

    browser = new HelpBrowser(engine_, this);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    navigation = new QTabWidget(this);
    navigation->setObjectName(QStringLiteral("HelpNavigation"));

    QHelpContentWidget* contents = engine_->contentWidget();
    // The contents are read in the background: open them out once they are there.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents,
            [contents] { contents->expandAll(); });
    navigation->addTab(contents, tr("Contents"));
    // Contents entries and search results both open through this one lambda, which points the
    // browser at the activated URL.
    const auto show = [this](const QUrl& url) { browser->setSource(url); };
    connect(contents, &QHelpContentWidget::linkActivated, browser, show);

    auto* indexpage = new QWidget(this);
    indexfilter_ = new QLineEdit(indexpage);
    indexfilter_->setPlaceholderText(tr("Look for:"));
    QHelpIndexWidget* index = engine_->indexWidget();
    auto* indexlayout = new QVBoxLayout(indexpage);
    indexlayout->addWidget(indexfilter_);
    indexlayout->addWidget(index);
    navigation->addTab(indexpage, tr("Index"));
    // Each keystroke filters the index. Enter activates the current item, which arrives as
    // documentActivated for one target or documentsActivated for several; with several targets,
    // the first one opens.
    connect(indexfilter_, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    connect(indexfilter_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(
        index, &QHelpIndexWidget::documentActivated, browser,
        [this](const QHelpLink& document, const QString&) { browser->setSource(document.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, browser,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty()) browser->setSource(documents.first().url);
            });

    QHelpSearchEngine* search = engine_->searchEngine();
    auto* searchpage = new QWidget(this);
    auto* searchlayout = new QVBoxLayout(searchpage);
    searchlayout->addWidget(search->queryWidget());
    searchlayout->addWidget(search->resultWidget(), 1);
    navigation->addTab(searchpage, tr("Search"));
    // The query widget only emits a signal; the search itself is started here with the widget's
    // current input.
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
            [search] { search->search(search->queryWidget()->searchInput()); });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, browser, show);
    // The search index is rebuilt only when the documentation registered, so the search tab has
    // content to index.
    if (ready_) search->reindexDocumentation();

    auto* splitter = new QSplitter(this);
    splitter->addWidget(navigation);
    splitter->addWidget(browser);
    splitter->setStretchFactor(1, 1);
    // The navigation pane gets 340 pixels and the browser the rest of the width chosen above.
    splitter->setSizes({340, size.width() - 340});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    if (!ready_) {
        // The notice names only the file, HTML-escaped, not a full path.
        browser->setHtml(tr("<h2>Help is not available</h2><p>The help file <b>%1</b> was not "
                            "found in the current directory, the program's directory or the "
                            "directories of PATH.</p>")
                             .arg(QFileInfo(helpfile).fileName().toHtmlEscaped()));
    }
}

void HelpWindow::showpage(const QString& page) {
    if (!ready_) return;
    browser->setSource(QUrl(QStringLiteral("qthelp://%1/doc/%2").arg(namespace_, page)));
}

void HelpWindow::showcontents() {
    // Tab 0 is Contents and tab 1 is Index, following the order in which the constructor added
    // them.
    navigation->setCurrentIndex(0);
    showpage(QStringLiteral("index.html"));
}

void HelpWindow::showindex(const QString& keyword) {
    navigation->setCurrentIndex(1);
    // Setting the text fires textChanged, so the index is already filtered to the keyword when
    // focus moves to the filter.
    indexfilter_->setText(keyword);
    indexfilter_->setFocus();
}

bool helprequest(const QString& helpfile, int command, int context, const QString& keyword) {
    // Any command other than the named cases, HelpFinder included, opens the contents; HelpQuit
    // only closes an existing window and never creates one.
    switch (command) {
        case HelpContext:
        case HelpContextPopup:
            openhelpwindow(helpfile)->showpage(contextpage(context));
            break;
        case HelpKey:
            openhelpwindow(helpfile)->showindex(keyword);
            break;
        case HelpQuit:
            if (helpwindow != nullptr) helpwindow->close();
            break;
        default:
            openhelpwindow(helpfile)->showcontents();
            break;
    }
    return true;
}

}  // namespace quendrel
