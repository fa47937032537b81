/*
 * Builds the Add box's controls as children of the given window and turns their events into calls
 * and signals. The Add button, and a plain Enter in Edit1, both run AddButtonClick, which passes
 * Edit1's text to addentry and acts on the outcome's flags in a fixed order. Each letter button
 * emits letter with the code that lettercode gives for the Shift state at the moment of the click,
 * and focus entering Edit1 emits entered. ConfirmationLabel paints its own elided text only when
 * the whole text does not fit.
 */
#include "ui/addbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "dictionary/addentry.h"
#include "dictionary/tables.h"
#include "integration/systemlook.h"
#include "platform/qt/qtext.h"
#include "settings/settings.h"
#include "ui/capacitynotice.h"

namespace quendrel::ui {

// Without Shift the code comes back as given; with Shift only the three listed codes change, so
// 223 and any other code come back unchanged, e.g. lettercode(223, true) is 223.
int lettercode(int small, bool shift) {
    if (!shift) return small;
    switch (small) {
        case 228:
            return 196;  // ä -> Ä
        case 246:
            return 214;  // ö -> Ö
        case 252:
            return 220;  // ü -> Ü
        default:
            return small;
    }
}

AddBox::AddBox(QWidget* window, Messages& messages) : QObject(window), messages_(messages) {
    Label3 = new QLabel(tr("Add a translation: [ German : meaning (meaning2, meaning3) ]"), window);
    Label3->setObjectName(QStringLiteral("Label3"));

    Edit1 = new QLineEdit(window);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Installing the box as Edit1's event filter is what lets eventFilter see Edit1's focus and
    // key events before the line edit handles them.
    Edit1->installEventFilter(this);

    AddButton = new QPushButton(tr("&Add"), window);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    AddButton->setToolTip(tr("Add definition to database"));
    connect(AddButton, &QPushButton::clicked, this, &AddBox::AddButtonClick);

    // AddedLabel is declared as a QLabel but built as a ConfirmationLabel, so a long confirmation
    // is cut in the middle rather than clipped.
    AddedLabel = new ConfirmationLabel(window);
    AddedLabel->setObjectName(QStringLiteral("AddedLabel"));
    AddedLabel->setAlignment(Qt::AlignCenter);
    QFont italic = AddedLabel->font();
    italic.setPixelSize(17);
    italic.setItalic(true);
    AddedLabel->setFont(italic);

    // Each entry pairs the member that will hold the button with its object name, code and tip, so
    // the loop builds all four alike and stores each one through the pointer.
    struct Letter {
        QToolButton** button;
        const char* name;
        int code;
        QString hint;
    };
    const Letter letters[] = {
        {&SpeedButton1, "SpeedButton1", 228, tr("insert ä (shift for Ä)")},
        {&SpeedButton2, "SpeedButton2", 246, tr("insert ö (shift for Ö)")},
        {&SpeedButton3, "SpeedButton3", 223, tr("insert ß")},
        {&SpeedButton4, "SpeedButton4", 252, tr("insert ü (shift for Ü)")},
    };
    for (const Letter& l : letters) {
        auto* b = new QToolButton(window);
        b->setObjectName(QString::fromLatin1(l.name));
        b->setText(QString(QChar(l.code)));
        b->setToolTip(l.hint);
        b->setAutoRaise(true);
        // The letter goes where the caret was: the buttons never take the focus from there.
        b->setFocusPolicy(Qt::NoFocus);
        // The code is copied out of the entry so that the lambda holds the value itself and not a
        // reference into the array, which ends with the constructor.
        const int code = l.code;
        connect(b, &QToolButton::clicked, this, [this, code] {
            // The keyboard state of the click itself.
            const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
            emit letter(lettercode(code, shift));
        });
        *l.button = b;
    }
}

QString ConfirmationLabel::shown() const {
    const QString whole = text();
    // Nothing to fit (the label is empty until a word is added): its italic face is not loaded.
    if (whole.isEmpty()) return whole;
    const QFontMetrics metrics = fontMetrics();
    // An italic letter leans out of its advance: a little room for the last one.
    const int room = contentsRect().width() - 2 * margin() - metrics.averageCharWidth() / 2;
    if (metrics.horizontalAdvance(whole) <= room) return whole;
    // The max keeps elidedText from getting a negative width when the label is narrower than its
    // margins and slack.
    return metrics.elidedText(whole, Qt::ElideMiddle, std::max(room, 0));
}

void ConfirmationLabel::paintEvent(QPaintEvent* event) {
    const QString text = shown();
    // When the text is elided it is drawn by hand in the contents rect less the margin, using the
    // label's alignment, palette and enabled state; calling setText with it instead would lose the
    // whole text.
    if (text == this->text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(
        &painter, contentsRect().adjusted(margin(), margin(), -margin(), -margin()),
        static_cast<int>(alignment()), palette(), isEnabled(), text, foregroundRole());
}

void AddBox::AddButtonClick() {
    // The outcome's flags are independent and are acted on in this order, so the modal notice
    // blocks until it is closed before the confirmation, the beep and the retranslate request
    // follow.
    const AddOutcome outcome = addentry(fromqstring(Edit1->text()), messages_, settings.Sounds);
    if (outcome.capacityreached) {
        CapacityNotice notice(capacitynoticelines(commas(store.newwordcount)), Edit1->window());
        notice.exec();
    }
    if (outcome.addedlabel) AddedLabel->setText(toqstring(*outcome.addedlabel));
    if (outcome.click) click();
    if (outcome.retranslate) emit retranslate();
}

void AddBox::click() {
    QApplication::beep();
}

bool AddBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1) {
        if (event->type() == QEvent::FocusIn) {
            emit entered();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Masking KeypadModifier lets the keypad's Enter count as a plain Enter; any other
                // modifier, or a mouse button held down, keeps the entry from being added.
                const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
                if (held == Qt::NoModifier && QGuiApplication::mouseButtons() == Qt::NoButton)
                    AddButtonClick();
                // Enter never reaches the line as text (Shift+Enter does nothing at all).
                return true;
            }
        }
    }
    // FocusIn and other keys fall through to here, so Edit1 still receives them.
    return QObject::eventFilter(watched, event);
}

}  // namespace quendrel::ui
