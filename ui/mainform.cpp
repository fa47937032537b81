// TTranslate: creation and start-up (the window's part of the start-up order), showing, and the
// events that lead to the handlers.
#include "ui/mainform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "dictionary/tables.h"
#include "dictionary/userfiles.h"
#include "engine/enginestate.h"
#include "integration/about.h"
#include "integration/helpfile.h"
#include "integration/hookbinding.h"
#include "integration/systemlook.h"
#include "integration/x11desktop.h"
#include "platform/messages.h"
#include "platform/qt/qtext.h"
#include "platform/qt/richedit.h"
#include "settings/settings.h"
#include "settings/settingsio.h"
#include "ui/addbox.h"
#include "ui/captionfit.h"
#include "ui/divider.h"
#include "ui/files.h"
#include "ui/finddialog.h"
#include "ui/popuppanel.h"
#include "ui/standardtoolbar.h"
#include "ui/tabarea.h"
#include "ui/textlimit.h"
#include "ui/windowruncontrols.h"

namespace quendrel::ui {
namespace {

QPushButton* pushbutton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

QToolButton* flatbutton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

/// The main window as the file commands see it.
class WindowFiles final : public FileWindow {
  public:
    explicit WindowFiles(TTranslate& window) : window_(window) {}
    QtRichDocument& sourcewindow() override { return window_.sourcedocument(); }
    QtRichDocument& outputwindow() override { return window_.outputdocument(); }
    bool outputcurrent() const override { return window_.activedocument == OutputDocument; }
    std::string lastsourcefile() const override { return window_.lastsourcefile; }
    void sourceopened(const std::string& path) override {
        window_.lastsourcefile = path;
        window_.InputMemo->setFocus();
    }

