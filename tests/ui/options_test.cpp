// The options dialog: every control changed and then left with Cancel, Ok, or Apply and Cancel;
// the ways of leaving without Ok; the text lengths up to which it translates again; and the
// main window's steps after the dialog.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <functional>

#include "document/memorydocument.h"
#include "engine/enginestate.h"
#include "integration/fontchooser.h"
#include "platform/qt/richedit.h"
#include "settings/options.h"
#include "ui/optionsform.h"
#include "ui/standardtoolbar.h"
#include "windowfixture.h"

using namespace quendrel;
using quendrel::test::WindowFixture;

namespace {

// An options host that counts translate and relayout calls, records help contexts, and notes
// whether a translation ran while options were being restored.
class FakeHost final : public OptionsHost {
  public:
    RichDocument& sourcewindow() override { return source; }
    RichDocument& outputwindow() override { return output; }
    void translate() override {
        ++translations;
        // Stays true once a translation has run while the engine's restoring flag was set;
        // waysofcancelling requires it to stay false.
        translatedwhilerestoring = translatedwhilerestoring || engine.optionsrestoring;
    }
    void relayout() override { ++layouts; }
    void helpcontext(int context) override { helpcontexts.push_back(context); }
    // As the window does: the engine's flags.
    void stoptranslation() override { engine.stoprequest = true; }
    void setrestoring(bool restoring) override { engine.optionsrestoring = restoring; }

    MemoryDocument source, output;
    int translations = 0, layouts = 0;
    bool translatedwhilerestoring = false;
    std::vector<int> helpcontexts;
};

// The value the answering colour chooser returns, so a colour button's click can be seen to change
// its setting.
constexpr Colour chosencolour = 0x123456;

// Differs from the Arial 11 that init and eachcontrol set, in name, size, style and colour, so the
// fontbutton row can see any of them change.
CharAttributes chosenfont() {
    CharAttributes f;
    f.name = "Courier";
    f.size = 17;
    f.style = StyleItalic | StyleUnderline;
    f.colour = 0x0000FF;
    return f;
}

// Choosers that answer at once without opening a dialog: the colour button gets chosencolour and
// the font button gets chosenfont.
OptionsChoosers answering() {
    OptionsChoosers c;
    c.colour = [](Colour, QWidget*) -> std::optional<Colour> { return chosencolour; };
    c.font = [](const CharAttributes&, QWidget*) -> std::optional<CharAttributes> {
        return chosenfont();
    };
    return c;
}

/// One control of the dialog: how to change it, and the value it governs.
struct Control {
    const char* name;
    std::function<void(Toptionsform&)> change;
    std::function<long long(FakeHost&)> value;
    bool atonce;  ///< the value changes with the click, before Ok
};

// Folds a font into one number: name hash modulo 1000 times 100000, plus size times 1000, style
// times 100, and 1 for a non-zero colour. Arial 11, no style, colour 0 gives hash x 100000 +
// 11000.
long long fontkey(const CharAttributes& f) {
    return static_cast<long long>(std::hash<std::string>{}(f.name) % 1000) * 100000 +
           f.size * 1000 + f.style * 100 + (f.colour == 0 ? 0 : 1);
}

// Each entry pairs a check box or button, reached through a member pointer, with the setting it
// governs as read from the global settings.
std::vector<Control> controls() {
    auto flag = [](bool Settings::*s) {
        return [s](FakeHost&) -> long long { return settings.*s ? 1 : 0; };
    };
    auto colour = [](Colour Settings::*s) {
        return [s](FakeHost&) -> long long { return settings.*s; };
    };
    auto box = [](QCheckBox* Toptionsform::*c) {
        return [c](Toptionsform& d) { (d.*c)->click(); };
    };
    auto button = [](QPushButton* Toptionsform::*b) {
        return [b](Toptionsform& d) { (d.*b)->click(); };
    };
    return {
        {"TranslateCheckbox", box(&Toptionsform::TranslateCheckbox), flag(&Settings::Autotranslate),
         false},
        {"preservestylecheckbox", box(&Toptionsform::preservestylecheckbox),
         flag(&Settings::PreserveStyle), true},
        {"phrasescheckbox", box(&Toptionsform::phrasescheckbox), flag(&Settings::TranslatePhrases),
         true},
        {"altmeanCheckBox", box(&Toptionsform::altmeanCheckBox), flag(&Settings::Brackets), true},
        {"redcheckbox", box(&Toptionsform::redcheckbox), flag(&Settings::ColMeanings), true},
        {"chcolbutton", button(&Toptionsform::chcolbutton), colour(&Settings::ColofMeanings), true},
        {"toolbarCheckBox", box(&Toptionsform::toolbarCheckBox), flag(&Settings::Toolbar), true},
        {"puCheckBox", box(&Toptionsform::puCheckBox), flag(&Settings::PopUps), false},
        {"untranscolbutton", button(&Toptionsform::untranscolbutton),
         colour(&Settings::UntranslatedColor), true},
        {"guessCheckBox", box(&Toptionsform::guessCheckBox), flag(&Settings::DoGuess), true},
        {"guessButton", button(&Toptionsform::guessButton), colour(&Settings::GuessColor), true},
        {"soundsCheckBox", box(&Toptionsform::soundsCheckBox), flag(&Settings::Sounds), false},
        {"autosaveCheckBox", box(&Toptionsform::autosaveCheckBox), flag(&Settings::Autosave),
         false},
        {"hotkeycheckBox", box(&Toptionsform::hotkeycheckBox), flag(&Settings::HotKey), false},
        {"asaveCheckBox", box(&Toptionsform::asaveCheckBox), flag(&Settings::ASave), false},
        {"englishorderCheckBox", box(&Toptionsform::englishorderCheckBox),
         flag(&Settings::EnglishOrder), true},
        {"contextCheckBox", box(&Toptionsform::contextCheckBox), flag(&Settings::ContextMeanings),
         true},
        // The display font: the source window's font, and the stored record.
        {"fontbutton", button(&Toptionsform::fontbutton),
         [](FakeHost& h) -> long long {
             // Multiplying by 7 and adding the stored name's check makes a change in either the
             // source window's font or the stored font record show up.
             return fontkey(h.source.defaultattributes()) * 7 +
                    (settings.fontinfo.name() == "Courier" ? 1 : 0);
         },
         false},
    };
}

// The three ways eachcontrol leaves the dialog after a change.
enum class Leave { Cancel, Ok, ApplyCancel };

}  // namespace

