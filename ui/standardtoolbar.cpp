/*
 * Builds the formatting toolbar and ties its controls to whichever document the current_ callback
 * returns at the moment of each action. Clicks and edits flow one way, from a control into that
 * document's selection or paragraph attributes. refresh flows the other way: it reads the
 * selection's attributes into the controls while toolbarupdating is set, so the signals those
 * controls emit do not write back. Icons come from the desktop theme where there is one, and
 * otherwise from small pictures drawn or loaded here.
 */
#include "ui/standardtoolbar.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

#include "document/richdocument.h"
#include "integration/programstyle.h"
#include "integration/systemlook.h"
#include "platform/qt/qtext.h"

namespace quendrel::ui {
namespace {

// There is one picture per button that can fall back to a drawn or loaded icon; Bold, Italic and
// Underline use PNG resources instead of a drawing.
enum class Glyph {
    New,
    Open,
    Save,
    Cut,
    Copy,
    Paste,
    Undo,
    Bold,
    Italic,
    Underline,
    Left,
    Centre,
    Right,
    Bullets
};

/// A plain picture for a button when the desktop theme has none.
QIcon fallbackicon(Glyph glyph) {
    // The style buttons' letters, drawn once: a typeface of their own would be loaded at
    // start-up only for them.
    switch (glyph) {
        case Glyph::Bold:
            return pngicon(QStringLiteral(":/quendrel/toolbar/bold.png"));
        case Glyph::Italic:
            return pngicon(QStringLiteral(":/quendrel/toolbar/italic.png"));
        case Glyph::Underline:
            return pngicon(QStringLiteral(":/quendrel/toolbar/underline.png"));
        default:
            break;
    }
    // The transparent 16 by 16 pixmap matches the toolbar's icon size, so the picture is not
    // scaled.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen pen(QColor(40, 40, 40), 1.2);
    p.setPen(pen);
    // Draws four horizontal strokes at y = 3, 6, 9 and 12; stroke i starts at xs[i] and is ls[i]
    // pixels long. For Centre, the 12- and 8-pixel strokes start at 2 and 4, spanning 2–14 and
    // 4–12. For Right, the short strokes start at 6, so every stroke ends at 14.
    auto lines = [&](int l1, int l2, int l3, int l4, int x1, int x2, int x3, int x4) {
        const int xs[] = {x1, x2, x3, x4}, ls[] = {l1, l2, l3, l4};
        for (int i = 0; i < 4; ++i) p.drawLine(xs[i], 3 + 3 * i, xs[i] + ls[i], 3 + 3 * i);
    };
    switch (glyph) {
        case Glyph::New:
            p.drawRect(3, 1, 10, 14);
            break;
        case Glyph::Open:
            p.drawRect(1, 4, 14, 10);
            p.drawLine(1, 4, 5, 2);
            break;
        case Glyph::Save:
            p.drawRect(2, 2, 12, 12);
            p.drawRect(5, 2, 6, 4);
            break;
        case Glyph::Cut:
            p.drawEllipse(2, 10, 4, 4);
            p.drawEllipse(10, 10, 4, 4);
            p.drawLine(5, 10, 11, 2);
            p.drawLine(11, 10, 5, 2);
            break;
        case Glyph::Copy:
            p.drawRect(2, 2, 8, 10);
            p.drawRect(6, 5, 8, 10);
            break;
        case Glyph::Paste:
            p.drawRect(3, 3, 10, 12);
            p.drawRect(6, 1, 4, 3);
            break;
        case Glyph::Undo:
            p.drawArc(3, 4, 10, 9, 30 * 16, 240 * 16);
            p.drawLine(3, 6, 3, 2);
            p.drawLine(3, 6, 7, 6);
            break;
        case Glyph::Bold:
        case Glyph::Italic:
        case Glyph::Underline:
            break;  // pictures of their own
        case Glyph::Left:
            lines(12, 8, 12, 8, 2, 2, 2, 2);
            break;
        case Glyph::Centre:
            lines(12, 8, 12, 8, 2, 4, 2, 4);
            break;
        case Glyph::Right:
            lines(12, 8, 12, 8, 2, 6, 2, 6);
            break;
        case Glyph::Bullets:
            // Draws three dots, each with a line beside it, at y = 4, 8 and 12.
            for (int i = 0; i < 3; ++i) {
                p.drawEllipse(QPointF(3, 4 + 4 * i), 1, 1);
                p.drawLine(6, 4 + 4 * i, 14, 4 + 4 * i);
            }
            break;
    }
    return QIcon(pixmap);
}

QIcon icon(const char* themename, Glyph glyph) {
    // The desktop's icon theme where it names one. Without one Qt falls back to "hicolor", which
    // holds programs' own icons, not these: its index (hundreds of folders) is not read at
    // start-up for nothing.
    static const bool desktoptheme = QIcon::themeName() != QIcon::fallbackThemeName();
    // The theme test runs once, at the first call, and holds for every later button. With a theme,
    // fromTheme still returns the drawn picture when the theme has no icon of that name.
    if (!desktoptheme) return fallbackicon(glyph);
    return QIcon::fromTheme(QString::fromLatin1(themename), fallbackicon(glyph));
}

}  // namespace

StandardToolBar::StandardToolBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("StandardToolBar"));
    setIconSize(QSize(16, 16));
    setMovable(false);
    setFloatable(false);
    // The design's 596 pixels hold every button of the row without the overflow arrow once the
    // buttons sit side by side.
    layout()->setSpacing(0);
    // Adds one action with its picture, its object name and the hint as both text and tooltip, and
    // returns it so the caller can keep the pointer.
    auto button = [this](const char* theme, Glyph glyph, const char* name, const QString& hint) {
        QAction* a = addAction(icon(theme, glyph), hint);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        return a;
    };
    ToolButton1 = button("document-new", Glyph::New, "ToolButton1", tr("New/Clear all"));
    OpenButton = button("document-open", Glyph::Open, "OpenButton", tr("Open source file"));
    SaveButton = button("document-save-as", Glyph::Save, "SaveButton", tr("Save source as"));
    addSeparator();
    CutButton = button("edit-cut", Glyph::Cut, "CutButton", tr("Cut to clipboard"));
    ToolButton2 = button("edit-copy", Glyph::Copy, "ToolButton2", tr("Copy to clipboard"));
    ToolButton3 = button("edit-paste", Glyph::Paste, "ToolButton3", tr("Paste from clipboard"));
    UndoButton = button("edit-undo", Glyph::Undo, "UndoButton", tr("Undo"));
    addSeparator();
    FontName = new QComboBox(this);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setEditable(true);
    // Names typed into the box are not added to the list.
    FontName->setInsertPolicy(QComboBox::NoInsert);
    FontName->setMaxVisibleItems(10);
    FontName->setFixedWidth(173);
    FontName->setToolTip(tr("Font Name"));
    FontName->setStatusTip(tr("Select font name"));
    addWidget(FontName);
    addSeparator();
    FontSize = new QSpinBox(this);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setRange(0, 100);  // digits only, at most three
    FontSize->setFixedWidth(42);
    FontSize->setToolTip(tr("Font Size"));
    FontSize->setStatusTip(tr("Select font size"));
    addWidget(FontSize);
    addSeparator();
    BoldButton = button("format-text-bold", Glyph::Bold, "BoldButton", tr("Bold"));
    ItalicButton = button("format-text-italic", Glyph::Italic, "ItalicButton", tr("Italic"));
    UnderlineButton =
        button("format-text-underline", Glyph::Underline, "UnderlineButton", tr("Underline"));
    // These buttons are checkable so each one shows its style as down or up; refresh sets them
    // from the selection.
    for (QAction* a : {BoldButton, ItalicButton, UnderlineButton}) a->setCheckable(true);
    addSeparator();
    LeftAlign = button("format-justify-left", Glyph::Left, "LeftAlign", tr("Align Left"));
    CenterAlign = button("format-justify-center", Glyph::Centre, "CenterAlign", tr("Center"));
    RightAlign = button("format-justify-right", Glyph::Right, "RightAlign", tr("Align Right"));
    // One of the three is always down.
    auto* alignment = new QActionGroup(this);
    alignment->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* a : {LeftAlign, CenterAlign, RightAlign}) {
        a->setCheckable(true);
        alignment->addAction(a);
    }
    // Left is down until the first refresh shows the real alignment.
    LeftAlign->setChecked(true);
    addSeparator();
    BulletsButton = button("format-list-unordered", Glyph::Bullets, "BulletsButton", tr("Bullets"));
    BulletsButton->setStatusTip(tr("Enter bullet mode"));
    BulletsButton->setCheckable(true);

    // activated comes only from the user choosing an entry, never from setEditText in refresh.
    connect(FontName, qOverload<int>(&QComboBox::activated), this,
            &StandardToolBar::FontNameChange);
    // The box's value follows typing and the arrows; an empty box has no value, so what was
    // typed is kept for leaving the box.
    connect(FontSize->findChild<QLineEdit*>(), &QLineEdit::textEdited, this,
            [this](const QString& text) { sizetext_ = text; });
    // Every value change, whether typed, stepped or set in code, goes through FontSizeChange,
    // which applies it unless toolbarupdating is set.
    connect(FontSize, &QSpinBox::valueChanged, this,
            [this](int value) { FontSizeChange(QString::number(value)); });
    // Leaving the box, or pressing Enter, checks what was typed and puts back a size of 8 when it
    // is missing or too small.
    connect(FontSize, &QSpinBox::editingFinished, this, &StandardToolBar::FontSizeExit);
    connect(BoldButton, &QAction::triggered, this,
            [this] { stylebuttonclick(BoldButton, StyleBold); });
    connect(ItalicButton, &QAction::triggered, this,
            [this] { stylebuttonclick(ItalicButton, StyleItalic); });
    connect(UnderlineButton, &QAction::triggered, this,
            [this] { stylebuttonclick(UnderlineButton, StyleUnderline); });
    for (QAction* a : {LeftAlign, CenterAlign, RightAlign})
        connect(a, &QAction::triggered, this, [this, a] { AlignButtonClick(a); });
    connect(BulletsButton, &QAction::triggered, this, &StandardToolBar::BulletsButtonClick);
}

