#include "ui/contextmenu.h"

#include "platform/qt/qtext.h"

namespace quendrel::ui {

namespace {

/// The word between double quotation marks, as a caption shows it (an & stays an &).
QString quoted(const std::string& word) {
    QString text = toqstring(word);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

ContextMenu::ContextMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char* name, const char* caption) {
        QAction* a = addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    const auto separator = [this](const char* name) {
        QAction* a = addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Translate1 = item("Translate1", "Translate");
    N4 = separator("N4");
    Undo1 = item("Undo1", "Undo");
    Clearall1 = item("Clearall1", "Clear all");
    N3 = separator("N3");
    Openfile1 = item("Openfile1", "Open a source file");
    Savesourceas = item("Savesourceas", "Save source as");
    Saveoutputas = item("Saveoutputas", "Save output as");
    N2 = separator("N2");
    Copy1 = item("Copy1", "Copy to clipboard");
    Paste1 = item("Paste1", "Paste from clipboard");
    N1 = separator("N1");
    Addtranslation = item("Addtranslation", "Add translation");
    Modifytranslation = item("Modifytranslation", "Modify translation");
    N5 = separator("N5");
    LookupinOrvelle1 = item("LookupinOrvelle1", "Look up in Orvelle");
    LookupinAshgrovePell = item("LookupinAshgrovePell", "Look up in Ashgrove-Pell (1902)");
    listwords = item("listwords", "List similar words to");
    for (QAction* a : actions())
        if (!a->isSeparator()) a->setEnabled(false);
}

void ContextMenu::bind(QAction* item, std::function<void()> command) {
    bound_.insert(item);
    connect(item, &QAction::triggered, this, [command = std::move(command)] { command(); });
}

void ContextMenu::enable(QAction* item, bool on) {
    item->setEnabled(on && bound_.contains(item));
}

void ContextMenu::prepare(const MenuFacts& facts) {
    enable(Translate1, !facts.sourceempty);
    enable(Undo1, facts.sendercanundo);
    enable(Clearall1, !facts.sourceempty || !facts.outputempty);
    if (!facts.orvellefound) LookupinOrvelle1->setVisible(false);
    if (!facts.ashgrovefound) LookupinAshgrovePell->setVisible(false);
    listwords->setVisible(false);
    enable(Openfile1, facts.senderissource);
    enable(Savesourceas, facts.senderissource);
    enable(Saveoutputas, !facts.senderissource);
    enable(Copy1, facts.senderhasselection);
    enable(Paste1, facts.clipboardhastext);

    enable(Addtranslation, false);
    Addtranslation->setText(QStringLiteral("Add translation"));
    enable(Modifytranslation, false);
    Modifytranslation->setText(QStringLiteral("Modify translation"));
    LookupinOrvelle1->setText(QStringLiteral("Look-up in Orvelle (1909)"));
    LookupinAshgrovePell->setText(QStringLiteral("Look-up Ashgrove-Pell (1902)"));
    // The e-dictionary items always run their command: without a word it does nothing.
    enable(LookupinOrvelle1, true);
    enable(LookupinAshgrovePell, true);
    enable(listwords, true);
    if (facts.senderempty) return;

    const std::string& word = facts.word;
    if (facts.wordresult == 1) {
        enable(Modifytranslation, true);
        Modifytranslation->setText(QStringLiteral("Modify translation for ") + quoted(word));
    } else if (facts.wordresult == 0) {
        enable(Addtranslation, true);
        Addtranslation->setText(QStringLiteral("Add translation for ") + quoted(word));
    }
    if (word.empty()) return;
    if (facts.orvellefound) {
        LookupinOrvelle1->setText(QStringLiteral("Look-up ") + quoted(word) +
                                  QStringLiteral(" in Orvelle (1909)"));
        LookupinOrvelle1->setVisible(true);
    }
    if (facts.ashgrovefound) {
        LookupinAshgrovePell->setText(QStringLiteral("Look-up ") + quoted(word) +
                                      QStringLiteral(" in Ashgrove-Pell (1902)"));
        LookupinAshgrovePell->setVisible(true);
    }
    listwords->setText(QStringLiteral("List words similar to ") + quoted(word));
    listwords->setVisible(true);
}

}  // namespace quendrel::ui