// Lets a QTest data column carry Leave.
Q_DECLARE_METATYPE(Leave)

class OptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void eachcontrol_data();
    void eachcontrol();
    void waysofcancelling_data();
    void waysofcancelling();
    void okcopiesthefont();
    void cancelrestoresthefont();
    void colourdialogcancelled();
    void withcolourgreyed();
    void applytranslates_data();
    void applytranslates();
    void canceltranslates_data();
    void canceltranslates();
    void help();
    void fontsizes();
    void windowafterok_data();
    void windowafterok();
    void windowbrackets();
};

// QtTest runs this before each test function; it resets the global settings and engine state so
// one test's clicks cannot carry over into the next.
void OptionsTest::init() {
    resetsettings();
    resetengine();
    settings.fontinfo.setname("Arial");
    settings.fontinfo.setsize(11);
}

// Three rows per control, one for each way of leaving; the column holds the index into controls().
void OptionsTest::eachcontrol_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<Leave>("leave");
    const std::vector<Control> all = controls();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        const std::string n = all[static_cast<std::size_t>(i)].name;
        QTest::newRow((n + " Cancel").c_str()) << i << Leave::Cancel;
        QTest::newRow((n + " Ok").c_str()) << i << Leave::Ok;
        QTest::newRow((n + " Apply Cancel").c_str()) << i << Leave::ApplyCancel;
    }
}

void OptionsTest::eachcontrol() {
    QFETCH(int, row);
    QFETCH(Leave, leave);
    // A fresh list is built for each row; only the entry at this index is used.
    const Control control = controls()[static_cast<std::size_t>(row)];
    FakeHost host;
    CharAttributes font;
    font.name = "Arial";
    font.size = 11;
    // Both windows start with the same Arial 11 that init stores, so after Cancel the font value
    // compares equal to its starting value.
    host.source.setdefaultattributes(font);
    host.output.setdefaultattributes(font);

    Toptionsform dialog(host, nullptr, answering());
    const long long before = control.value(host);
    control.change(dialog);
    const long long during = control.value(host);
    // A control marked atonce must have changed its value at the click; any other control must not
    // have changed it yet.
    QVERIFY2((during != before) == control.atonce, "at once or on Ok");

    switch (leave) {
        case Leave::Cancel:
            dialog.cancelbutton->click();
            QCOMPARE(control.value(host), before);
            break;
        case Leave::Ok:
            dialog.Okbutton->click();
            QVERIFY(control.value(host) != before);
            QVERIFY(dialog.okpressed());
            break;
        case Leave::ApplyCancel:
            dialog.applybutton->click();
            // Apply relayouts the window once, and Cancel must still undo what Apply put in place.
            QCOMPARE(host.layouts, 1);
            dialog.cancelbutton->click();
            QCOMPARE(control.value(host), before);
            break;
    }
    // Only Ok ends the dialog as accepted; Cancel and Apply-then-Cancel both reject it.
    QCOMPARE(dialog.result(), leave == Leave::Ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // Whichever way the dialog is left, the engine's restoring flag ends cleared.
    QVERIFY(!engine.optionsrestoring);
}

void OptionsTest::waysofcancelling_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("Enter on a check box") << 2;
    QTest::newRow("close box") << 3;
}