void StandardToolBar::setdocument(std::function<RichDocument&()> current) {
    // The callback is kept and called at each action, so the target follows whichever window is
    // current at that moment.
    current_ = std::move(current);
}

void StandardToolBar::refresh() {
    if (!current_) return;
    // The flag is set before any control changes: setValue on the size box emits valueChanged,
    // which would otherwise write the shown size back into the document.
    toolbarupdating = true;
    RichDocument& doc = current_();
    const CharAttributes a = doc.selattributes();
    BoldButton->setChecked((a.style & StyleBold) != 0);
    ItalicButton->setChecked((a.style & StyleItalic) != 0);
    UnderlineButton->setChecked((a.style & StyleUnderline) != 0);
    const ParaAttributes p = doc.paraattributes();
    BulletsButton->setChecked(p.numbering == Numbering::Bullet);
    // A box the user is typing into is not overwritten by a selection change.
    if (!FontSize->hasFocus()) {
        FontSize->setValue(a.size);
        sizetext_ = QString::number(a.size);
    }
    if (!FontName->hasFocus()) FontName->setEditText(toqstring(a.name));
    CutButton->setEnabled(doc.sellength() > 0);
    // Copy is enabled together with Cut, only while something is selected.
    ToolButton2->setEnabled(CutButton->isEnabled());
    switch (p.alignment) {
        case Alignment::Right:
            RightAlign->setChecked(true);
            break;
        case Alignment::Centre:
            CenterAlign->setChecked(true);
            break;
        case Alignment::Left:
            LeftAlign->setChecked(true);
            break;
        case Alignment::Justify:
            break;  // no button for it: the group stays as it was
    }
    toolbarupdating = false;
}

