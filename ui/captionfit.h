// Whether a control's caption fits inside it in its font: the check behind the choice of the
// window font, and behind the tests that no caption of the main window is clipped.
#pragma once

class QWidget;

namespace quendrel::ui {

/// The caption of a button, check box or label fits the control's current size. Other controls
/// always fit.
bool captionfits(const QWidget* control);

/// Every captioned control that the window places fits, shown or hidden (the tool bar, the tab
/// strip and the status bar arrange their own pieces).
bool captionsfit(const QWidget* window);

}  // namespace quendrel::ui