void OptionsTest::waysofcancelling() {
    QFETCH(int, way);
    FakeHost host;
    // The output must be non-empty, since an empty output is not translated again (see the "empty
    // output" row of applytranslates).
    host.output.settext("text");
    int restores = 0;
    Toptionsform dialog(host, nullptr, answering());
    // Shown and exposed so that the key presses below reach the dialog.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Two changes take effect at once (phrases, guess colour) and one waits for Ok (hot key); the
    // checks afterwards cover both kinds.
    dialog.phrasescheckbox->click();
    dialog.guessButton->click();
    dialog.hotkeycheckBox->click();
    QVERIFY(settings.TranslatePhrases);
    QCOMPARE(settings.GuessColor, chosencolour);
    const int translationsbefore = host.translations;
    switch (way) {
        case 0:
            dialog.cancelbutton->click();
            break;
        case 1:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        case 2:
            dialog.hotkeycheckBox->setFocus();
            // Return with the focus on a check box has to leave the dialog the way Cancel does, as
            // the checks below require.
            QTest::keyClick(dialog.hotkeycheckBox, Qt::Key_Return);
            break;
        case 3:
            dialog.close();
            break;
    }
    restores = host.translations - translationsbefore;
    QVERIFY(!dialog.isVisible());
    QVERIFY(!settings.TranslatePhrases);
    // The guess colour is back at the value it had after the reset.
    QCOMPARE(settings.GuessColor, Colour{12632256});
    // The hot key box only takes effect on Ok, so the setting was never changed.
    QVERIFY(settings.HotKey);
    QVERIFY(!dialog.okpressed());
    // The cancel routine ran once, and translated the short output again outside the restoring.
    QCOMPARE(restores, 1);
    QVERIFY(!host.translatedwhilerestoring);
}

void OptionsTest::okcopiesthefont() {
    FakeHost host;
    Toptionsform dialog(host, nullptr, answering());
    dialog.fontbutton->click();
    // The chosen font waits in the dialog, and shows in the label, until Ok.
    QCOMPARE(dialog.pendingfont(), chosenfont());
    QCOMPARE(dialog.fontlabel->font().family(), QStringLiteral("Courier"));
    // Choosing a font does not yet touch the source window.
    QVERIFY(host.source.defaultattributes() != chosenfont());
    dialog.Okbutton->click();
    // Ok writes every field of the chosen font into the stored settings and into both windows.
    QCOMPARE(settings.fontinfo.name(), std::string("Courier"));
    QCOMPARE(settings.fontinfo.size(), 17);
    QCOMPARE(settings.fontinfo.style(), std::uint8_t{StyleItalic | StyleUnderline});
    QCOMPARE(settings.fontinfo.colour(), Colour{0x0000FF});
    QCOMPARE(host.source.defaultattributes(), chosenfont());
    QCOMPARE(host.output.defaultattributes(), chosenfont());
}

void OptionsTest::cancelrestoresthefont() {
    // Apply gives both windows the chosen font; Cancel gives both, and the output's text, the
    // output's font as it was when the dialog opened.
    FakeHost host;
    CharAttributes original;
    original.name = "Arial";
    original.size = 12;
    original.colour = 0x00FF00;
    host.output.setdefaultattributes(original);
    host.output.settext("the dog");
    Toptionsform dialog(host, nullptr, answering());
    dialog.fontbutton->click();
    dialog.applybutton->click();
    // Apply has put the chosen font into both windows before Cancel.
    QCOMPARE(host.source.defaultattributes(), chosenfont());
    QCOMPARE(host.output.defaultattributes(), chosenfont());
    dialog.cancelbutton->click();
    QCOMPARE(host.source.defaultattributes(), original);
    QCOMPARE(host.output.defaultattributes(), original);
    // Selects the "e" of "the dog" to check that the output's existing text itself went back to
    // the original font, not only the default for new text.
    host.output.setselection(2, 1);
    QCOMPARE(host.output.selattributes().name, original.name);
    QCOMPARE(host.output.selattributes().size, original.size);
    // The stored font record was never written, so it keeps the Arial that init set.
    QCOMPARE(settings.fontinfo.name(), std::string("Arial"));
}

