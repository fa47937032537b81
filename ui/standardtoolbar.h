// StandardToolBar: the rich-text editing toolbar above the source window. It formats the
// current document (the output window when it last had the focus, else the source window) and,
// on every selection change in either window, shows the formatting at its selection. The font
// list is filled at start-up; the name and size boxes show the display font.
#pragma once

#include <QToolBar>

#include <cstdint>
#include <functional>

namespace quendrel {
class RichDocument;
}

class QComboBox;
class QSpinBox;
class QToolButton;

namespace quendrel::ui {

class StandardToolBar : public QToolBar {
    Q_OBJECT
  public:
    explicit StandardToolBar(QWidget* parent = nullptr);

    /// Every installed typeface, one entry each, sorted.
    void fillfontlist();
    /// The name and size boxes show a font.
    void showfont(const QString& name, int size);

    /// The document the controls act on (`currentdocument`); until set they act on nothing.
    void setdocument(std::function<RichDocument&()> current);
    /// InputMemoSelectionChange: the controls show the formatting at the current document's
    /// selection.
    void refresh();
    /// Ctrl+B, Ctrl+I, Ctrl+U: flips the button of a style bit and applies it.
    void flipstyle(std::uint8_t bit);

    /// Set while the controls are being refreshed: the formatting reactions then do nothing.
    bool toolbarupdating = false;

    QAction *ToolButton1, *OpenButton, *SaveButton, *CutButton, *ToolButton2, *ToolButton3,
        *UndoButton;
    QComboBox* FontName;
    QSpinBox* FontSize;
    QAction *BoldButton, *ItalicButton, *UnderlineButton, *LeftAlign, *CenterAlign, *RightAlign,
        *BulletsButton;

  private:
    void FontNameChange(int index);
    void FontSizeChange(const QString& text);
    void FontSizeExit();
    void stylebuttonclick(QAction* button, std::uint8_t bit);
    void AlignButtonClick(QAction* button);
    void BulletsButtonClick();

    std::function<RichDocument&()> current_;
    QString sizetext_;  ///< what the size box holds as typed (it may be empty)
};

}  // namespace quendrel::ui
