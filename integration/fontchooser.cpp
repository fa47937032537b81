/*
 * Provides the font dialog: a family box, a size spin box limited to smallestsize through
 * largestsize, four style check boxes and a colour list, with a sample label redrawn after each
 * change. The constructor presets every control from a CharAttributes and connects each control's
 * change signal to showsample, which builds the attributes through chosen and applies them to the
 * sample. The family name is kept in name_ and not read back from the combo box, so a preset
 * family that is not installed survives until the user picks another. choosefont runs the dialog
 * modally and returns chosen only when the dialog is accepted.
 */
#include "integration/fontchooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "integration/systemlook.h"
#include "platform/qt/qtdocumentmodel.h"
#include "platform/qt/qtext.h"

namespace quendrel {
namespace {

/// The sixteen colours a font may take, as the desktop's classic font dialog offers them.
struct NamedColour {
    const char* name;
    Colour value;
};
// Each name is marked for translation but stored untranslated; the constructor passes it through
// tr when it fills the list, in the FontChooser context named here.
constexpr NamedColour fontcolours[] = {
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Black"), 0x000000},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Maroon"), 0x000080},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Green"), 0x008000},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Olive"), 0x008080},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Navy"), 0x800000},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Purple"), 0x800080},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Teal"), 0x808000},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Gray"), 0x808080},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Silver"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Red"), 0x0000FF},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Lime"), 0x00FF00},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Yellow"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Blue"), 0xFF0000},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Fuchsia"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "Aqua"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("quendrel::FontChooser", "White"), 0xFFFFFF},
};

// A solid 16 by 12 pixel swatch of the colour, used as the icon of a colour item.
QIcon swatch(Colour c) {
    QPixmap p(16, 12);
    p.fill(toqcolor(c));
    return QIcon(p);
}

}  // namespace

FontChooser::FontChooser(const CharAttributes& preset, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FontChooser"));
    setWindowTitle(tr("Font"));
    applywindowfont(this);

    family = new QFontComboBox(this);
    family->setCurrentFont(QFont(toqstring(preset.name)));
    // A font that is not installed shows as the one that stands in for it, but keeps its
    // name until the user picks another.
    family->setEditText(toqstring(preset.name));
    // name_ starts as the preset name and changes only when currentFontChanged fires, so until the
    // user picks a family, chosen returns the preset name even when that font is missing.
    name_ = preset.name;
    size = new QSpinBox(this);
    // The spin box clamps values outside the range, so a preset of 72 points shows and returns 50.
    size->setRange(smallestsize, largestsize);
    size->setSuffix(QStringLiteral(" pt"));
    size->setValue(preset.size);
    bold = new QCheckBox(tr("&Bold"), this);
    bold->setChecked((preset.style & StyleBold) != 0);
    italic = new QCheckBox(tr("&Italic"), this);
    italic->setChecked((preset.style & StyleItalic) != 0);
    underline = new QCheckBox(tr("&Underline"), this);
    underline->setChecked((preset.style & StyleUnderline) != 0);
    strikeout = new QCheckBox(tr("Stri&keout"), this);
    strikeout->setChecked((preset.style & StyleStrikeOut) != 0);
    colour = new QComboBox(this);
    for (const NamedColour& c : fontcolours)
        colour->addItem(swatch(c.value), tr(c.name), QVariant::fromValue(c.value));
    // findData compares the preset colour with the stored values; a colour not among them is
    // appended as a "Custom" item, and because that item is last, count() - 1 selects it.
    const int known = colour->findData(QVariant::fromValue(preset.colour));
    if (known < 0)
        colour->addItem(swatch(preset.colour), tr("Custom"), QVariant::fromValue(preset.colour));
    colour->setCurrentIndex(known >= 0 ? known : colour->count() - 1);
    // The sample includes umlauts and sharp s, so the user sees whether the family renders them.
    sample = new QLabel(QStringLiteral("AaBbÄäÖöÜüß"), this);
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumSize(320, 90);

    auto* form = new QFormLayout;
    form->addRow(tr("&Font:"), family);
    form->addRow(tr("&Size:"), size);
    form->addRow(tr("&Color:"), colour);
    auto* effects = new QGroupBox(tr("Style and effects"), this);
    auto* effectslayout = new QHBoxLayout(effects);
    for (QCheckBox* b : {bold, italic, underline, strikeout}) effectslayout->addWidget(b);
    auto* samplebox = new QGroupBox(tr("Sample"), this);
    auto* samplelayout = new QVBoxLayout(samplebox);
    samplelayout->addWidget(sample);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(effects);
    layout->addWidget(samplebox);
    layout->addWidget(buttons);

    // Only the text before the first " [" is kept: "Courier [Adobe]" becomes "Courier", and a name
    // without a bracket is kept whole.
    connect(family, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        // A family that several foundries ship is listed as "Name [foundry]".
        name_ = fromqstring(font.family().section(QStringLiteral(" ["), 0, 0));
        showsample();
    });
    connect(size, &QSpinBox::valueChanged, this, &FontChooser::showsample);
    for (QCheckBox* b : {bold, italic, underline, strikeout})
        connect(b, &QCheckBox::toggled, this, &FontChooser::showsample);
    connect(colour, &QComboBox::currentIndexChanged, this, &FontChooser::showsample);
    // Called once after every connection is made, so the sample shows the preset before the user
    // changes anything.
    showsample();
}

// Reads the controls afresh on each call; the colour comes from the selected item's data, so a
// Custom item returns the preset colour unchanged.
CharAttributes FontChooser::chosen() const {
    CharAttributes a;
    a.name = name_;
    a.size = size->value();
    // Each checked box contributes its bit to one byte; e.g. Bold and Underline checked give
    // StyleBold | StyleUnderline.
    a.style = static_cast<std::uint8_t>((bold->isChecked() ? StyleBold : 0) |
                                        (italic->isChecked() ? StyleItalic : 0) |
                                        (underline->isChecked() ? StyleUnderline : 0) |
                                        (strikeout->isChecked() ? StyleStrikeOut : 0));
    a.colour = colour->currentData().value<Colour>();
    return a;
}

void FontChooser::showsample() {
    const CharAttributes a = chosen();
    QFont f = fontof(a);
    // The sample box keeps its size: large sizes show at most 28 points.
    f.setPointSize(std::min(a.size, 28));
    sample->setFont(f);
    // The colour goes into a copy of the label's palette as WindowText, and that copy is set back
    // whole.
    QPalette p = sample->palette();
    p.setColor(QPalette::WindowText, toqcolor(a.colour));
    sample->setPalette(p);
}

std::optional<CharAttributes> choosefont(const CharAttributes& preset, QWidget* owner) {
    FontChooser dialog(preset, owner);
    // Any close other than acceptance (Cancel, Escape or the close button) gives nullopt; chosen
    // is read while the dialog still exists, before it is destroyed at the end of the function.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

}  // namespace quendrel