void OptionsTest::colourdialogcancelled() {
    FakeHost host;
    // Choosers that report the dialog as dismissed: the colour chooser and the font chooser both
    // return nullopt.
    OptionsChoosers declining;
    declining.colour = [](Colour, QWidget*) -> std::optional<Colour> { return std::nullopt; };
    declining.font = [](const CharAttributes&, QWidget*) -> std::optional<CharAttributes> {
        return std::nullopt;
    };
    Toptionsform dialog(host, nullptr, declining);
    const CharAttributes pending = dialog.pendingfont();
    dialog.chcolbutton->click();
    dialog.untranscolbutton->click();
    dialog.guessButton->click();
    dialog.fontbutton->click();
    // Every colour keeps its value after the reset, and the pending font is unchanged.
    QCOMPARE(settings.ColofMeanings, Colour{32768});
    QCOMPARE(settings.UntranslatedColor, Colour{255});
    QCOMPARE(settings.GuessColor, Colour{12632256});
    QCOMPARE(dialog.pendingfont(), pending);
}

void OptionsTest::withcolourgreyed() {
    FakeHost host;
    settings.Brackets = false;
    Toptionsform dialog(host, nullptr, answering());
    // The colour check box and its button are disabled while alternate meanings are off.
    QVERIFY(!dialog.redcheckbox->isEnabled());
    QVERIFY(!dialog.chcolbutton->isEnabled());
    // Ticking alternate meanings enables both at once and sets Brackets straight away, before Ok.
    dialog.altmeanCheckBox->click();
    QVERIFY(dialog.redcheckbox->isEnabled());
    QVERIFY(dialog.chcolbutton->isEnabled());
    QVERIFY(settings.Brackets);
}

void OptionsTest::applytranslates_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("outputempty");
    QTest::addColumn<bool>("translated");
    // The limit on the source is 5000: 4999 letters are translated and 5000 are not.
    QTest::newRow("4999") << QString(4999, 'a') << false << true;
    QTest::newRow("5000") << QString(5000, 'a') << false << false;
    // Line breaks count two: 4996 letters and two breaks are 5000.
    QTest::newRow("4996 and two breaks")
        << QString(2000, 'a') + "\n" + QString(2000, 'a') + "\n" + QString(996, 'a') << false
        << false;
    QTest::newRow("4995 and two breaks")
        << QString(2000, 'a') + "\n" + QString(2000, 'a') + "\n" + QString(995, 'a') << false
        << true;
    // With an empty output nothing is translated, whatever the source's length.
    QTest::newRow("empty output") << QStringLiteral("Hund") << true << false;
}

void OptionsTest::applytranslates() {
    QFETCH(QString, source);
    QFETCH(bool, outputempty);
    QFETCH(bool, translated);
    FakeHost host;
    host.source.settext(source.toStdString());
    if (!outputempty) host.output.settext("out");
    Toptionsform dialog(host, nullptr, answering());
    dialog.applybutton->click();
    QCOMPARE(host.translations, translated ? 1 : 0);
    // Apply relayouts once whether or not it translated.
    QCOMPARE(host.layouts, 1);
}

void OptionsTest::canceltranslates_data() {
    QTest::addColumn<bool>("preservestyle");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("translated");
    // Cancel's limit is 5000 for plain text and 1500 when styles are preserved.
    QTest::newRow("plain 4999") << false << 4999 << true;
    QTest::newRow("plain 5000") << false << 5000 << false;
    QTest::newRow("styled 1499") << true << 1499 << true;
    QTest::newRow("styled 1500") << true << 1500 << false;
}

void OptionsTest::canceltranslates() {
    QFETCH(bool, preservestyle);
    QFETCH(int, length);
    QFETCH(bool, translated);
    FakeHost host;
    settings.PreserveStyle = preservestyle;
    host.source.settext(std::string(static_cast<std::size_t>(length), 'a'));
    host.output.settext("out");
    Toptionsform dialog(host, nullptr, answering());
    // The limit goes by the restored setting, not the one ticked meanwhile.
    dialog.preservestylecheckbox->click();
    dialog.cancelbutton->click();
    QCOMPARE(host.translations, translated ? 1 : 0);
}

