// The main window TTranslate (module mainform): the source and output windows under the two
// direction tabs, the divider between them, the Add box, the command buttons and the three
// timers. The handlers keep the names the design gives them and stay thin: translation is the
// engine's (driver.h), adding and saving the dictionary's (addentry.h, savequit.h), the stored
// settings settingsio.h's. The implementation is spread over mainform*.cpp by subject.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

#include "dictionary/wordsfile.h"
#include "engine/runcontrols.h"
#include "platform/qt/qteventpump.h"
#include "platform/qt/qtrichdocument.h"
#include "ui/layoutpass.h"

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace quendrel {
class Messages;
class RichEdit;
class SettingsStore;
}  // namespace quendrel

namespace quendrel::ui {

class AddBox;
class Divider;
class PopupPanel;
class StandardToolBar;
class TabArea;
class WindowRunControls;

/// What the window takes from the program, and tests replace.
struct WindowServices {
    SettingsStore& key;        ///< where the stored settings live
    Messages& messages;        ///< message boxes and questions
    std::string programdir;    ///< the directory of the data files
    ProgressFn progress = {};  ///< the dictionary load's progress (the splash window)
};

/// Values of `activedocument`: the text control that last received the focus.
enum ActiveDocument { SourceDocument = 1, OutputDocument = 2, AddBoxDocument = 3 };

class TTranslate : public QWidget {
    Q_OBJECT
  public:
    /// Runs the window's part of the start-up, the dictionary load included.
    explicit TTranslate(const WindowServices& services, QWidget* parent = nullptr);
    /// FormDestroy: stores the settings.
    ~TTranslate() override;

    /// The main dictionary could not be read: the program must end before the user works.
    bool terminaterequested() const { return terminate_; }

    // Handlers, named as designed.
    void FormResize();
    void FormShow();
    void setmargins();
    void TabControl1Change();
    void TranslateButtonClick();
    void Button2Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void CopyButtonClick();
    void PasteButtonClick();
    void BracketscheckboxClick();
    void InputMemoChange();
    void SearchButtonClick();
    void ExactMatchCheckBoxClick();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void QuitButtonClick();
    bool FormCloseQuery();
    void FormDestroy();
    void addchtoedit(int code);
    void Panel2MouseDown();
    void Panel2MouseMove(QPoint global);
    void Panel2MouseUp();
    /// A second start asked this instance to come forward: restore when minimised, raise,
    /// activate.
    void comeforward();

    /// `activedocument` and the document it selects (`currentdocument`).
    int activedocument = SourceDocument;
    RichDocument& currentdocument();

    QtRichDocument& sourcedocument() { return *inputdoc_; }
    QtRichDocument& outputdocument() { return *outputdoc_; }
    const TranslationContext& context() const { return *context_; }
    const WindowGeometry& windowgeometry() const { return geometry_; }
    const SplitState& splitstate() const { return split_; }
    /// The window's outer size as the layout counts it (client plus the design's frame).
    QSize outersize() const;
    /// The name of the help file, found along the search path at start-up.
    QString helpfile;
    /// The source file last opened or saved (files step); Clear empties it.
    std::string lastsourcefile;

    // Controls
    TabArea* TabControl1;
    QLabel* Label1;
    RichEdit* InputMemo;
    QPushButton* PasteButton;
    Divider* Panel2;
    QLabel* Label2;
    QPushButton* CopyButton;
    RichEdit* RichOutput;
    QLabel* progresslabel;
    QCheckBox* Bracketscheckbox;
    QLineEdit* Edit2;
    QCheckBox* ExactMatchCheckBox;
    StandardToolBar* ToolBar;  ///< `StandardToolBar`
    PopupPanel* Panel1;
    QPushButton* SearchButton;
    QFrame* Bevel1;
    AddBox* addbox;  ///< Label3, Edit1, AddButton, AddedLabel and the four letter buttons
    QPushButton* AboutButton;
    QPushButton* spellbutton;
    QPushButton* Optionsbutton;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QPushButton* Button2;
    QPushButton* TranslateButton;
    QPushButton* QuitButton;
    QStatusBar* StatusBar;
    QTimer Timer1, Timer2, Timer3;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Creation, in the order the constructor runs them.
    void createcontrols();
    void fitwindowfont();
    void FormCreate();
    void connectsignals();

    void centreonscreen();
    void readsettings();
    void startsecondtab();
    void applylayoutresult(const LayoutResult& result);
    void applygeometry();
    /// Ends the program after the quit check has allowed it.
    void endapplication();

    // Keys (mainform_keys.cpp)
    bool FormKeyDown(QKeyEvent* key);
    bool InputMemoKeyDown(QObject* control, QKeyEvent* key);
    bool Edit2KeyDown(QKeyEvent* key);

    SettingsStore& key_;
    Messages& messages_;
    std::string programdir_;
    ProgressFn progress_;

    std::unique_ptr<QtRichDocument> inputdoc_, outputdoc_;
    QtEventPump pump_;
    std::unique_ptr<WindowRunControls> controls_;
    std::unique_ptr<TranslationContext> context_;

    WindowGeometry geometry_ = WindowGeometry::design();
    SplitState split_;
    bool terminate_ = false;
    bool shownonce_ = false;
    bool quitapproved_ = false;
    bool destroyed_ = false;
};

}  // namespace quendrel::ui
