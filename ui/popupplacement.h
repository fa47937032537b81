// Where the pop-up meaning box goes and how a meaning too wide for the source window splits into
// two lines: text and measurements in, geometry out. No Qt here, so that the arithmetic can be
// tested as a table; the window measures with the box's font and places the widgets.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/layoutpass.h"

namespace quendrel::ui {

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

/// Where the box for a pointer at (x, y) in the main window's client coordinates starts, given
/// the window's width W: a little left of and above the pointer, further left near the right
/// edge. The box is placed with these values as tab-area coordinates.
Point hintorigin(int x, int y, int windowwidth);

/// Width in pixels of a piece of text in the box's font.
using MeasureFn = std::function<int(std::u32string_view)>;

struct HintBox {
    Bounds box;  ///< in tab-area coordinates
    bool twolines = false;
    std::u32string caption;  ///< one line: the box's own caption; two lines: empty
    std::u32string line1, line2;
    Bounds L1, L2;  ///< in the box's coordinates; only in two-line mode
};

/// The box for `text` at (left, top): its caption is the text with one blank on either side;
/// it keeps within the source window's left and right edges (`source`, tab-area coordinates)
/// and goes to two lines, growing upwards, when it is wider than the source window.
/// `lineheight` is the height of a line in the box's font.
HintBox placehint(int left, int top, std::u32string_view text, const Bounds& source,
                  const MeasureFn& width, int lineheight);

}  // namespace quendrel::ui