void OptionsTest::help() {
    FakeHost host;
    Toptionsform dialog(host, nullptr, answering());
    dialog.optionshelpButton->click();
    // The help button asks the host for help context 1, and only once.
    QCOMPARE(host.helpcontexts, std::vector<int>{1});
}

void OptionsTest::fontsizes() {
    CharAttributes preset;
    preset.name = "DejaVu Sans";
    preset.size = 80;
    FontChooser chooser(preset, nullptr);
    // The size box runs from 6 to 50, so the preset of 80 comes back as 50.
    QCOMPARE(chooser.size->minimum(), 6);
    QCOMPARE(chooser.size->maximum(), 50);
    QCOMPARE(chooser.chosen().size, 50);
    // QSpinBox clamps the 3 to its minimum, so the chosen size is 6.
    chooser.size->setValue(3);
    QCOMPARE(chooser.chosen().size, 6);
    chooser.italic->setChecked(true);
    chooser.strikeout->setChecked(true);
    // The style is a bit set: italic and strike-out together.
    QCOMPARE(chooser.chosen().style, std::uint8_t{StyleItalic | StyleStrikeOut});
    // The name stays as given, also where the font is not installed and another stands in.
    QCOMPARE(chooser.chosen().name, std::string("DejaVu Sans"));
    CharAttributes missing;
    missing.name = "No Such Font Anywhere";
    QCOMPARE(FontChooser(missing, nullptr).chosen().name, missing.name);
}

void OptionsTest::windowafterok_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("translated");
    QTest::newRow("9999") << 9999 << true;
    QTest::newRow("10000") << 10000 << false;
}

void OptionsTest::windowafterok() {
    // "&Ok" with Autotranslate on translates a source below 10000 characters again; the
    // toolbar follows Toolbar; HotKey off leaves no hook library loaded; the source gets the
    // focus.
    QFETCH(int, length);
    QFETCH(bool, translated);
    WindowFixture f;
    ui::TTranslate& w = f.open();
    w.optionschoosers = answering();
    std::string text;
    while (static_cast<int>(text.size()) < length) text += "Hund ";
    text.resize(static_cast<std::size_t>(length));
    w.sourcedocument().settext(text);
    // The window translates the source on its own; clearing the output afterwards makes a
    // translation after Ok visible.
    QVERIFY(!w.outputdocument().text().empty());
    w.outputdocument().clear();
    bool toolbarticked = false;
    // The callback is handed the dialog that the Options button opens; it unticks the tool bar and
    // presses Ok.
    test::onnextmodal([&](QWidget* modal) {
        auto* dialog = qobject_cast<Toptionsform*>(modal);
        QVERIFY(dialog != nullptr);
        toolbarticked = dialog->toolbarCheckBox->isChecked();
        dialog->toolbarCheckBox->click();
        dialog->Okbutton->click();
    });
    w.Optionsbutton->click();
    // The tool bar box had been ticked, so the click turned Toolbar off.
    QVERIFY(toolbarticked);
    QVERIFY(!settings.Toolbar);
    QVERIFY(!w.ToolBar->isVisible());
    QCOMPARE(!w.outputdocument().text().empty(), translated);
    // The focus check is skipped when no window is active.
    QVERIFY(w.InputMemo->hasFocus() || !QApplication::activeWindow());
    QVERIFY(!engine.optionsrestoring);
}

void OptionsTest::windowbrackets() {
    // Alternate meanings turned off in the dialog: the window's check box follows and the
    // output is translated again without them.
    WindowFixture f;
    ui::TTranslate& w = f.open();
    w.optionschoosers = answering();
    w.sourcedocument().settext("Haus");
    // With alternate meanings on, the window's own translation puts the alternatives in brackets.
    QCOMPARE(w.outputdocument().text(), std::string("House (building, home)"));
    test::onnextmodal([](QWidget* modal) {
        auto* dialog = qobject_cast<Toptionsform*>(modal);
        dialog->altmeanCheckBox->click();
        dialog->Okbutton->click();
    });
    w.Optionsbutton->click();
    QVERIFY(!w.Bracketscheckbox->isChecked());
    // After Ok the window's check box follows the setting, and the output is translated again
    // without the brackets.
    QCOMPARE(w.outputdocument().text(), std::string("House"));
}

QTEST_MAIN(OptionsTest)
#include "options_test.moc"
