/*
 * Builds the modal about box: a sunken panel with the program's icon, name, description, version,
 * two clickable links and three right-aligned dictionary counts read from store, above a centred
 * row with Help and OK. The helpers in the anonymous namespace make the styled labels, and
 * programicon supplies the icon that the program's other windows also show. showaboutbox creates
 * the box on the stack, runs it window-modal and destroys it on return. The Help button sends a
 * contents request to the help handler, then closes the box as OK does.
 */
#include "integration/about.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "dictionary/tables.h"
#include "integration/help.h"
#include "integration/systemlook.h"
#include "platform/qt/qtext.h"

namespace quendrel {
namespace {

const QString website = QStringLiteral("https://marrowbysoftware.example/quendrel");
const QString mailaddress = QStringLiteral("quendrel@marrowbysoftware.example");

// Returns a bold italic serif font sized in pixels, not points, for the panel's heading,
// description and version lines.
QFont times(int pixels) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(pixels);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

/// A hyperlink label: maroon, with a hand cursor, opened by the desktop's browser or mail
/// program.
QLabel* link(QWidget* parent, const char* name, const QString& shown, const QString& target) {
    // The target and the shown text are both HTML-escaped before they go into the anchor, so an
    // ampersand or angle bracket in either stays literal text and does not become markup.
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#800000\">%2</a>")
                             .arg(target.toHtmlEscaped(), shown.toHtmlEscaped()),
                         parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    l->setCursor(Qt::PointingHandCursor);
    // The label does not open links itself: activation hands the URL to the desktop services,
    // which choose the handler by scheme, so MailLink's mailto: target opens the mail program and
    // not the browser.
    QObject::connect(l, &QLabel::linkActivated,
                     [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    return l;
}

// Right-aligned so that counts of different widths line up at their right edge in the second
// column.
QLabel* count(QWidget* parent, const char* name, int value) {
    auto* l = new QLabel(toqstring(commas(value)), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

QIcon programicon() {
    return QIcon(QStringLiteral(":/quendrel/icons/quendrel.svg"));
}

TAboutBox::TAboutBox(QWidget* owner, QString helpfile)
    : TPointerform(owner), helpfile_(std::move(helpfile)) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(programicon()
                               .pixmap(QSize(80, 70))
                               .scaled(80, 70, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    ProgramIcon->setFixedSize(80, 70);
    ProductName = new QLabel(QStringLiteral("Quendrel"), panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setFont(times(27));
    Comments = new QLabel(tr("German to English translator"), panel);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setFont(times(17));
    Version = new QLabel(QStringLiteral("v1.8"), panel);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setFont(times(13));
    WebLink = link(panel, "WebLink", website, website);
    MailLink = link(panel, "MailLink", mailaddress, QStringLiteral("mailto:") + mailaddress);

    // The first count adds the new words to the stored ones, so it is the whole total; e.g. 40000
    // stored words and 25 new words give 40025 here and 25 on the line below.
    wordslabel = count(panel, "wordslabel", store.wordcount + store.newwordcount);
    newwordslabel = count(panel, "newwordslabel", store.newwordcount);
    phraseslabel = count(panel, "phraseslabel", store.phrasecount);

    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon);
    top->addSpacing(12);
    top->addWidget(ProductName, 1);
    auto* counts = new QGridLayout;
    counts->setColumnStretch(0, 1);
    // Column 0 takes all spare width and column 1 is at least 90 pixels wide, so the counts keep a
    // right-hand column however long the translated captions become.
    counts->setColumnMinimumWidth(1, 90);
    counts->addWidget(new QLabel(tr("Words in database:"), panel), 0, 0);
    counts->addWidget(wordslabel, 0, 1);
    counts->addWidget(new QLabel(tr("New words added:"), panel), 1, 0);
    counts->addWidget(newwordslabel, 1, 1);
    counts->addWidget(new QLabel(tr("Phrases in database:"), panel), 2, 0);
    counts->addWidget(phraseslabel, 2, 1);
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(14, 12, 14, 12);
    inside->addLayout(top);
    inside->addWidget(Comments);
    inside->addWidget(Version);
    inside->addSpacing(6);
    inside->addWidget(WebLink);
    inside->addWidget(MailLink);
    inside->addStretch(1);
    inside->addLayout(counts);

    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    // Without this, Help would become the default button whenever it had focus, and Enter would
    // open help instead of closing the box.
    HelpButton->setAutoDefault(false);
    OKButton = new QPushButton(tr("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);  // Enter; Escape closes the box the same way
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(HelpButton);
    buttons->addWidget(OKButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    // The design's client area, larger where the desktop's fonts need it.
    setFixedSize(QSize(367, 321).expandedTo(layout->totalSizeHint()));

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Help asks for the contents of the help file given to the constructor, then accepts the box
    // so that it closes as OK does.
    connect(HelpButton, &QPushButton::clicked, this, [this] {
        helprequest(helpfile_, HelpFinder);
        accept();
    });
}

// The box is a local object: exec blocks until it closes and the box is destroyed on return, so
// each call builds new labels with the current counts.
void showaboutbox(QWidget* owner, const QString& helpfile) {
    TAboutBox box(owner, helpfile);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

}  // namespace quendrel
