// PopupMenu1: the context menu of the source and output windows, and the rules that adapt it to
// the window and the word under the pointer before it opens. The window gathers the facts
// (MenuFacts) and binds each item to its command; an item whose command the window does not
// have stays disabled.
#pragma once

#include <QMenu>
#include <QSet>

#include <functional>
#include <string>
#include <string_view>

namespace quendrel::ui {

/// The titles of the two e-dictionaries' main windows, by which they are found.
inline constexpr std::string_view orvelletitle = "Orvelle e-Dictionary (German-English, 1909)";
inline constexpr std::string_view ashgrovetitle =
    "Ashgrove-Pell e-Dictionary (1902, German-English)";

/// What the menu's state depends on, at the moment of a right-button release.
struct MenuFacts {
    bool sourceempty = true;
    bool outputempty = true;
    bool senderissource = true;  ///< released over the source window (else the output)
    bool sendercanundo = false;
    bool senderhasselection = false;
    bool clipboardhastext = false;
    bool orvellefound = false;  ///< the e-dictionaries' windows were found
    bool ashgrovefound = false;
    bool senderempty = true;  ///< the window's text is empty: no word is picked up
    int wordresult = -1;      ///< getwordfrompos: -1 no word, 0 no meaning, 1 a meaning
    std::string word;         ///< the picked word (CP1252)
};

class ContextMenu : public QMenu {
    Q_OBJECT
  public:
    explicit ContextMenu(QWidget* parent = nullptr);

    /// Makes `item` run `command` when chosen; from then on its rules may enable it.
    void bind(QAction* item, std::function<void()> command);
    /// Enables, shows and captions the items for the facts of a right-click.
    void prepare(const MenuFacts& facts);

    QAction* Translate1;
    QAction* N4;
    QAction* Undo1;
    QAction* Clearall1;
    QAction* N3;
    QAction* Openfile1;
    QAction* Savesourceas;
    QAction* Saveoutputas;
    QAction* N2;
    QAction* Copy1;
    QAction* Paste1;
    QAction* N1;
    QAction* Addtranslation;
    QAction* Modifytranslation;
    QAction* N5;
    QAction* LookupinOrvelle1;
    QAction* LookupinAshgrovePell;
    QAction* listwords;

  private:
    void enable(QAction* item, bool on);

    QSet<QAction*> bound_;
};

}  // namespace quendrel::ui
