// The main window TTranslate (module mainform): the source and output windows under the two
// direction tabs, the divider between them, the Add box, the command buttons and the three
// timers. The handlers keep the names the design gives them and stay thin: translation is the
// engine's (driver.h), adding and saving the dictionary's (addentry.h, savequit.h), the stored
// settings settingsio.h's. The implementation is spread over mainform*.cpp by subject.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/progress.h"
#include "engine/runcontrols.h"
#include "platform/edictionarylink.h"
#include "platform/qt/qteventpump.h"
#include "platform/qt/qtrichdocument.h"
#include "ui/layoutpass.h"
#include "ui/optionsform.h"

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
class SelectionReadyFilter;
class RichEdit;
class SettingsStore;
class WordsLoad;
}  // namespace quendrel

namespace quendrel::ui {

class AddBox;
class ContextMenu;
class Divider;
class FileCommands;
class FileDialogs;
class FindDialog;
class PopupPanel;
class StandardToolBar;
class TabArea;
class WindowRunControls;

/// What the window takes from the program, and tests replace; built with designated
/// initialisers, as most fields have defaults.
struct WindowServices {
    SettingsStore& key;        ///< where the stored settings live
    Messages& messages;        ///< message boxes and questions
    std::string programdir;    ///< the user's files: newwords.txt, newwords.bak, phrases.txt
    ProgressFn progress = {};  ///< the dictionary load's progress (the splash window)
    EDictionaryLink* edictionaries = nullptr;  ///< null: the session's own (X11 or none)
    std::string datadir = {};  ///< words.dat, the shipped phrases.txt, the help; empty: programdir
    std::string hookdir = {};  ///< the keyboard-hook library; empty: programdir
    /// words.dat already being read (the program starts it before the window); null: it is read
    /// at the dictionary step of the start-up
    WordsLoad* wordsload = nullptr;
    /// Called between the steps of building the window: lets the splash window be painted once
    /// the window manager shows it, without waiting (null: nothing)
    std::function<void()> buildstep = {};
    /// Called before the first step that shows progress or may ask the user: waits until the
    /// splash window is shown and painted (null: nothing)
    std::function<void()> splashready = {};
};

/// What getwordfrompos found: -1 no word at the point, 0 a word without meaning, 1 a word
/// with a meaning (then in `contextmeaning`).
struct WordAtPoint {
    int result = -1;
    std::string word;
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
    /// The end of the session or a shutdown (SIGTERM, SIGHUP): the user's added words and
    /// phrases are saved without a question, as the quit check saves them when told to, and the
    /// program ends. A save that fails is reported and the program stays open, so that nothing
    /// added is lost.
    void quitwithoutasking();
    /// The session manager's request to save before the session ends: saves as
    /// quitwithoutasking() does, but leaves the ending to the session; its close then asks
    /// nothing while everything added is saved. False when the save failed (reported).
    bool commitsession();
    void FormDestroy();
    void addchtoedit(int code);
    void Panel2MouseDown();
    void Panel2MouseMove(QPoint global);
    void Panel2MouseUp();
    /// A second start asked this instance to come forward: restore when minimised, raise,
    /// activate.
    void comeforward();

    // Word actions (mainform_words.cpp). Points are in the sender's client coordinates.
    void InputMemoMouseMove(QPoint global);
    /// True when the press was a Ctrl+click for the Add box (the text window then ignores it).
    bool InputMemoMouseDown(RichEdit* sender, Qt::MouseButton button, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers shift, QPoint point);
    void InputMemoMouseUp(RichEdit* sender, Qt::MouseButton button, QPoint point);
    void ShowAHint(int left, int top, int duration, std::string_view text);
    WordAtPoint getwordfrompos(RichEdit* window, QPoint point);
    /// The word around character `k` of `doc` (-1: none) and its meaning, as getwordfrompos.
    WordAtPoint wordatposition(QtRichDocument& doc, int k);
    void AddtranslationClick();
    void ModifytranslationClick();
    void LookupinOrvelle1Click();
    void LookupinAshgrovePellClick();
    void listwordsClick();
    /// The context menu's Undo, Copy and Paste: on the window the menu was opened over.
    void Undo1Click();
    void Copy1Click();
    void Paste1Click();
    void spellbuttonClick();

