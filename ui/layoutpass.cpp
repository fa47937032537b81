#include "ui/layoutpass.h"

#include <cmath>

namespace quendrel::ui {

WindowGeometry WindowGeometry::design() {
    WindowGeometry g;
    g.TabControl1 = {16, 16, 609, 329};
    g.Label1 = {16, 41, 80, 13};
    g.InputMemo = {16, 56, 577, 105};
    g.PasteButton = {544, 160, 49, 20};
    g.Panel2 = {248, 176, 113, 9};
    g.Label2 = {16, 188, 75, 13};
    // 19 high, not the design's 20: placed at the output's top - 19 (design 189 over 208), a
    // 20-pixel button covers the output's first row of pixels.
    g.CopyButton = {544, 189, 49, 19};
    g.RichOutput = {16, 208, 577, 105};
    g.progresslabel = {24, 312, 84, 16};
    g.Bracketscheckbox = {352, 312, 217, 17};
    g.Edit2 = {168, 24, 121, 28};
    g.ExactMatchCheckBox = {448, 30, 145, 17};
    g.StandardToolBar = {4, 27, 596, 31};
    g.Panel1 = {336, -8, 185, 41};
    g.SearchButton = {536, 40, 75, 25};
    g.Bevel1 = {16, 368, 609, 145};
    g.Label3 = {40, 365, 290, 13};
    g.Edit1 = {40, 389, 465, 21};
    g.AddedLabel = {40, 421, 465, 20};
    g.AddButton = {526, 379, 75, 49};
    g.AboutButton = {40, 448, 49, 55};
    g.SpeedButton1 = {104, 451, 24, 22};
    g.SpeedButton2 = {128, 451, 24, 22};
    g.SpeedButton3 = {152, 451, 24, 22};
    g.SpeedButton4 = {176, 451, 24, 22};
    g.spellbutton = {208, 451, 49, 22};
    g.Optionsbutton = {104, 478, 95, 25};
    g.SpeedButton5 = {211, 480, 23, 25};
    g.SpeedButton6 = {235, 480, 23, 25};
    g.Button2 = {272, 456, 65, 55};
    g.TranslateButton = {352, 456, 129, 55};
    g.QuitButton = {496, 456, 105, 55};
    g.StatusBar = {0, 553, 638, 19};
    return g;
}

LayoutResult layoutpass(const LayoutInput& in, WindowGeometry& g, SplitState& split) {
    const int W = in.outerwidth;
    const int H = in.outerheight;
    const int C = in.clientheight;
    const int T = g.TabControl1.top;
    LayoutResult result;

    // Source top and the tool bar.
    if (in.Toolbar) {
        g.InputMemo.top = T + in.toolbarheight + 11;
        result.toolbarvisible = in.ToEnglish;
    } else {
        g.InputMemo.top = T + in.toolbarheight;
        result.toolbarvisible = false;
    }
    g.StandardToolBar.height = in.toolbarheight;
    g.TabControl1.width = W - 42;
    g.Bevel1.top = C - g.Bevel1.height - 27;
    g.InputMemo.width = W - 75;
    g.Bevel1.width = g.TabControl1.width;
    g.TabControl1.height = g.Bevel1.top - 30;
    const int TH = g.TabControl1.height;

    // The divider.
    if (split.splitratio == 0) split.splitratio = 0.5;
    if (!split.splitdragging) split.Splitter = static_cast<int>(std::lround(split.splitratio * TH));
    int& S = split.Splitter;
    if (S >= H - 290)
        S = H - 291;
    else if (S < g.InputMemo.top + 46)
        S = g.InputMemo.top + 46;
    g.Panel2.top = S;
    g.Panel2.left = g.InputMemo.left + g.InputMemo.width / 2 - g.Panel2.width / 2;
    g.InputMemo.height = S - g.InputMemo.top - 16;

    // The English word box and its button (the button lies on the window and takes the tab
    // area's numbers as they are).
    g.SearchButton.left = g.RichOutput.left + g.RichOutput.width - 60;
    g.SearchButton.height = g.Edit2.height;
    g.Edit2.width = g.InputMemo.width - g.SearchButton.width - 10;
    g.Edit2.left = g.InputMemo.left;
    g.Edit2.top = g.InputMemo.top;

    // The output.
    g.RichOutput.top = in.ToEnglish ? S + 24 : g.Edit2.top + g.Edit2.height + 40;
    g.SearchButton.top = g.RichOutput.top - 51;
    g.RichOutput.width = g.InputMemo.width;
    g.RichOutput.height =
        in.ToEnglish ? T + TH - g.RichOutput.top - 38 : TH - g.RichOutput.top - 22;

    // Buttons along the right.
    g.AddButton.left = W - 120;
    g.Edit1.width = W - 180;
    g.QuitButton.left = W - 150;
    g.TranslateButton.left = g.QuitButton.left - 150;
    g.Button2.left = g.TranslateButton.left - 85;

    // Around the text windows.
    g.Label2.top = g.RichOutput.top - 20;
    g.CopyButton.top = g.RichOutput.top - 19;
    g.CopyButton.left = g.RichOutput.left + g.RichOutput.width - 49;
    g.PasteButton.top = g.InputMemo.top + g.InputMemo.height;
    g.PasteButton.left = g.CopyButton.left;
    g.Bracketscheckbox.top = g.RichOutput.top + g.RichOutput.height + 2;
    g.Bracketscheckbox.left = g.RichOutput.left + g.RichOutput.width - 210;
    g.progresslabel.top = g.Bracketscheckbox.top;

    // The bottom rows.
    const int B = g.Bevel1.top + g.Bevel1.height;
    g.AboutButton.top = B - 65;
    g.Optionsbutton.top = g.AboutButton.top + 30;
    g.SpeedButton5.top = g.SpeedButton6.top = B - 35;
    g.Button2.top = g.TranslateButton.top = g.QuitButton.top = g.AboutButton.top;
    g.SpeedButton1.top = g.SpeedButton2.top = g.SpeedButton3.top = g.SpeedButton4.top =
        g.AboutButton.top + 2;
    g.spellbutton.top = g.AboutButton.top + 2;

    // The Add box.
    g.Label3.top = g.Bevel1.top + 10;
    g.AddedLabel.top = g.Bevel1.top + 59;
    g.AddedLabel.width = g.Edit1.width;
    g.Edit1.top = g.Bevel1.top + 31;
    g.AddButton.top = g.Bevel1.top + 20;

    // Not part of the design's pass: the places Qt needs that the design left to the framework.
    // Label1 stands just above the source (in the design it keeps 41, 15 above a source top of
    // 56); the progress label may use the room up to the check box; the status bar runs along
    // the bottom edge.
    g.Label1.top = g.InputMemo.top - 15;
    result.label1visible = !result.toolbarvisible;
    g.progresslabel.width = g.Bracketscheckbox.left - g.progresslabel.left - 8;
    g.StatusBar = {0, C - g.StatusBar.height, in.clientwidth, g.StatusBar.height};
    return result;
}

bool dragdivider(int clienty, const WindowGeometry& g, SplitState& split) {
    if (!split.splitdragging) return false;
    const int y = clienty - 20;
    if (y > g.InputMemo.top + 70 && y < g.TabControl1.top + g.TabControl1.height - 120) {
        split.Splitter = y;
        return true;
    }
    return false;
}

void enddrag(const WindowGeometry& g, SplitState& split) {
    split.splitdragging = false;
    if (g.TabControl1.height > 0)
        split.splitratio = static_cast<double>(split.Splitter) / g.TabControl1.height;
}

}  // namespace quendrel::ui
