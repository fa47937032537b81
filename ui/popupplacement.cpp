#include "ui/popupplacement.h"

namespace quendrel::ui {

Point hintorigin(int x, int y, int windowwidth) {
    const int left = x - 10 > windowwidth - 140 ? x - 80 : x - 10;
    return {left, y - 50};
}

HintBox placehint(int left, int top, std::u32string_view text, const Bounds& source,
                  const MeasureFn& width, int lineheight) {
    HintBox hint;
    hint.caption.reserve(text.size() + 2);
    hint.caption.push_back(U' ');
    hint.caption.append(text);
    hint.caption.push_back(U' ');
    Bounds& box = hint.box;
    box = {left, top, width(hint.caption) + 6, lineheight + 4};

    if (box.right() > source.right()) box.left = source.right() - box.width;
    if (box.width > source.width) {
        // The longest start of the caption that ends in a blank or comma and fits the source
        // window goes on the first line; the rest goes right-aligned below it.
        std::u32string_view rest = hint.caption;
        int restwidth = 0;
        do {
            rest.remove_suffix(1);
            restwidth = width(rest);
        } while (!rest.empty() &&
                 !((rest.back() == U' ' || rest.back() == U',') && restwidth < source.width - 10));
        box.width = restwidth + 15;
        box.top -= box.height;
        box.height *= 2;
        hint.twolines = true;
        hint.line1 = std::u32string(rest);
        hint.line2 = hint.caption.substr(rest.size());
        hint.L1 = {4, 1, restwidth, lineheight};
        hint.L2 = {4, hint.L1.bottom(), box.width - 15, lineheight};
        hint.caption.clear();
        box.left = source.left + 1;
    }
    if (box.left < source.left + 1) box.left = source.left + 1;
    return hint;
}

}  // namespace quendrel::ui
