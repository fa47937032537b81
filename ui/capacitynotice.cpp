/*
 * Builds the modal capacity notice as a fixed-size dialog. A sunken frame holds the notice lines
 * as one centred label, with a mail link label under it, and below the frame an Ok button accepts
 * the dialog. Once the layout is done, the frame's font shrinks one pixel at a time until both
 * labels fit, and then the dialog is centred on the primary screen.
 */
#include "ui/capacitynotice.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/qt/qtext.h"

namespace quendrel::ui {

CapacityNotice::CapacityNotice(const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("Max new words reached"));
    setModal(true);
    // The size is fixed, so the layout cannot grow to hold wide text; the shrinking loop below
    // makes up for that.
    setFixedSize(376, 416);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(17);
    frame->setFont(font);

    QStringList text;
    // Each CP1252 line is converted and the lines are joined with newlines; with word wrap off,
    // each stays one line.
    for (const std::string& line : lines) text << toqstring(line);
    text_ = new QLabel(text.join(u'\n'), frame);
    text_->setObjectName(QStringLiteral("noticetext"));
    text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text_->setWordWrap(false);

    const QString address = QString::fromLatin1(makeremail);
    // %1 appears twice: the address is both the link's target and its visible text.
    link_ = new QLabel(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(address), frame);
    link_->setObjectName(QStringLiteral("maillink"));
    link_->setToolTip(tr("Send me email"));
    link_->setTextFormat(Qt::RichText);
    link_->setOpenExternalLinks(true);
    link_->setAlignment(Qt::AlignHCenter);
    link_->setCursor(Qt::PointingHandCursor);

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(text_);
    inner->addSpacing(8);
    inner->addWidget(link_);
    inner->addStretch();

    ok_ = new QPushButton(tr("&Ok"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame, 1);
    outer->addWidget(ok_, 0, Qt::AlignHCenter);

    // The design's 17 pixels are for its narrow font; where the text is wider in the font that
    // stands in for it, it gets smaller until every line fits inside the frame.
    const auto lay = [outer, inner] {
        // Activating both layouts gives the labels real sizes before fits compares them with the
        // size hints.
        outer->activate();
        inner->activate();
    };
    lay();
    auto fits = [this] {
        for (const QLabel* label : {text_, link_}) {
            const QSize hint = label->sizeHint();
            if (hint.width() > label->width() || hint.height() > label->height()) return false;
        }
        return true;
    };
    // The loop stops at 8 pixels even if the text still does not fit: starting from 17, it tries
    // at most the nine sizes 16 down to 8.
    while (font.pixelSize() > 8 && !fits()) {
        font.setPixelSize(font.pixelSize() - 1);
        frame->setFont(font);
        lay();
    }

    // When there is no primary screen, the dialog keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
}

}  // namespace quendrel::ui
