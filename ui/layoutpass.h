// The main window's layout pass: sizes in, geometry out. The window keeps one WindowGeometry,
// starting from the design bounds, and runs layoutpass() on it on every resize, tab switch and
// divider move; the pass reads some values that an earlier pass set (the output's width, for
// one), so it works on the geometry in place. No Qt here, so that the arithmetic can be tested
// on its own.
#pragma once

namespace quendrel::ui {

struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const Bounds&) const = default;
};

/// Every control the pass places. Controls of the tab area are in the tab area's coordinates,
/// the others in the window's client coordinates.
struct WindowGeometry {
    // window
    Bounds TabControl1, SearchButton, Bevel1, Label3, Edit1, AddedLabel, AddButton, AboutButton;
    Bounds SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, spellbutton, Optionsbutton;
    Bounds SpeedButton5, SpeedButton6, Button2, TranslateButton, QuitButton, StatusBar;
    // tab area
    Bounds Label1, InputMemo, PasteButton, Panel2, Label2, CopyButton, RichOutput, progresslabel;
    Bounds Bracketscheckbox, Edit2, ExactMatchCheckBox, StandardToolBar, Panel1;

    /// The bounds the window is designed with (before any pass).
    static WindowGeometry design();
};

/// The divider's state: `Splitter` is its top in tab-area pixels (-1 when not placed yet),
/// `splitratio` the same as a fraction of the tab area's height (0 when not set yet).
struct SplitState {
    int Splitter = -1;
    double splitratio = 0;
    bool splitdragging = false;
};

struct LayoutInput {
    int outerwidth = 0;   ///< W: the window's width with its frame
    int outerheight = 0;  ///< H: the window's height with its frame
    int clientwidth = 0;
    int clientheight = 0;  ///< C
    int toolbarheight = 0;
    bool Toolbar = true;    ///< the stored setting
    bool ToEnglish = true;  ///< the first tab is selected
};

struct LayoutResult {
    bool toolbarvisible = false;
    /// Label1 sits under the toolbar in the design; it shows only while the toolbar does not.
    bool label1visible = true;
};

/// Frame the design's window sizes include: the layout's arithmetic counts with outer sizes,
/// which are the client size plus this, whatever the window manager draws.
inline constexpr int framewidth = 16;
inline constexpr int frameheight = 38;
/// The design's window is 654 by 610 with its frame: this client area.
inline constexpr int designclientwidth = 638;
inline constexpr int designclientheight = 572;
/// The smallest client area. At 640 with the frame (624 without) the design's arithmetic puts
/// the Clear button over the Spell and larger-font buttons; from 640 without the frame nothing
/// overlaps.
inline constexpr int minimumclientwidth = 640;
inline constexpr int minimumclientheight = 450;

LayoutResult layoutpass(const LayoutInput& in, WindowGeometry& g, SplitState& split);

/// A divider drag to client y coordinate `clienty`: moves the divider when the place is allowed
/// (true, a layout pass is then due).
bool dragdivider(int clienty, const WindowGeometry& g, SplitState& split);
/// The end of a drag: the divider keeps its fraction of the tab area from now on.
void enddrag(const WindowGeometry& g, SplitState& split);

}  // namespace quendrel::ui
