// TTranslate: the options dialog and the steps after it, the Shift-Ctrl-G hotkey (the hook
// library and the selection it brings), help and the about box.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QStatusBar>
#include <QTabBar>

#include "engine/driver.h"
#include "engine/enginestate.h"
#include "integration/about.h"
#include "integration/help.h"
#include "integration/hookbinding.h"
#include "integration/x11desktop.h"
#include "platform/messages.h"
#include "platform/qt/qtext.h"
#include "platform/qt/richedit.h"
#include "settings/settings.h"
#include "ui/mainform.h"
#include "ui/optionsform.h"
#include "ui/standardtoolbar.h"
#include "ui/tabarea.h"
#include "ui/textlimit.h"

namespace quendrel::ui {
namespace {

/// The main window as the options dialog sees it.
class WindowOptionsHost final : public OptionsHost {
  public:
    explicit WindowOptionsHost(TTranslate& window) : window_(window) {}
    RichDocument& sourcewindow() override { return window_.sourcedocument(); }
    RichDocument& outputwindow() override { return window_.outputdocument(); }
    void translate() override { window_.TranslateButtonClick(); }
    void relayout() override { window_.FormResize(); }
    void helpcontext(int context) override { helprequest(window_.helpfile, HelpContext, context); }
    void stoptranslation() override { engine.stoprequest = true; }
    void setrestoring(bool restoring) override { engine.optionsrestoring = restoring; }

  private:
    TTranslate& window_;
};

}  // namespace

void TTranslate::OptionsbuttonClick() {
    WindowOptionsHost host(*this);
    const bool ok = runoptionsdialog(host, this, optionschoosers);
    if (Bracketscheckbox->isChecked() != settings.Brackets) {
        Bracketscheckbox->setChecked(settings.Brackets);
        BracketscheckboxClick();
    }
    // The layout pass shows or hides the toolbar, which shows the font the options gave.
    FormResize();
    ToolBar->refresh();
    if (ok && settings.Autotranslate) {
        const std::string source = inputdoc_->text();
        if (countedlength(source) < oktranslatelimit) translatetext(*context_, source);
    }
    if (settings.HotKey)
        setuphookdll();
    else
        unloaddll();
    InputMemo->setFocus();
}

void TTranslate::setuphookdll(bool startnow) {
    if (!selectionfilter_) {
        selectionfilter_ = std::make_unique<SelectionReadyFilter>(
            this, [this](bool captured) { WMSelectionReady(captured); });
        qApp->installNativeEventFilter(selectionfilter_.get());
    }
    const HookStart started =
        quendrel::setuphookdll(messages_, hookdir_, x11windowid(this), startnow);
    // Short enough to show whole in the narrowest window; the tooltip says why.
    if (started == HookStart::Unavailable) {
        StatusBar->showMessage(
            tr("The Shift-Ctrl-G hotkey is unavailable here; bind quendrel --selection "
               "to a shortcut"));
        StatusBar->setToolTip(
            tr("The hotkey needs an X11 session where no other program holds Shift-Ctrl-G. A "
               "desktop shortcut that runs quendrel --selection brings the selected text just the "
               "same."));
    } else {
        StatusBar->clearMessage();
        StatusBar->setToolTip(QString());
    }
}

void TTranslate::unloaddll() {
    quendrel::unloaddll();
}

void TTranslate::WMSelectionReady(bool captured) {
    QApplication::beep();
    // The library leaves the clipboard alone when nothing was selected: what it holds then is
    // older text, which must not be taken for the selection.
    processselection(captured ? std::nullopt : std::optional<QString>(QString()));
}

void TTranslate::processselection(const std::optional<QString>& given) {
    if (TabControl1->currentindex() != 0) TabControl1->tabbar()->setCurrentIndex(0);
    const QString selected =
        given ? *given : QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (selected.isEmpty()) {
        messages_.showmessage(
            "Could not extract selected text.\rEither no text was selected or this\rfeature "
            "doesn't work with your editor.");
        return;
    }
    forceforeground(this);
    engine.autopending = false;
    // Said before the text goes in, which may start a long translation.
    if (selected.size() > InputMemo->maxlength())
        messages_.showmessage(cutselectionmessage(selected.size(), InputMemo->maxlength()));
    inputdoc_->settext(fromqstring(selected));
    InputMemo->setFocus();
}

void TTranslate::helpcontents() {
    helprequest(helpfile, HelpFinder);
}

void TTranslate::AboutButtonClick() {
    showaboutbox(this, helpfile);
}

}  // namespace quendrel::ui
