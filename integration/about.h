// The about box (module about). Stands in until the help-and-about step builds it: the
// main window's "?" button already calls it.
#pragma once

class QWidget;

namespace quendrel {

/// Shows the about box owned by `owner`, modally. Does nothing yet.
void showaboutbox(QWidget* owner);

}  // namespace quendrel
