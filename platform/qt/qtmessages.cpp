/*
 * Shows the core's texts in modal Qt message boxes over the parent widget. boxtext converts the
 * CP1252 text, translates it and turns every CRLF or lone CR into a line feed; each call builds a
 * box with that text, runs it and maps the button pressed to its answer.
 */
#include "platform/qt/qtmessages.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt/coretexts.h"
#include "platform/qt/qtext.h"

namespace quendrel {
namespace {

// The box title: the application's display name, or a fixed name when that is empty.
QString title() {
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Quendrel") : name;
}

}  // namespace

QString QtMessages::boxtext(std::string_view text) {
    QString q = translatecoretext(toqstring(text));
    // CRLF pairs go first, else the lone-CR pass would turn each into two breaks.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(u'\r', u'\n');
    return q;
}

void QtMessages::showmessage(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, title(), boxtext(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtMessages::askyesno(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, title(), boxtext(text), QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape answers No, so leaving the box never counts as Yes.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Answer QtMessages::askyesnocancel(std::string_view text) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("QtMessages", "Confirm"),
                    boxtext(text), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent_);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape cancels, so only a pressed Yes or No commits an answer.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;  // Cancel, or the box closed
    }
}

}  // namespace quendrel
