// TTranslate: what screen readers and keyboards need of the window: an accessible name for every
// control (a description where the caption does not say what it does) and a tab order that
// follows the reading order, top to bottom and left to right.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>

#include "platform/qt/richedit.h"
#include "ui/addbox.h"
#include "ui/divider.h"
#include "ui/mainform.h"
#include "ui/popuppanel.h"
#include "ui/standardtoolbar.h"
#include "ui/tabarea.h"

namespace quendrel::ui {
namespace {

void describe(QWidget* widget, const QString& name, const QString& description = {}) {
    widget->setAccessibleName(name);
    if (!description.isEmpty()) widget->setAccessibleDescription(description);
}

}  // namespace

void TTranslate::describecontrols() {
    describe(this, tr("Quendrel"), tr("German to English translator"));
    describe(TabControl1->tabbar(), tr("Direction"),
             tr("German to English translates the source; English to German lists the German "
                "words for an English word"));
    describe(InputMemo, tr("Source (German)"),
             tr("The German text to translate. F2 shows the meaning of the word at the caret; "
                "the Menu key or Shift+F10 opens the word's menu; Ctrl+Tab leaves the text"));
    describe(RichOutput, tr("Output (English)"),
             tr("The English translation. The Menu key or Shift+F10 opens the word's menu; "
                "Ctrl+Tab leaves the text"));
    describe(Panel2, tr("Divider"),
             tr("Shares the height between the source and output windows; the Up and Down "
                "arrows move it"));
    describe(PasteButton, tr("Paste"), PasteButton->toolTip());
    describe(CopyButton, tr("Copy"), CopyButton->toolTip());
    describe(Bracketscheckbox, Bracketscheckbox->text(), tr("Short or long display (F6)"));
    describe(Edit2, tr("English word"), tr("The English word or phrase to look up"));
    describe(SearchButton, tr("Search"), tr("Lists the German entries whose meaning holds it"));
    describe(ExactMatchCheckBox, ExactMatchCheckBox->text());
    describe(progresslabel, tr("Progress"));
    describe(Panel1, tr("Meaning"), tr("The meaning of the word under the pointer or caret"));
    describe(addbox->Edit1, tr("Add a translation"), tr("German : meaning (meaning2, meaning3)"));
    describe(addbox->AddButton, tr("Add"), addbox->AddButton->toolTip());
    describe(addbox->AddedLabel, tr("Added"));
    for (QToolButton* letter :
         {addbox->SpeedButton1, addbox->SpeedButton2, addbox->SpeedButton3, addbox->SpeedButton4})
        describe(letter, letter->text(), letter->toolTip());
    describe(AboutButton, tr("About"), AboutButton->toolTip());
    describe(spellbutton, tr("Spell"), spellbutton->toolTip());
    describe(Optionsbutton, tr("Options"), Optionsbutton->toolTip());
    describe(SpeedButton5, tr("Smaller font"));
    describe(SpeedButton6, tr("Larger font"));
    describe(Button2, tr("Clear"), Button2->toolTip());
    describe(TranslateButton, tr("Translate"), TranslateButton->toolTip());
    describe(QuitButton, tr("Quit"), QuitButton->toolTip());
    describe(StatusBar, tr("Status"));
    describe(ToolBar, tr("Formatting"));
    describe(ToolBar->FontName, tr("Font name"), ToolBar->FontName->statusTip());
    if (QLineEdit* typed = ToolBar->FontName->lineEdit()) describe(typed, tr("Font name"));
    describe(ToolBar->FontSize, tr("Font size"), ToolBar->FontSize->statusTip());
    // The toolbar's buttons take the focus from Tab, so that alignment and bullets, which have
    // no key of their own, are reached without a mouse.
    for (QAction* action : ToolBar->actions()) {
        QWidget* button = ToolBar->widgetForAction(action);
        auto* tool = qobject_cast<QToolButton*>(button);
        if (tool == nullptr) continue;
        tool->setFocusPolicy(Qt::TabFocus);
        describe(tool, action->toolTip(), action->statusTip());
    }

    // Reading order: the tabs, the toolbar, the source with its button, the divider, the output
    // with its button and box, the English tab's line, the Add box, the buttons at the foot.
    QList<QWidget*> order = {TabControl1->tabbar()};
    for (QAction* action : ToolBar->actions())
        if (QWidget* button = ToolBar->widgetForAction(action);
            button != nullptr && button->focusPolicy() != Qt::NoFocus)
            order.append(button);
    order += {PasteButton,       InputMemo,   Panel2,          CopyButton,         Bracketscheckbox,
              RichOutput,        Edit2,       SearchButton,    ExactMatchCheckBox, addbox->Edit1,
              addbox->AddButton, AboutButton, spellbutton,     Optionsbutton,      SpeedButton5,
              SpeedButton6,      Button2,     TranslateButton, QuitButton};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

}  // namespace quendrel::ui