  private:
    TTranslate& window_;
};

}  // namespace

TTranslate::TTranslate(const WindowServices& services, QWidget* parent)
    : QWidget(parent),
      key_(services.key),
      messages_(services.messages),
      programdir_(services.programdir),
      datadir_(services.datadir.empty() ? services.programdir : services.datadir),
      hookdir_(services.hookdir.empty() ? services.programdir : services.hookdir),
      progress_(services.progress),
      buildstep_(services.buildstep),
      splashready_(services.splashready),
      wordsload_(services.wordsload) {
    setObjectName(QStringLiteral("TTranslate"));
    createcontrols();
    FormCreate();
    connectsignals();
    createwordactions(services.edictionaries);
    describecontrols();
}

TTranslate::~TTranslate() {
    FormDestroy();
}

void TTranslate::createcontrols() {
    // Step 1 of the start-up: the window font, adapted to the system.
    setFont(platformdefaultfont());
    if (isvistaorlater())
        applysystemfont(this);
    else {
        QFont f = font();
        f.setPointSize(f.pointSize() + 2);
        setFont(f);
    }

    TabControl1 = new TabArea(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    Label1 = label(TabControl1, "Label1", tr("Source (German)"));
    InputMemo = new RichEdit(TabControl1);
    InputMemo->setObjectName(QStringLiteral("InputMemo"));
    InputMemo->setAcceptRichText(false);  // plain-text mode: pasting brings text only
    InputMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PasteButton = pushbutton(TabControl1, "PasteButton", tr("Paste"),
                             tr("Paste text in clipboard into Source"));
    Panel2 = new Divider(TabControl1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Label2 = label(TabControl1, "Label2", tr("Output (English)"));
    CopyButton =
        pushbutton(TabControl1, "CopyButton", tr("Copy"), tr("Copy output text to clipboard"));
    RichOutput = new RichEdit(TabControl1);
    RichOutput->setObjectName(QStringLiteral("RichOutput"));
    RichOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The splash window is painted between the steps once the window manager has shown it.
    step();
    progresslabel = label(TabControl1, "progresslabel", QString());
    QFont small = progresslabel->font();
    small.setPixelSize(13);
    progresslabel->setFont(small);
    Bracketscheckbox = new QCheckBox(tr("Display alternate meanings"), TabControl1);
    Bracketscheckbox->setObjectName(QStringLiteral("Bracketscheckbox"));
    Bracketscheckbox->setToolTip(tr("Short or long display"));
    Edit2 = new QLineEdit(TabControl1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    QFont large = Edit2->font();
    large.setPixelSize(17);
    Edit2->setFont(large);
    Edit2->hide();
    ExactMatchCheckBox = new QCheckBox(tr("Exact match only"), TabControl1);
    ExactMatchCheckBox->setObjectName(QStringLiteral("ExactMatchCheckBox"));
    ExactMatchCheckBox->hide();
    ToolBar = new StandardToolBar(TabControl1);
    step();
    Panel1 = new PopupPanel(TabControl1);
    Panel1->setObjectName(QStringLiteral("Panel1"));

    SearchButton = pushbutton(this, "SearchButton", tr("&Search"), QString());
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    addbox = new AddBox(this, messages_);
    AboutButton = pushbutton(this, "AboutButton", tr("?"), tr("About this program"));
    spellbutton = pushbutton(this, "spellbutton", tr("Spell"),
                             tr("Produce a list of possibly mis-spelled words"));
    Optionsbutton = pushbutton(this, "Optionsbutton", tr("&Options"), tr("Options/configuration"));
    SpeedButton5 = flatbutton(this, "SpeedButton5", tr("&<"), tr("Smaller font"));
    SpeedButton6 = flatbutton(this, "SpeedButton6", tr("&>"), tr("Larger font"));
    Button2 = pushbutton(this, "Button2", tr("&Clear"), tr("Clear text fields"));
    TranslateButton =
        pushbutton(this, "TranslateButton", tr("&Translate"), tr("Translate German-English"));
    QuitButton = pushbutton(this, "QuitButton", tr("&Quit"), tr("Quit this program"));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    step();

    // Stacking: the Add box's controls lie inside its frame, the search button on the tab area,
    // the pop-up box over everything in the tab area.
    Bevel1->lower();
    SearchButton->raise();
    Panel1->raise();

    // Key preview: the window sees every key before the focused control. One filter on the
    // application serves the window and the key handlers of its text controls alike.
    qApp->installEventFilter(this);

    inputdoc_ = std::make_unique<QtRichDocument>(InputMemo);
    outputdoc_ = std::make_unique<QtRichDocument>(RichOutput);
    RunWidgets run;
    run.QuitButton = QuitButton;
    run.progresslabel = progresslabel;
    run.Timer1 = &Timer1;
    run.Panel1 = Panel1;
    run.InputMemo = InputMemo;
    run.Edit2 = Edit2;
    run.ExactMatchCheckBox = ExactMatchCheckBox;
    controls_ = std::make_unique<WindowRunControls>(run);
    context_ = std::make_unique<TranslationContext>(
        TranslationContext{*inputdoc_, *outputdoc_, pump_, *controls_});

    applygeometry();
    fitwindowfont();
}

void TTranslate::fitwindowfont() {
    // The design's bounds hold the captions in the design's font; the desktop's fonts are
    // wider. Lower the window font in half points until every fixed-size caption fits.
    QFont f = font();
    while (f.pointSizeF() > 7 && !captionsfit(this)) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        setFont(f);
        applygeometry();
    }
}

void TTranslate::step() {
    if (buildstep_) buildstep_();
}

void TTranslate::FormCreate() {
    // The hotkey library's state is clear: none is loaded until the hotkey step below.
    // Empty documents; the application's name and the caption.
    inputdoc_->clear();
    outputdoc_->clear();
    // No display name: Qt would add it to the title of every other window and box.
    QApplication::setApplicationName(QStringLiteral("Quendrel"));
    setWindowTitle(QStringLiteral("Quendrel"));
    // The program's icon (an SVG, which loads Qt SVG) is given once the window is on screen.
    // The program directory, and the help file along its search path.
    // An installed program keeps its help with its data, the program directory of the search.
    store.programdir = programdir_;
    store.datadir = datadir_;
    helpfile = locatehelpfile(helpfilename, QString::fromStdString(datadir_),
                              qEnvironmentVariable("PATH"));
    // No display font chosen yet, the autosave interval, no added words.
    settings.fontinfo.clearname();
    Timer3.setInterval(600000);
    store.newwordcount = 0;
    // Centred; a first layout pass at the design size.
    setMinimumSize(minimumclientwidth, minimumclientheight);
    centreonscreen();
    FormResize();
    // The stored settings, the progress label emptied, the placement check.
    readsettings();
    step();
    // The hotkey library when `HotKey` is on, started after the first paint (its display
    // connection costs the start-up a few milliseconds); the start-up font.
    if (settings.HotKey) setuphookdll(false);
    FontEnvironment fonts;
    fonts.calibriinstalled = isvistaorlater() && isfontinstalled(QStringLiteral("Calibri"));
    fonts.mainfontsize = font().pointSize();
    applystartupfont(fonts);
    step();
    // The check box, the dictionary: its progress shows on the splash window, which is painted
    // by now.
    Bracketscheckbox->setChecked(settings.Brackets);
    if (splashready_) splashready_();
    const bool loaded = wordsload_ != nullptr ? loadwords(messages_, progress_, *wordsload_)
                                              : loadwords(messages_, progress_);
    if (!loaded) terminate_ = true;
    // The boxes emptied, the windows' limit of characters, the controls the settings show.
    inputdoc_->clear();
    outputdoc_->clear();
    Edit2->clear();
    addbox->AddedLabel->clear();
    InputMemo->setmaxlength(documentlimit);
    RichOutput->setmaxlength(documentlimit);
    Bracketscheckbox->setChecked(settings.Brackets);
    SearchButton->hide();
    ToolBar->setVisible(settings.Toolbar);
    // The direction.
    if (settings.ToEnglish)
        InputMemo->setFocus();
    else
        startsecondtab();
    // The pop-up box and its timer.
    Timer1.stop();
    Timer1.setSingleShot(false);
    Panel1->prepare();
    // Nothing changed yet; the toolbar's fonts, the source as the current document, and the
    // timers of translating as you type and of saving.
    store.newwordschanged = false;
    ToolBar->fillfontlist();
    activedocument = SourceDocument;

    Timer2.setInterval(1000);
    Timer2.start();
    Timer3.start();
}

void TTranslate::connectsignals() {
    connect(TabControl1, &TabArea::changed, this, [this] { TabControl1Change(); });
    connect(PasteButton, &QPushButton::clicked, this, &TTranslate::PasteButtonClick);
    connect(CopyButton, &QPushButton::clicked, this, &TTranslate::CopyButtonClick);
    connect(Panel2, &Divider::pressed, this, &TTranslate::Panel2MouseDown);
    connect(Panel2, &Divider::moved, this, &TTranslate::Panel2MouseMove);
    connect(Panel2, &Divider::released, this, &TTranslate::Panel2MouseUp);
    // The arrow keys drag it as the mouse would, by a few pixels from its middle.
    connect(Panel2, &Divider::stepped, this, [this](int pixels) {
        const QPoint middle = Panel2->mapToGlobal(Panel2->rect().center());
        Panel2MouseDown();
        Panel2MouseMove(middle + QPoint(0, pixels));
        Panel2MouseUp();
    });
    connect(Bracketscheckbox, &QCheckBox::clicked, this, &TTranslate::BracketscheckboxClick);
    connect(ExactMatchCheckBox, &QCheckBox::clicked, this, &TTranslate::ExactMatchCheckBoxClick);
    connect(SearchButton, &QPushButton::clicked, this, &TTranslate::SearchButtonClick);
    connect(InputMemo, &QTextEdit::textChanged, this, &TTranslate::InputMemoChange);
    connect(addbox, &AddBox::letter, this, &TTranslate::addchtoedit);
    connect(addbox, &AddBox::retranslate, this, &TTranslate::TranslateButtonClick);
    connect(addbox, &AddBox::entered, this, [this] { activedocument = AddBoxDocument; });
    connect(AboutButton, &QPushButton::clicked, this, &TTranslate::AboutButtonClick);
    connect(Optionsbutton, &QPushButton::clicked, this, &TTranslate::OptionsbuttonClick);
    connect(SpeedButton5, &QToolButton::clicked, this, &TTranslate::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TTranslate::SpeedButton6Click);
    connect(Button2, &QPushButton::clicked, this, &TTranslate::Button2Click);
    connect(TranslateButton, &QPushButton::clicked, this, &TTranslate::TranslateButtonClick);
    connect(QuitButton, &QPushButton::clicked, this, &TTranslate::QuitButtonClick);
    connect(&Timer1, &QTimer::timeout, this, &TTranslate::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TTranslate::Timer2Timer);
    connect(&Timer3, &QTimer::timeout, this, &TTranslate::Timer3Timer);
    filedialogs_ = std::make_unique<QtFileDialogs>(this);
    files = new FileCommands(*this, std::make_unique<WindowFiles>(*this), *filedialogs_, messages_);
    FindDialog1 = new FindDialog(this);
    connect(FindDialog1, &FindDialog::find, this, &TTranslate::FindDialog1Find);
    connect(ToolBar->ToolButton1, &QAction::triggered, this, &TTranslate::Button2Click);
    connect(ToolBar->OpenButton, &QAction::triggered, files, &FileCommands::Openfile1Click);
    connect(ToolBar->SaveButton, &QAction::triggered, files, &FileCommands::SavesourceasClick);
    connect(ToolBar->CutButton, &QAction::triggered, this, [this] { currentdocument().cut(); });
    connect(ToolBar->ToolButton2, &QAction::triggered, this, [this] { currentdocument().copy(); });
    connect(ToolBar->ToolButton3, &QAction::triggered, this, [this] { currentdocument().paste(); });
    connect(ToolBar->UndoButton, &QAction::triggered, this, [this] { currentdocument().undo(); });
    ToolBar->setdocument([this]() -> RichDocument& { return currentdocument(); });
    for (RichEdit* edit : {InputMemo, RichOutput}) {
        connect(edit, &QTextEdit::selectionChanged, ToolBar, &StandardToolBar::refresh);
        connect(edit, &QTextEdit::cursorPositionChanged, ToolBar, &StandardToolBar::refresh);
        connect(edit, &RichEdit::pastecut, this, [this, edit](qsizetype offered, qsizetype taken) {
            messages_.showmessage(cutpastemessage(offered, taken, edit->maxlength()));
        });
    }
    // Spell and Options get their work in later steps.
}

void TTranslate::centreonscreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect s = screen->geometry();
    // Centred at the design's size; a window that does not fit gets the edge 0. Only then is it
    // made shorter on a short screen, so there it keeps the top edge 0.
    resize(designclientwidth, designclientheight);
    const QSize outer = outersize();
    const int left = outer.width() > s.width() ? 0 : (s.width() - outer.width()) / 2;
    const int top = outer.height() > s.height() ? 0 : (s.height() - outer.height()) / 2;
    move(s.left() + left, s.top() + top);
    if (s.height() <= 600)
        resize(width(), std::max(minimumHeight(), s.height() - 40 - frameheight));
}

QSize TTranslate::outersize() const {
    return {width() + framewidth, height() + frameheight};
}

RichDocument& TTranslate::currentdocument() {
    return activedocument == OutputDocument ? static_cast<RichDocument&>(*outputdoc_) : *inputdoc_;
}

void TTranslate::FormShow() {
    if (!split_.splitdragging && split_.splitratio != 0 && geometry_.TabControl1.height > 0)
        split_.splitratio = static_cast<double>(settings.Splitter) / geometry_.TabControl1.height;
    const CharAttributes font = settings.fontinfo.attributes();
    inputdoc_->setdefaultattributes(font);
    outputdoc_->setdefaultattributes(inputdoc_->defaultattributes());
    ToolBar->showfont(toqstring(font.name), font.size);
}

void TTranslate::comeforward() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void TTranslate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // the window manager restoring it: not a new showing
    FormShow();
    shownonce_ = true;
    FormResize();
}

void TTranslate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the first showing the pass runs where the start-up asks for it, so that a stored
    // divider position still takes effect when the window is shown.
    if (shownonce_) FormResize();
}