void StandardToolBar::FontNameChange(int index) {
    // A negative index names no entry and is ignored.
    if (toolbarupdating || !current_ || index < 0) return;
    current_().setselname(fromqstring(FontName->itemText(index)));
}

void StandardToolBar::FontSizeChange(const QString& text) {
    // The text is kept even while refreshing, so FontSizeExit judges the text last shown or typed.
    sizetext_ = text;
    if (toolbarupdating || !current_) return;
    bool number = false;
    const int size = text.toInt(&number);
    // Sizes below 4, and text that is not a number, change nothing here; FontSizeExit deals with
    // the box later.
    if (number && size >= 4) current_().setselsize(size);
}

void StandardToolBar::FontSizeExit() {
    if (toolbarupdating) return;
    bool number = false;
    const int size = sizetext_.toInt(&number);
    // Example: an empty box or "3" fails this test, so the box is set to 8 and 8 is applied. "4"
    // was already applied by FontSizeChange, yet it also fails here and becomes 8.
    if (number && size >= 5) return;
    // The flag stops the valueChanged from setValue from applying 8 on its own; the call after it
    // then applies 8 once and records it as the typed text.
    toolbarupdating = true;
    FontSize->setValue(8);
    toolbarupdating = false;
    FontSizeChange(QStringLiteral("8"));
}

