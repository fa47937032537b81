// The help window "Quendrel Help": contents, index and full-text search of the compiled help
// (Quendrel.qch) beside the page they lead to. Its help collection is kept in the user's cache
// directory, so that an installed, read-only help file serves as well.
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QLineEdit;
class QTabWidget;

namespace quendrel {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    QHelpEngine* engine_;
};

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    /// `helpfile` is the help file's path as the start-up search left it.
    explicit HelpWindow(const QString& helpfile);

    /// The help could be opened.
    bool ready() const { return ready_; }
    /// The page of a file in the help ("options.html").
    void showpage(const QString& page);
    /// The contents: the first page, with the contents list in front.
    void showcontents();
    /// The index, filtered by a keyword.
    void showindex(const QString& keyword);

    QTabWidget* navigation;
    HelpBrowser* browser;

  private:
    QHelpEngine* engine_ = nullptr;
    QLineEdit* indexfilter_ = nullptr;
    QString namespace_;
    bool ready_ = false;
};

}  // namespace quendrel
