/*
 * Builds the Options dialog's controls and layout, fills them from the global settings and
 * snapshots the settings and the output font when it is constructed, then routes the user's
 * choices back. Several checkboxes and all three colour buttons write their settings on the click
 * itself, while Ok writes every checkbox. The chosen font waits in pendingfont_ until Apply or Ok
 * gives it to both windows. Any close without Ok passes through reject, whose cancelroutine
 * restores the snapshot with the host's restoring flag on and may translate again.
 * runoptionsdialog wraps the whole modal run for the main window.
 */
#include "ui/optionsform.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "integration/fontchooser.h"
#include "platform/qt/qtdocumentmodel.h"
#include "platform/qt/qtext.h"
#include "settings/settings.h"

namespace quendrel {
namespace {

// Creates a checkbox owned by parent and gives it an object name from the Latin-1 text. An empty
// hint sets no tooltip.
QCheckBox* checkbox(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

// Does the same as checkbox, for push buttons.
QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

/// The largest size the font sample shows, so that the dialog keeps its size for big fonts.
constexpr int largestsample = 24;

}  // namespace

// A cancelled colour dialog returns an invalid QColor, which becomes no choice. The font chooser
// is passed through as it is.
OptionsChoosers OptionsChoosers::standard() {
    OptionsChoosers c;
    c.colour = [](Colour preset, QWidget* owner) -> std::optional<Colour> {
        const QColor chosen = QColorDialog::getColor(toqcolor(preset), owner);
        if (!chosen.isValid()) return std::nullopt;
        return fromqcolor(chosen);
    };
    c.font = [](const CharAttributes& preset, QWidget* owner) { return choosefont(preset, owner); };
    return c;
}

// The controls are built and then filled from the settings in the constructor, so the snapshot is
// taken when the dialog is made, not when it is shown.
Toptionsform::Toptionsform(OptionsHost& host, QWidget* owner, OptionsChoosers choosers)
    : TPointerform(owner), host_(host), choosers_(std::move(choosers)) {
    setObjectName(QStringLiteral("optionsform"));
    setWindowTitle(tr("Options"));
    // CustomizeWindowHint drops the default decorations, leaving only the title and the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    createcontrols();
    FormShow();
}

void Toptionsform::createcontrols() {
    TranslateCheckbox =
        checkbox(this, "TranslateCheckbox", tr("Autotranslate (as you type or paste text)"),
                 tr("Translate as you type"));
    preservestylecheckbox =
        checkbox(this, "preservestylecheckbox", tr("Preserve text style (slower)"),
                 tr("Preserve font style, size, alignment, etc"));
    phrasescheckbox = checkbox(this, "phrasescheckbox", tr("Translate phrases "),
                               tr("Looks for groups of words"));
    Label1 = new QLabel(tr("(If enabled you may lose nuances)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    altmeanCheckBox = checkbox(this, "altmeanCheckBox", tr("Display alternate meanings (detailed)"),
                               tr("Show alternative meanings of words"));
    redcheckbox = checkbox(this, "redcheckbox", tr("with color"), QString());
    chcolbutton = button(this, "chcolbutton", tr("Change color"), QString());
    toolbarCheckBox = checkbox(this, "toolbarCheckBox", tr("Display editing toolbar"),
                               tr("Display editing toolbar at the top"));
    fontlabel = new QLabel(tr("Default  font"), this);
    fontlabel->setObjectName(QStringLiteral("fontlabel"));
    fontlabel->setToolTip(tr("The font text is displayed in"));
    fontbutton = button(this, "fontbutton", tr("Change font"), tr("Change display font and size"));
    puCheckBox = checkbox(this, "puCheckBox", tr("Pop-up translations"),
                          tr("Hold cursor over German word for quick translation"));
    Untranscol = new QLabel(tr("Untranslated words color"), this);
    Untranscol->setObjectName(QStringLiteral("Untranscol"));
    Untranscol->setToolTip(tr("Mark untranslated words with a noticeable color"));
    untranscolbutton = button(this, "untranscolbutton", tr("Change color"), QString());
    guessCheckBox = checkbox(this, "guessCheckBox", tr("Guess untranslated words"),
                             tr("Provide a guess of word meaning if possible"));
    guessButton = button(this, "guessButton", tr("Change color"), tr("Color for guessed meanings"));
    soundsCheckBox = checkbox(this, "soundsCheckBox", tr("Speaker sounds (clicks)"),
                              tr("Click when new word definition added"));
    autosaveCheckBox =
        checkbox(this, "autosaveCheckBox", tr("Prompt before saving changes to database"),
                 tr("Prompt before saving changes to the word database"));
    hotkeycheckBox = checkbox(this, "hotkeycheckBox", tr("Activate Shift-Ctrl-G hotkey"),
                              tr("Whether Quendrel can recieve selected text via a hotkey"));
    asaveCheckBox = checkbox(this, "asaveCheckBox",
                             tr("Autosave changes to database every 10 mins"), QString());
    englishorderCheckBox = checkbox(
        this, "englishorderCheckBox", tr("English word order and compounds"),
        tr("Put the verbs of each clause where English has them and split compound words as a "
           "reader would; off: word by word"));
    contextCheckBox = checkbox(this, "contextCheckBox", tr("Choose meanings by context"),
                               tr("Show first the meaning that fits the neighbouring words"));
    optionshelpButton =
        button(this, "optionshelpButton", tr("&Help"), tr("Help with these options"));
    Okbutton = button(this, "Okbutton", tr("&Ok"), tr("Accept changes"));
    cancelbutton = button(this, "cancelbutton", tr("&Cancel"), tr("Cancel any changes"));
    applybutton = button(this, "applybutton", tr("&Apply"), tr("See what the changes look like"));
    // Enter and Escape both mean "&Cancel"; "&Ok" must be pressed on purpose.
    for (QPushButton* b : {optionshelpButton, Okbutton, applybutton}) b->setAutoDefault(false);
    cancelbutton->setDefault(true);

    // Two columns of choices, each row a control or a control with its colour button.
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    for (QGridLayout* g : {left, right}) {
        // Column 0 takes all extra width, so the buttons in column 1 line up at the right. A
        // control spanning both columns stands alone in its row.
        g->setColumnStretch(0, 1);
        g->setVerticalSpacing(6);
    }
    left->addWidget(TranslateCheckbox, 0, 0, 1, 2);
    left->addWidget(preservestylecheckbox, 1, 0, 1, 2);
    left->addWidget(phrasescheckbox, 2, 0, 1, 2);
    // The indent makes the note read as belonging to the phrases choice above it.
    Label1->setIndent(20);
    left->addWidget(Label1, 3, 0, 1, 2);
    left->addWidget(altmeanCheckBox, 4, 0, 1, 2);
    auto* colourrow = new QHBoxLayout;
    // Indents the colour choice under altmeanCheckBox, whose state enables it.
    colourrow->addSpacing(20);
    colourrow->addWidget(redcheckbox);
    colourrow->addStretch(1);
    left->addLayout(colourrow, 5, 0);
    left->addWidget(chcolbutton, 5, 1);
    left->addWidget(toolbarCheckBox, 6, 0, 1, 2);
    left->addWidget(fontlabel, 7, 0);
    left->addWidget(fontbutton, 7, 1);
    // The empty stretch row keeps the rows packed at the top when the other column is taller.
    left->setRowStretch(8, 1);

    right->addWidget(puCheckBox, 0, 0, 1, 2);
    right->addWidget(Untranscol, 1, 0);
    right->addWidget(untranscolbutton, 1, 1);
    right->addWidget(guessCheckBox, 2, 0);
    right->addWidget(guessButton, 2, 1);
    right->addWidget(soundsCheckBox, 3, 0, 1, 2);
    right->addWidget(autosaveCheckBox, 4, 0, 1, 2);
    right->addWidget(hotkeycheckBox, 5, 0, 1, 2);
    right->addWidget(asaveCheckBox, 6, 0, 1, 2);
    right->addWidget(englishorderCheckBox, 7, 0, 1, 2);
    right->addWidget(contextCheckBox, 8, 0, 1, 2);
    right->setRowStretch(9, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(24);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {optionshelpButton, Okbutton, cancelbutton, applybutton}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(columns, 1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // The design's size (689 by 358 outside, about 673 by 327 inside), larger where the
    // desktop's font needs more room.
    setFixedSize(QSize(673, 327).expandedTo(layout->totalSizeHint()));

    // Qt emits clicked only for the user's action, not for setChecked, so FormShow's filling
    // writes nothing. This choice takes effect at once and enables its two dependent controls, as
    // FormShow does from the settings.
    connect(altmeanCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
        settings.Brackets = checked;
        redcheckbox->setEnabled(checked);
        chcolbutton->setEnabled(checked);
    });
    // These write their setting on the click itself, so Apply and any translation see them before
    // Ok. Only the snapshot puts them back.
    connect(redcheckbox, &QCheckBox::clicked, this,
            [](bool checked) { settings.ColMeanings = checked; });
    connect(phrasescheckbox, &QCheckBox::clicked, this,
            [](bool checked) { settings.TranslatePhrases = checked; });
    connect(guessCheckBox, &QCheckBox::clicked, this,
            [](bool checked) { settings.DoGuess = checked; });
    connect(preservestylecheckbox, &QCheckBox::clicked, this,
            [](bool checked) { settings.PreserveStyle = checked; });
    connect(toolbarCheckBox, &QCheckBox::clicked, this,
            [](bool checked) { settings.Toolbar = checked; });
    connect(englishorderCheckBox, &QCheckBox::clicked, this,
            [](bool checked) { settings.EnglishOrder = checked; });
    connect(contextCheckBox, &QCheckBox::clicked, this,
            [](bool checked) { settings.ContextMeanings = checked; });
    // The colour buttons also change the settings in place, through the reference choosecolour
    // takes.
    connect(chcolbutton, &QPushButton::clicked, this,
            [this] { choosecolour(settings.ColofMeanings); });
    connect(untranscolbutton, &QPushButton::clicked, this,
            [this] { choosecolour(settings.UntranslatedColor); });
    connect(guessButton, &QPushButton::clicked, this,
            [this] { choosecolour(settings.GuessColor); });
    // The font dialog starts from the source window's current font, not from an earlier pick still
    // pending. A cancelled pick leaves pendingfont_ and the sample as they were.
    connect(fontbutton, &QPushButton::clicked, this, [this] {
        if (const auto chosen = choosers_.font(host_.sourcewindow().defaultattributes(), this)) {
            pendingfont_ = *chosen;
            showsample(pendingfont_);
        }
    });
    connect(optionshelpButton, &QPushButton::clicked, this, &Toptionsform::optionshelpButtonClick);
    connect(Okbutton, &QPushButton::clicked, this, &Toptionsform::OkbuttonClick);
    connect(cancelbutton, &QPushButton::clicked, this, &Toptionsform::reject);
    connect(applybutton, &QPushButton::clicked, this, &Toptionsform::applybuttonClick);
}

// Resets okpressed_ and takes the snapshot from the output window's font. pendingfont_ starts from
// the source window's font, while the sample shows the output's.
void Toptionsform::FormShow() {
    TranslateCheckbox->setChecked(settings.Autotranslate);
    preservestylecheckbox->setChecked(settings.PreserveStyle);
    phrasescheckbox->setChecked(settings.TranslatePhrases);
    altmeanCheckBox->setChecked(settings.Brackets);
    redcheckbox->setChecked(settings.ColMeanings);
    toolbarCheckBox->setChecked(settings.Toolbar);
    puCheckBox->setChecked(settings.PopUps);
    guessCheckBox->setChecked(settings.DoGuess);
    soundsCheckBox->setChecked(settings.Sounds);
    // Inverted: a checked box means prompting, which is Autosave off.
    autosaveCheckBox->setChecked(!settings.Autosave);
    hotkeycheckBox->setChecked(settings.HotKey);
    asaveCheckBox->setChecked(settings.ASave);
    englishorderCheckBox->setChecked(settings.EnglishOrder);
    contextCheckBox->setChecked(settings.ContextMeanings);
    okpressed_ = false;
    snapshot_ = takesnapshot(host_.outputwindow().defaultattributes());

    pendingfont_ = host_.sourcewindow().defaultattributes();
    showsample(snapshot_.outputfont);
    redcheckbox->setEnabled(settings.Brackets);
    chcolbutton->setEnabled(settings.Brackets);
}

// The point size is clamped to 1..largestsample, so a size of 36 shows at 24 and 0 shows at 1. The
// colour goes into the label's text colour.
void Toptionsform::showsample(const CharAttributes& a) {
    QFont f = fontof(a);
    f.setPointSize(std::clamp(a.size, 1, largestsample));
    fontlabel->setFont(f);
    QPalette p = fontlabel->palette();
    p.setColor(QPalette::WindowText, toqcolor(a.colour));
    fontlabel->setPalette(p);
}

// A cancelled dialog leaves the setting unchanged.
void Toptionsform::choosecolour(Colour& setting) {
    if (const auto chosen = choosers_.colour(setting, this)) setting = *chosen;
}

// Gives both windows pendingfont_. It translates again only when there is output already and the
// source's counted length is below applytranslatelimit, and always lays the window out again. No
// checkbox is read here, so only the click-time settings take part.
void Toptionsform::applybuttonClick() {
    host_.sourcewindow().setdefaultattributes(pendingfont_);
    host_.outputwindow().setdefaultattributes(pendingfont_);
    if (host_.outputwindow().length() > 0 &&
        countedlength(host_.sourcewindow().text()) < applytranslatelimit)
        host_.translate();
    host_.relayout();
}

void Toptionsform::OkbuttonClick() {
    // Set first, so any later reject skips the cancel routine, and runoptionsdialog reports Ok.
    okpressed_ = true;
    // Every checkbox is written, including those already written on click, so the settings match
    // the boxes. Autosave is inverted again.
    settings.Autotranslate = TranslateCheckbox->isChecked();
    settings.TranslatePhrases = phrasescheckbox->isChecked();
    settings.ColMeanings = redcheckbox->isChecked();
    settings.Brackets = altmeanCheckBox->isChecked();
    settings.PopUps = puCheckBox->isChecked();
    settings.Sounds = soundsCheckBox->isChecked();
    settings.DoGuess = guessCheckBox->isChecked();
    settings.PreserveStyle = preservestylecheckbox->isChecked();
    settings.Autosave = !autosaveCheckBox->isChecked();
    settings.Toolbar = toolbarCheckBox->isChecked();
    settings.ASave = asaveCheckBox->isChecked();
    settings.HotKey = hotkeycheckBox->isChecked();
    settings.EnglishOrder = englishorderCheckBox->isChecked();
    settings.ContextMeanings = contextCheckBox->isChecked();

    RichDocument& source = host_.sourcewindow();
    RichDocument& output = host_.outputwindow();
    // The font goes to both windows and into settings.fontinfo one part at a time. The output then
    // takes whatever default the source holds.
    source.setdefaultattributes(pendingfont_);
    output.setdefaultattributes(pendingfont_);
    settings.fontinfo.setname(pendingfont_.name);
    settings.fontinfo.setsize(pendingfont_.size);
    settings.fontinfo.setstyle(pendingfont_.style);
    settings.fontinfo.setcolour(pendingfont_.colour);
    output.setdefaultattributes(source.defaultattributes());
    accept();
}

// cancelled_ makes the restore run at most once, and okpressed_ keeps it from undoing an accepted
// dialog. The base reject then closes the dialog.
void Toptionsform::reject() {
    if (!okpressed_ && !cancelled_) {
        cancelled_ = true;
        cancelroutine();
    }
    TPointerform::reject();
}

void Toptionsform::cancelroutine() {
    // With restoring on, any translation set off while the settings change back does nothing.
    host_.setrestoring(true);
    restoresnapshot(snapshot_);
    const CharAttributes& font = snapshot_.outputfont;
    RichDocument& source = host_.sourcewindow();
    RichDocument& output = host_.outputwindow();
    source.setdefaultattributes(font);
    output.setdefaultattributes(font);
    // The selection is saved, the whole output is given the restored font, and then the selection
    // is put back, all inside one update.
    const int start = output.selstart();
    const int length = output.sellength();
    output.beginupdate();
    output.setselection(0, output.length());
    output.setselattributes(font);
    output.setselection(start, length);
    output.endupdate();
    host_.setrestoring(false);

    if (output.length() > 0) {
        // The limit follows the restored PreserveStyle: styledtranslatelimit when styles are kept,
        // otherwise applytranslatelimit. Restoring is already off, so the translation runs.
        const int limit = settings.PreserveStyle ? styledtranslatelimit : applytranslatelimit;
        if (countedlength(source.text()) < limit) host_.translate();
    }
}

void Toptionsform::optionshelpButtonClick() {
    host_.helpcontext(1);
}

// Stops the translation before the dialog opens. Restoring is declared before the dialog, so its
// destructor runs after the dialog's and turns restoring off on every way out, an exception
// included. Returns whether Ok closed the dialog.
bool runoptionsdialog(OptionsHost& host, QWidget* owner, OptionsChoosers choosers) {
    host.stoptranslation();
    struct Restoring {
        OptionsHost& host;
        ~Restoring() { host.setrestoring(false); }
    } restoring{host};
    Toptionsform dialog(host, owner, std::move(choosers));
    // Help opened from the dialog stays usable: only the main window waits for it.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.exec();
    return dialog.okpressed();
}

}  // namespace quendrel
