/*
 * Shows the pop-up meaning box as a raised aqua frame that either draws one centred caption itself
 * or shows two labels, one left-aligned and one right-aligned. The geometry and texts arrive
 * ready-made in a HintBox, and sethint only copies them onto the widgets. The caller measures with
 * textwidth and lineheight after prepare has set the font, so the measured widths match what is
 * drawn.
 */
#include "ui/popuppanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace quendrel::ui {

namespace {

QString fromu32(std::u32string_view text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

QRect qrect(const Bounds& b) {
    return {b.left, b.top, b.width, b.height};
}

}  // namespace

PopupPanel::PopupPanel(QWidget* parent)
    : QFrame(parent), L1(new QLabel(this)), L2(new QLabel(this)) {
    L1->setObjectName(QStringLiteral("L1"));
    L2->setObjectName(QStringLiteral("L2"));
    // These are the default places of the two lines; sethint replaces them with the HintBox's
    // geometry whenever two lines are shown.
    L1->setGeometry(4, 3, 177, 17);
    L2->setGeometry(4, 20, 177, 17);
    L1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    L2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box only shows; the pointer over it still belongs to the source window below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void PopupPanel::prepare() {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 255, 255));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    // Arial, or the face fontconfig offers for it where Arial is not installed.
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(10);
    setFont(f);
    L1->setFont(f);
    L2->setFont(f);
    hide();
}

int PopupPanel::textwidth(std::u32string_view text) const {
    return QFontMetrics(font()).horizontalAdvance(fromu32(text));
}

int PopupPanel::lineheight() const {
    return QFontMetrics(font()).height();
}

void PopupPanel::sethint(const HintBox& hint) {
    // Both labels are hidden and emptied first, so a one-line box that follows a two-line one
    // shows only its caption.
    L1->hide();
    L2->hide();
    L1->clear();
    L2->clear();
    caption_ = fromu32(hint.caption);
    setGeometry(qrect(hint.box));
    if (hint.twolines) {
        L1->setGeometry(qrect(hint.L1));
        L1->setText(fromu32(hint.line1));
        L2->setGeometry(qrect(hint.L2));
        L2->setText(fromu32(hint.line2));
        L1->show();
        L2->show();
    }
    // A repaint is scheduled because the caption can change while the geometry stays the same.
    update();
}

void PopupPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // An empty caption means two-line mode, where the labels hold the text.
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

}  // namespace quendrel::ui
