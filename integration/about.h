// The about box TAboutBox (module about): the program's name, version and maker, and the size
// of the dictionary. Also the program's icon, which every window of the program shows.
#pragma once

#include <QIcon>
#include <QString>

#include "integration/pointerform.h"

class QLabel;
class QPushButton;

namespace quendrel {

/// The program's icon (an SVG of its own).
QIcon programicon();

class TAboutBox : public TPointerform {
    Q_OBJECT
  public:
    TAboutBox(QWidget* owner, QString helpfile);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Comments;
    QLabel* Version;
    QLabel* WebLink;
    QLabel* MailLink;
    QLabel* wordslabel;
    QLabel* newwordslabel;
    QLabel* phraseslabel;
    QPushButton* HelpButton;
    QPushButton* OKButton;

  private:
    QString helpfile_;
};

/// AboutButtonClick: the about box owned by `owner`, shown modally and destroyed afterwards.
void showaboutbox(QWidget* owner, const QString& helpfile);

}  // namespace quendrel