void StandardToolBar::stylebuttonclick(QAction* button, std::uint8_t bit) {
    if (toolbarupdating || !current_) return;
    RichDocument& doc = current_();
    // The selection is read before the style changes and restored afterwards.
    const int start = doc.selstart(), length = doc.sellength();
    std::uint8_t style = doc.selattributes().style;
    // Only the button's bit changes. With a style holding Bold and Italic, unchecking Italic gives
    // style & ~StyleItalic, which leaves Bold alone; the other bits stay as the selection had
    // them.
    style = static_cast<std::uint8_t>(button->isChecked() ? style | bit : style & ~bit);
    doc.setselstyle(style);
    doc.setselection(start, length);  // keeps the selection and redraws it
}

void StandardToolBar::flipstyle(std::uint8_t bit) {
    // Any bit other than Bold or Italic is taken as Underline.
    QAction* button = bit == StyleBold     ? BoldButton
                      : bit == StyleItalic ? ItalicButton
                                           : UnderlineButton;
    button->setChecked(!button->isChecked());
    // The toolbar is redrawn at once, so the flipped button shows before the document is
    // formatted.
    repaint();
    // stylebuttonclick reads the button's new checked state to decide whether to set or clear the
    // bit.
    stylebuttonclick(button, bit);
}

void StandardToolBar::AlignButtonClick(QAction* button) {
    if (toolbarupdating || !current_) return;
    RichDocument& doc = current_();
    ParaAttributes p = doc.paraattributes();
    // Any action other than Right or Center sets Left; Justify is never set from here.
    p.alignment = button == RightAlign    ? Alignment::Right
                  : button == CenterAlign ? Alignment::Centre
                                          : Alignment::Left;
    doc.setparaattributes(p);
}

void StandardToolBar::BulletsButtonClick() {
    if (toolbarupdating || !current_) return;
    RichDocument& doc = current_();
    ParaAttributes p = doc.paraattributes();
    // Only the numbering changes; the alignment and the other paragraph attributes are written
    // back as they were read.
    p.numbering = BulletsButton->isChecked() ? Numbering::Bullet : Numbering::None;
    doc.setparaattributes(p);
}

void StandardToolBar::fillfontlist() {
    // One entry per typeface, however many foundries ship it.
    QStringList families;
    for (const QString& family : QFontDatabase::families()) families << typefacename(family);
    families.removeDuplicates();
    // Sorting ignores case, so lower-case names sit among the rest instead of after every capital.
    families.sort(Qt::CaseInsensitive);
    // Clearing first lets a repeated call refill the list without keeping entries from an earlier
    // one.
    FontName->clear();
    FontName->addItems(families);
}

void StandardToolBar::showfont(const QString& name, int size) {
    // The editable box shows the name even when the list has no such entry.
    FontName->setEditText(name);
    FontSize->setValue(size);
}

}  // namespace quendrel::ui
