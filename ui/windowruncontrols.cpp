#include "ui/windowruncontrols.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/coretexts.h"
#include "platform/qt/qtext.h"

namespace quendrel::ui {

WindowRunControls::~WindowRunControls() {
    if (busy_) QApplication::restoreOverrideCursor();
}

void WindowRunControls::setquitcaption(std::string_view caption) {
    const QString text = translatecoretext(toqstring(caption));
    if (w_.QuitButton->text() == text) return;
    w_.QuitButton->setText(text);
    // Painted at once: the run lets input through only now and then, and what the user clicks
    // or presses is meant for the caption on the screen.
    w_.QuitButton->repaint();
}

void WindowRunControls::setprogress(std::string_view text) {
    w_.progresslabel->setText(translatecoretext(toqstring(text)));
}

void WindowRunControls::stoppopuptimer() {
    w_.Timer1->stop();
}

void WindowRunControls::startpopuptimer(int milliseconds) {
    w_.Timer1->setInterval(milliseconds);
    w_.Timer1->start();
}

void WindowRunControls::hidepopup() {
    if (w_.Panel1->isVisible()) w_.Panel1->hide();
}

void WindowRunControls::setbusycursor(bool busy) {
    // The override cursor stacks: keep exactly one of ours on it while busy.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WindowRunControls::repaintsource() {
    if (auto* edit = qobject_cast<QAbstractScrollArea*>(w_.InputMemo))
        edit->viewport()->repaint();
    else
        w_.InputMemo->repaint();
}

std::string WindowRunControls::englishquery() const {
    return fromqstring(w_.Edit2->text());
}

bool WindowRunControls::exactmatchchecked() const {
    return w_.ExactMatchCheckBox->isChecked();
}

void WindowRunControls::focusenglishquery() {
    w_.Edit2->setFocus();
}

}  // namespace quendrel::ui
