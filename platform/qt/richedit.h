// The rich-text control of the source and output windows: a QTextEdit that holds at most a given
// number of characters, whatever way the text arrives (typing, pasting, dropping).
#pragma once

#include <QTextEdit>

namespace quendrel {

class RichEdit : public QTextEdit {
    Q_OBJECT
  public:
    /// What the window holds unless told otherwise.
    static constexpr int defaultmaxlength = 2000000;

    explicit RichEdit(QWidget* parent = nullptr);

    /// Characters the control takes at most (line breaks count one each).
    void setmaxlength(int characters) { maxlength_ = characters; }
    int maxlength() const { return maxlength_; }
    /// Characters that may still be added in place of the current selection.
    int room() const;

    /// QTextEdit gives its document the width of the view and the height -1: no pages. Qt's
    /// layout takes that for a page of 8,388,607 pixels and, once the text is taller (5,000 lines
    /// at 1500 points, 400,000 short lines), places the same line on the next page for ever. A
    /// height of 0 means no pages to the layout as well, without that page. QTextEdit sets -1
    /// again whenever it lays the text out for a new width; the control sets 0 again after it,
    /// and before each step of the layout that goes on between events.
    void keepunpaged();

  signals:
    /// A paste or a drop brought `offered` characters, of which only `taken` fitted.
    void pastecut(qsizetype offered, qsizetype taken);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    int maxlength_ = defaultmaxlength;
};

}  // namespace quendrel