    /// The text window of the last mouse-button release, and the word and meaning of the last
    /// right-click (empty when none).
    RichEdit* contextdocument = nullptr;
    std::string contextword;
    std::string contextmeaning;
    /// The document of the source or output window.
    QtRichDocument& documentof(const RichEdit* window);
    // Options, hotkey, help and about (mainform_desktop.cpp)
    void OptionsbuttonClick();
    void AboutButtonClick();
    /// F1: the help's contents.
    void helpcontents();
    /// Loads and starts the hotkey library (the binding in hookbinding.h).
    void setuphookdll(bool startnow = true);
    void unloaddll();
    /// The hook library's WM_SELECTIONREADY; `captured` is false when nothing was selected.
    void WMSelectionReady(bool captured);
    /// Takes the selected text into the source: from the clipboard, where the hook library
    /// put it, or `given` (quendrel --selection). An empty text gives the design's message.
    void processselection(const std::optional<QString>& given = std::nullopt);
    /// The colour and font dialogs of the options (tests answer them).
    OptionsChoosers optionschoosers = OptionsChoosers::standard();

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
    /// The find text of the last successful search (at most 200 characters); F3 needs it.
    std::string lastsearch;

    // Files and find (files.cpp, finddialog.cpp)
    FileCommands* files = nullptr;
    FindDialog* FindDialog1 = nullptr;
    /// Ctrl+F: shows the find dialog at the top-right corner of `currentdocument`.
    void findtext();
    /// The dialog's find button, and F3: searches `currentdocument` onwards from the selection.
    void FindDialog1Find();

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
    ContextMenu* PopupMenu1;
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
    /// A step of building the window is done (buildstep).
    void step();
    void FormCreate();
    void connectsignals();
    void createwordactions(EDictionaryLink* edictionaries);
    /// Accessible names and descriptions, and the tab order (mainform_access.cpp).
    void describecontrols();
    /// The Menu key or Shift+F10: the context menu of the word at the caret of `sender`.
    void contextmenuatcaret(RichEdit* sender);
    /// F2: the pop-up meaning of the word at the source's caret.
    void showmeaningatcaret();
    /// The context menu of `sender` for the word at character `k` (-1: none), shown at `point`
    /// (the sender's client coordinates).
    void showcontextmenu(RichEdit* sender, int k, QPoint point);
    void prefilladdbox(const std::string& entry);
    void lookupin(std::string_view title);

    void centreonscreen();
    void readsettings();
    void startsecondtab();
    void applylayoutresult(const LayoutResult& result);
    void applygeometry();
    /// Ends the program after the quit check has allowed it.
    void endapplication();
    /// A press of the Quit button or of Escape now asks a run to stop, never to quit: the
    /// button reads "Stop", or a run is still letting queued input through.
    bool meantforstop() const;
    /// Stops the running translation (the Stop button and Escape).
    void stoprun();
    /// A close that may end the program without the quit check: the session's end after its
    /// save, with nothing added since.
    bool sessionclose() const;

    // Keys (mainform_keys.cpp)
    bool FormKeyDown(QKeyEvent* key);
    bool InputMemoKeyDown(QObject* control, QKeyEvent* key);
    bool Edit2KeyDown(QKeyEvent* key);

    SettingsStore& key_;
    Messages& messages_;
    std::string programdir_;
    std::string datadir_;
    std::string hookdir_;
    ProgressFn progress_;
    std::function<void()> buildstep_;
    std::function<void()> splashready_;
    WordsLoad* wordsload_;  ///< words.dat already being read, or null

    std::unique_ptr<QtRichDocument> inputdoc_, outputdoc_;
    std::unique_ptr<FileDialogs> filedialogs_;
    QtEventPump pump_;
    std::unique_ptr<WindowRunControls> controls_;
    std::unique_ptr<TranslationContext> context_;
    std::unique_ptr<EDictionaryLink> ownedictionaries_;
    EDictionaryLink* edictionaries_ = nullptr;
    std::unique_ptr<SelectionReadyFilter> selectionfilter_;

    WindowGeometry geometry_ = WindowGeometry::design();
    SplitState split_;
    bool terminate_ = false;
    bool shownonce_ = false;
    bool quitapproved_ = false;
    bool iconqueued_ = false;    ///< the icon and the hotkey's start follow the first paint
    bool sessionsaved_ = false;  ///< the session manager had the additions saved
    bool quitting_ = false;      ///< quitwithoutasking() is at work
    bool destroyed_ = false;
};

}  // namespace quendrel::ui
