// TTranslate: the layout pass applied to the controls, the divider drag and the direction switch.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include "platform/qt/richedit.h"
#include "settings/settings.h"
#include "ui/addbox.h"
#include "ui/divider.h"
#include "ui/mainform.h"
#include "ui/popuppanel.h"
#include "ui/standardtoolbar.h"
#include "ui/tabarea.h"

namespace quendrel::ui {
namespace {

// Copies the computed bounds onto the widget unchanged.
void place(QWidget* w, const Bounds& b) {
    w->setGeometry(b.left, b.top, b.width, b.height);
}

/// A label sizes itself to its text (as the design's labels do), at least to its bounds' height.
void placelabel(QLabel* l, const Bounds& b) {
    // For example, with a bounds height of 13 and a hint height of 17, the label gets 17.
    const QSize hint = l->sizeHint();
    l->setGeometry(b.left, b.top, hint.width(), std::max(b.height, hint.height()));
}

}  // namespace

// Pushes geometry_ onto the widgets. geometry_ is computed by layoutpass, so this method shows the
// last pass's result and must run after it.
void TTranslate::applygeometry() {
    const WindowGeometry& g = geometry_;
    place(TabControl1, g.TabControl1);
    placelabel(Label1, g.Label1);
    place(InputMemo, g.InputMemo);
    place(PasteButton, g.PasteButton);
    place(Panel2, g.Panel2);
    placelabel(Label2, g.Label2);
    place(CopyButton, g.CopyButton);
    place(RichOutput, g.RichOutput);
    place(progresslabel, g.progresslabel);
    place(Bracketscheckbox, g.Bracketscheckbox);
    place(Edit2, g.Edit2);
    place(ExactMatchCheckBox, g.ExactMatchCheckBox);
    place(ToolBar, g.StandardToolBar);
    place(Panel1, g.Panel1);
    place(SearchButton, g.SearchButton);
    place(Bevel1, g.Bevel1);
    placelabel(addbox->Label3, g.Label3);
    place(addbox->Edit1, g.Edit1);
    place(addbox->AddedLabel, g.AddedLabel);
    place(addbox->AddButton, g.AddButton);
    place(AboutButton, g.AboutButton);
    place(addbox->SpeedButton1, g.SpeedButton1);
    place(addbox->SpeedButton2, g.SpeedButton2);
    place(addbox->SpeedButton3, g.SpeedButton3);
    place(addbox->SpeedButton4, g.SpeedButton4);
    place(spellbutton, g.spellbutton);
    place(Optionsbutton, g.Optionsbutton);
    place(SpeedButton5, g.SpeedButton5);
    place(SpeedButton6, g.SpeedButton6);
    place(Button2, g.Button2);
    place(TranslateButton, g.TranslateButton);
    place(QuitButton, g.QuitButton);
    place(StatusBar, g.StatusBar);
}

// Only the toolbar's and the source label's visibility come from the pass; the tab handlers show
// and hide the other controls themselves.
void TTranslate::applylayoutresult(const LayoutResult& result) {
    ToolBar->setVisible(result.toolbarvisible);
    Label1->setVisible(result.label1visible);
}

// Sets the margins, gathers the window and client sizes and the toolbar and direction settings,
// runs the layout pass that writes geometry_ and split_, stores the divider back and applies the
// result.
void TTranslate::FormResize() {
    setmargins();
    LayoutInput in;
    in.outerwidth = outersize().width();
    in.outerheight = outersize().height();
    in.clientwidth = width();
    in.clientheight = height();
    // The toolbar height is taken from the previous pass's geometry.
    in.toolbarheight = geometry_.StandardToolBar.height;
    in.Toolbar = settings.Toolbar;
    in.ToEnglish = settings.ToEnglish;
    // settings.Splitter is the kept copy: it seeds split_ before the pass and takes back whatever
    // the pass decided.
    split_.Splitter = settings.Splitter;
    const LayoutResult result = layoutpass(in, geometry_, split_);
    settings.Splitter = split_.Splitter;
    applygeometry();
    applylayoutresult(result);
}

void TTranslate::setmargins() {
    // A 6-pixel margin left and right of the text in both windows.
    for (QtRichDocument* doc : {inputdoc_.get(), outputdoc_.get()}) {
        // Reads the viewport sizes as they are at the time of the call, so a call made after a
        // layout pass uses the new sizes.
        const QWidget* view = doc->control()->viewport();
        doc->setformattingrect({6, 0, view->width() - 6, view->height()});
    }
}

// Only marks a drag; the moves that follow do the work.
void TTranslate::Panel2MouseDown() {
    split_.splitdragging = true;
}

// Ignored unless a drag is on. The pointer's y is taken in window coordinates; a full layout pass
// runs only when dragdivider reports that the divider moved, while the meaning panel is repainted
// on every move.
void TTranslate::Panel2MouseMove(QPoint global) {
    if (!split_.splitdragging) return;
    split_.Splitter = settings.Splitter;
    if (dragdivider(mapFromGlobal(global).y(), geometry_, split_)) {
        settings.Splitter = split_.Splitter;
        FormResize();
    }
    Panel1->repaint();
}

// The drag state and the current geometry go to enddrag with the divider taken from settings.
void TTranslate::Panel2MouseUp() {
    split_.Splitter = settings.Splitter;
    enddrag(geometry_, split_);
}

// Tab 0 is German to English and shows the source text; any other tab is the English-to-German
// lookup with the word line.
void TTranslate::TabControl1Change() {
    if (TabControl1->currentindex() == 0) {
        Bracketscheckbox->setEnabled(true);
        settings.ToEnglish = true;
        Edit2->hide();
        SearchButton->hide();
        ToolBar->setVisible(settings.Toolbar);
        Label1->setText(tr("Source (German)"));
        Label2->setText(tr("Output (English)"));
        ExactMatchCheckBox->hide();
        InputMemo->show();
        FormResize();
        InputMemo->setFocus();
        // For example, 4900 characters on 99 lines count as 4900 + 99 + 1 = 5000, which is over
        // 4999, so the output is cleared instead of translated.
        const int length = inputdoc_->length();
        // Counted as the design's control counts it: two characters for every line break,
        // one after the last line included.
        if (length == 0)
            outputdoc_->clear();
        else if (length + inputdoc_->linecount() + 1 > 4999)
            outputdoc_->clear();
        else
            TranslateButtonClick();
        // Lets queued events run before the source, Paste button and divider are shown again.
        QCoreApplication::processEvents();
        InputMemo->show();
        PasteButton->show();
        Panel2->show();
    } else {
        progresslabel->clear();
        Bracketscheckbox->setEnabled(false);
        settings.ToEnglish = false;
        Edit2->setFocus();
        Edit2->setFont(InputMemo->font());
        ExactMatchCheckBox->show();
        InputMemo->hide();
        PasteButton->hide();
        Panel2->hide();
        outputdoc_->clear();
        // Numbering is turned off so that the German list does not keep the source formatting's
        // numbering.
        ParaAttributes para = outputdoc_->paraattributes();
        para.numbering = Numbering::None;
        outputdoc_->setparaattributes(para);
        SearchButton->show();
        ToolBar->hide();
        Edit2->show();
        Edit2->setFocus();  // now that it shows, it can take the focus
        FormResize();
        // Runs after the pass so that the margins use the viewport sizes that pass gave.
        setmargins();
        Label1->setText(tr("Source (one English word or phrase)"));
        Label2->setText(tr("Output (German)"));
        applygeometry();  // the labels' new texts take their room
        TranslateButtonClick();
    }
}

// Arranges the English-to-German view directly, and selects tab 1 last through selectsilently;
// unlike TabControl1Change, it neither sets settings.ToEnglish nor translates.
void TTranslate::startsecondtab() {
    InputMemo->hide();
    PasteButton->hide();
    ToolBar->hide();
    Panel2->hide();
    Edit2->show();
    SearchButton->show();
    Label1->setText(tr("Source (one English word)"));
    Label2->setText(tr("Output (German)"));
    Edit2->setFocus();
    FormResize();
    TabControl1->selectsilently(1);
    ExactMatchCheckBox->show();
    Bracketscheckbox->setEnabled(false);
}

}  // namespace quendrel::ui
