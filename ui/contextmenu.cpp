/*
 * Builds the popup menu's items and separators in display order, with every item disabled, and
 * lets callers attach a command to an item with bind. prepare, called with MenuFacts before the
 * menu shows, then sets each item's enabled state, caption and visibility. enable only turns on
 * items that have been bound, so an item with no command stays disabled whatever the facts say.
 */
#include "ui/contextmenu.h"

#include "platform/qt/qtext.h"

namespace quendrel::ui {

namespace {

/// The word between double quotation marks, as a caption shows it (an & stays an &).
QString quoted(const std::string& word) {
    QString text = toqstring(word);
    // A single & in a caption marks the next letter as a shortcut; doubling it makes a word such
    // as "A&B" show as written.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

ContextMenu::ContextMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* a = addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    const auto separator = [this](const char* name) {
        QAction* a = addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Translate1 = item("Translate1", tr("Translate"));
    N4 = separator("N4");
    Undo1 = item("Undo1", tr("Undo"));
    Clearall1 = item("Clearall1", tr("Clear all"));
    N3 = separator("N3");
    Openfile1 = item("Openfile1", tr("Open a source file"));
    Savesourceas = item("Savesourceas", tr("Save source as"));
    Saveoutputas = item("Saveoutputas", tr("Save output as"));
    N2 = separator("N2");
    Copy1 = item("Copy1", tr("Copy to clipboard"));
    Paste1 = item("Paste1", tr("Paste from clipboard"));
    N1 = separator("N1");
    Addtranslation = item("Addtranslation", tr("Add translation"));
    Modifytranslation = item("Modifytranslation", tr("Modify translation"));
    N5 = separator("N5");
    LookupinOrvelle1 = item("LookupinOrvelle1", tr("Look up in Orvelle"));
    LookupinAshgrovePell = item("LookupinAshgrovePell", tr("Look up in Ashgrove-Pell (1902)"));
    listwords = item("listwords", tr("List similar words to"));
    // Every item stays disabled until prepare runs.
    for (QAction* a : actions())
        if (!a->isSeparator()) a->setEnabled(false);
}

void ContextMenu::bind(QAction* item, std::function<void()> command) {
    bound_.insert(item);
    // The command is moved into the lambda, so the connection owns it; bound_ records the item for
    // enable.
    connect(item, &QAction::triggered, this, [command = std::move(command)] { command(); });
}

void ContextMenu::enable(QAction* item, bool on) {
    item->setEnabled(on && bound_.contains(item));
}

void ContextMenu::prepare(const MenuFacts& facts) {
    enable(Translate1, !facts.sourceempty);
    enable(Undo1, facts.sendercanundo);
    enable(Clearall1, !facts.sourceempty || !facts.outputempty);
    // A lookup item is hidden here only when its dictionary was not found; when it was found, its
    // earlier visibility stays until a word shows it below. listwords is hidden on every call and
    // shown again only when there is a word.
    if (!facts.orvellefound) LookupinOrvelle1->setVisible(false);
    if (!facts.ashgrovefound) LookupinAshgrovePell->setVisible(false);
    listwords->setVisible(false);
    enable(Openfile1, facts.senderissource);
    enable(Savesourceas, facts.senderissource);
    enable(Saveoutputas, !facts.senderissource);
    enable(Copy1, facts.senderhasselection);
    enable(Paste1, facts.clipboardhastext);

    enable(Addtranslation, false);
    // Captions are reset on each call so that a word from an earlier prepare does not linger.
    Addtranslation->setText(tr("Add translation"));
    enable(Modifytranslation, false);
    Modifytranslation->setText(tr("Modify translation"));
    LookupinOrvelle1->setText(tr("Look-up in Orvelle (1909)"));
    LookupinAshgrovePell->setText(tr("Look-up Ashgrove-Pell (1902)"));
    // The e-dictionary items always run their command: without a word it does nothing.
    enable(LookupinOrvelle1, true);
    enable(LookupinAshgrovePell, true);
    enable(listwords, true);
    // With an empty sender, Add and Modify stay disabled and keep their plain captions.
    if (facts.senderempty) return;

    const std::string& word = facts.word;
    // A wordresult of 1 offers Modify and 0 offers Add; any other value leaves both disabled. This
    // comes before the empty-word check, so an empty word still enables one of them, with "" in
    // its caption.
    if (facts.wordresult == 1) {
        enable(Modifytranslation, true);
        Modifytranslation->setText(tr("Modify translation for %1").arg(quoted(word)));
    } else if (facts.wordresult == 0) {
        enable(Addtranslation, true);
        Addtranslation->setText(tr("Add translation for %1").arg(quoted(word)));
    }
    if (word.empty()) return;
    if (facts.orvellefound) {
        LookupinOrvelle1->setText(tr("Look-up %1 in Orvelle (1909)").arg(quoted(word)));
        LookupinOrvelle1->setVisible(true);
    }
    if (facts.ashgrovefound) {
        LookupinAshgrovePell->setText(tr("Look-up %1 in Ashgrove-Pell (1902)").arg(quoted(word)));
        LookupinAshgrovePell->setVisible(true);
    }
    listwords->setText(tr("List words similar to %1").arg(quoted(word)));
    listwords->setVisible(true);
}

}  // namespace quendrel::ui
