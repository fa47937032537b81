// StandardToolBar: the rich-text editing toolbar above the source window. Its buttons stand in
// place for the editing-toolbar step, which gives them their work; the font list is filled at
// start-up and the name and size boxes show the display font.
#pragma once

#include <QToolBar>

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

    QAction *ToolButton1, *OpenButton, *SaveButton, *CutButton, *ToolButton2, *ToolButton3,
        *UndoButton;
    QComboBox* FontName;
    QSpinBox* FontSize;
    QAction *BoldButton, *ItalicButton, *UnderlineButton, *LeftAlign, *CenterAlign, *RightAlign,
        *BulletsButton;
};

}  // namespace quendrel::ui
