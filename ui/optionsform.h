// The options dialog Toptionsform (module options). Some choices act at once, so that "&Apply"
// shows their effect; the others act on "&Ok". Every way of leaving without "&Ok" runs the
// cancel routine once, which puts back the settings and the display font as they were when the
// dialog opened. The dialog works on the main window through OptionsHost.
#pragma once

#include <functional>
#include <optional>

#include "document/richdocument.h"
#include "integration/pointerform.h"
#include "settings/options.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace quendrel {

/// What the dialog needs of the main window.
class OptionsHost {
  public:
    virtual ~OptionsHost() = default;
    virtual RichDocument& sourcewindow() = 0;  ///< InputMemo
    virtual RichDocument& outputwindow() = 0;  ///< RichOutput
    /// The Translate action (TranslateButtonClick).
    virtual void translate() = 0;
    /// The window lays itself out again (one pixel taller, then one shorter).
    virtual void relayout() = 0;
    /// A help request for a context number.
    virtual void helpcontext(int context) = 0;
    /// Asks a running translation to stop: the dialog opens over it.
    virtual void stoptranslation() = 0;
    /// While the dialog puts the settings back, a translation must do nothing.
    virtual void setrestoring(bool restoring) = 0;
};

/// The colour and font dialogs; tests put their own answers in.
struct OptionsChoosers {
    std::function<std::optional<Colour>(Colour preset, QWidget* owner)> colour;
    std::function<std::optional<CharAttributes>(const CharAttributes& preset, QWidget* owner)> font;
    static OptionsChoosers standard();
};

class Toptionsform : public TPointerform {
    Q_OBJECT
  public:
    Toptionsform(OptionsHost& host, QWidget* owner,
                 OptionsChoosers choosers = OptionsChoosers::standard());

    /// "&Ok" closed the dialog.
    bool okpressed() const { return okpressed_; }
    /// The font that "&Apply" and "&Ok" give the windows.
    const CharAttributes& pendingfont() const { return pendingfont_; }

    void OkbuttonClick();
    void applybuttonClick();
    void optionshelpButtonClick();

    QCheckBox* TranslateCheckbox;
    QCheckBox* preservestylecheckbox;
    QCheckBox* phrasescheckbox;
    QLabel* Label1;
    QCheckBox* altmeanCheckBox;
    QCheckBox* redcheckbox;
    QPushButton* chcolbutton;
    QCheckBox* toolbarCheckBox;
    QLabel* fontlabel;
    QPushButton* fontbutton;
    QCheckBox* puCheckBox;
    QLabel* Untranscol;
    QPushButton* untranscolbutton;
    QCheckBox* guessCheckBox;
    QPushButton* guessButton;
    QCheckBox* soundsCheckBox;
    QCheckBox* autosaveCheckBox;
    QCheckBox* hotkeycheckBox;
    QCheckBox* asaveCheckBox;
    QCheckBox* englishorderCheckBox;  ///< settings.EnglishOrder, at once
    QCheckBox* contextCheckBox;       ///< settings.ContextMeanings, at once
    QPushButton* optionshelpButton;
    QPushButton* Okbutton;
    QPushButton* cancelbutton;
    QPushButton* applybutton;

  public slots:
    /// Cancel, Escape, Enter outside "&Ok" and the close box all end here.
    void reject() override;

  private:
    void createcontrols();
    void FormShow();
    void cancelroutine();
    void showsample(const CharAttributes& font);
    void choosecolour(Colour& setting);

    OptionsHost& host_;
    OptionsChoosers choosers_;
    OptionsSnapshot snapshot_;
    CharAttributes pendingfont_;
    bool okpressed_ = false;
    bool cancelled_ = false;
};

/// The whole life of the dialog from the "&Options" button up to its closing (the first three
/// steps of OptionsbuttonClick): stops a running translation, shows the dialog modally, ends the
/// restoring. The window runs the steps after it. True when it was left with "&Ok".
bool runoptionsdialog(OptionsHost& host, QWidget* owner,
                      OptionsChoosers choosers = OptionsChoosers::standard());

}  // namespace quendrel