void TTranslate::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    setmargins();
    if (!iconqueued_) {
        iconqueued_ = true;
        QTimer::singleShot(0, this, [this] {
            QApplication::setWindowIcon(programicon());
            if (settings.HotKey && hookstate.hookloaded) setuphookdll();
        });
    }
}

void TTranslate::closeEvent(QCloseEvent* event) {
    if (quitapproved_ || sessionclose() || FormCloseQuery()) {
        // A run that is still going stops at its next word; the program ends after it.
        engine.stoprequest = true;
        event->accept();
    } else {
        event->ignore();
    }
}

bool TTranslate::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // Once per key, for the control of this window that has the focus, or the window itself
            // when none has (a key that the control ignores comes by again for its parents).
            QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                                     : QApplication::activeWindow();
            if (!watched->isWidgetType() || watched != target || target->window() != this) break;
            auto* key = static_cast<QKeyEvent*>(event);
            if (FormKeyDown(key)) return true;
            if (watched == InputMemo || watched == RichOutput)
                return InputMemoKeyDown(watched, key);
            if (watched == Edit2) return Edit2KeyDown(key);
            break;
        }
        case QEvent::FocusIn:
            if (watched == InputMemo)
                activedocument = SourceDocument;
            else if (watched == RichOutput)
                activedocument = OutputDocument;
            if (watched == InputMemo || watched == RichOutput) ToolBar->refresh();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quendrel::ui
