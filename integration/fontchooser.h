// The font dialog of the options: family, size (6 to 50 points only), the four style bits and
// the colour, with a sample. Qt's own font dialog offers neither a colour nor a size range.
#pragma once

#include <QDialog>

#include <optional>

#include "document/richdocument.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

namespace quendrel {

class FontChooser : public QDialog {
    Q_OBJECT
  public:
    static constexpr int smallestsize = 6;
    static constexpr int largestsize = 50;

    FontChooser(const CharAttributes& preset, QWidget* owner);
    /// The font as chosen so far (name in CP1252).
    CharAttributes chosen() const;

    QFontComboBox* family;
    QSpinBox* size;
    QCheckBox *bold, *italic, *underline, *strikeout;
    QComboBox* colour;
    QLabel* sample;

  private:
    void showsample();
    std::string name_;
};

/// Opens the font dialog preset to `preset`; the chosen font, or nothing when it is cancelled.
std::optional<CharAttributes> choosefont(const CharAttributes& preset, QWidget* owner);

}  // namespace quendrel
