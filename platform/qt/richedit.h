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

  signals:
    /// A paste or a drop brought `offered` characters, of which only `taken` fitted.
    void pastecut(qsizetype offered, qsizetype taken);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    int maxlength_ = defaultmaxlength;
};

}  // namespace quendrel
