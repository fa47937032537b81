/*
 * Builds a fixed-size modal list of the words similar to a given word. The list is filled once,
 * from similarwords, while the window is being built, and the Ok button closes it.
 */
#include "ui/simwords.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "engine/similar.h"
#include "integration/systemlook.h"
#include "platform/qt/qtext.h"

namespace quendrel::ui {

Tsimwordsform::Tsimwordsform(std::string_view word, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      memo1(new QTextEdit(this)),
      Button1(new QPushButton(tr("&Ok"), this)) {
    setObjectName(QStringLiteral("simwordsform"));
    setWindowTitle(tr("Similar Words"));
    setFixedSize(641, 333);
    // "MS Sans Serif" at 13 pixels, or the desktop's own face where it is not installed.
    QFont f = isfontinstalled(QStringLiteral("MS Sans Serif"))
                  ? QFont(QStringLiteral("MS Sans Serif"))
                  : platformdefaultfont();
    f.setPixelSize(13);
    setFont(f);

    memo1->setObjectName(QStringLiteral("memo1"));
    memo1->setAccessibleName(tr("Similar Words"));
    memo1->setGeometry(16, 16, 609, 261);
    memo1->setAcceptRichText(false);
    memo1->setLineWrapMode(QTextEdit::NoWrap);
    memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A list to read and copy from: selectable with the mouse and the keyboard, not editable.
    memo1->setReadOnly(true);
    memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(552, 288, 75, 33);
    // Enter anywhere in the dialog presses Ok and closes it as accepted.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &Tsimwordsform::Button1Click);

    // The window is centred on the parent's screen, or on the primary screen when there is no
    // parent; with no screen at all it keeps Qt's own position. For an available area of 1920 by
    // 1040 at the origin it goes to (639, 353), that is (1920 − 641) / 2 and (1040 − 333) / 2,
    // rounded down.
    if (const QScreen* screen =
            parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    FormCreate(word);
}

void Tsimwordsform::FormCreate(std::string_view word) {
    memo1->clear();
    QStringList lines;
    // Each word goes on its own line, with no newline after the last; an empty result leaves the
    // list empty.
    for (const std::string& line : similarwords(word)) lines << toqstring(line);
    memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void Tsimwordsform::Button1Click() {
    accept();
}

}  // namespace quendrel::ui
