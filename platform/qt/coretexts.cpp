/*
 * Translates the English texts the core writes into the user's language by matching them against a
 * fixed table. On first use each table entry is compiled into a regular expression anchored at
 * both ends, in which every %N becomes a capture. translatecoretext tries the entries in table
 * order and takes the first that matches. It translates that entry's English under the context
 * CoreTexts and puts the captured parts back in place of the %N of the translation.
 * coretextpatterns hands out the same table uncompiled.
 */
#include "platform/qt/coretexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace quendrel {
namespace {

// Every text the core shows, as it writes it ("\r" is a line break). A longer pattern comes
// before a shorter one that would match the same text.
constexpr const char* patterns[] = {
    // Adding entries
    QT_TRANSLATE_NOOP("CoreTexts", "The word is too long, shorten it."),
    QT_TRANSLATE_NOOP("CoreTexts", "The translation part is too long, shorten it."),
    QT_TRANSLATE_NOOP("CoreTexts", "The phrase part is too long, shorten it."),
    QT_TRANSLATE_NOOP("CoreTexts", "You have reached the maximum number of phrases"),
    QT_TRANSLATE_NOOP("CoreTexts", "No definition to add."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "The translation does not include a colon \":\"\rinbetween the German and "
                      "the English meaning."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "This entry already exists in the database.\r%1\rDo you want to overwrite "
                      "this entry?"),
    // Reading the dictionary
    QT_TRANSLATE_NOOP("CoreTexts", "Cannot read words database (words.dat)"),
    QT_TRANSLATE_NOOP("CoreTexts", "Error reading words database"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "newwords.txt holds more than 10,000 entries; only the first 10,000 were "
                      "loaded."),
    QT_TRANSLATE_NOOP("CoreTexts", "Can't read phrases database"),
    QT_TRANSLATE_NOOP("CoreTexts", "Error reading phrases file"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "phrases.txt holds more than 1,500 phrases; only the first 1,500 were "
                      "loaded."),
    // Saving the dictionary
    QT_TRANSLATE_NOOP("CoreTexts", "Translations have been added or modified.  Save changes?"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "The new words cannot be saved while the main dictionary (words.dat) is "
                      "empty.\rThey were not saved, and newwords.txt was left unchanged."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "newwords.txt could not be read completely at start-up; saving now would "
                      "lose entries.\rThe new words were not saved, and newwords.txt was left "
                      "unchanged."),
    QT_TRANSLATE_NOOP("CoreTexts", "Cannot write changes to disk"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "newwords.txt was changed by another program, and this program's new words "
                      "cannot be added to it without losing entries.\rThe new words were not "
                      "saved, and newwords.txt was left unchanged."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "newwords.txt was changed by another program meanwhile, and its entries "
                      "were kept. Where both changed the same word, this program's meaning was "
                      "kept; the other program's is in newwords.bak:%1"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "Problem writing words to file (Disk space?).\rRestored previous new words "
                      "database."),
    QT_TRANSLATE_NOOP("CoreTexts", "Problem writing words to file. Disk space?"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "The previous new words could not be kept as newwords.bak (Disk space?).\r"
                      "The new words were not saved, and newwords.txt was left unchanged."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "phrases.txt could not be read completely at start-up; saving now would "
                      "lose phrases.\rThe phrases were not saved, and phrases.txt was left "
                      "unchanged."),
    QT_TRANSLATE_NOOP("CoreTexts", "Cannot write phrases to file"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "phrases.txt was changed by another program, and this program's phrases "
                      "cannot be added to it without losing phrases.\rThe phrases were not "
                      "saved, and phrases.txt was left unchanged."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "phrases.txt was changed by another program meanwhile, and its phrases were "
                      "kept. Where both changed the same phrase, this program's meaning was kept "
                      "in place of:%1"),
    QT_TRANSLATE_NOOP("CoreTexts", "Problem writing phrases to file.  Disk space?"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "newwords.txt is being saved by another program.\rThe new words were not "
                      "saved, and newwords.txt was left unchanged."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "phrases.txt is being saved by another program.\rThe phrases were not "
                      "saved, and phrases.txt was left unchanged."),
    // Files
    QT_TRANSLATE_NOOP("CoreTexts",
                      "RTF format of this file may be too\rnew. Either convert it to .TXT or\r"
                      "transfer it via the clipboard."),
    QT_TRANSLATE_NOOP("CoreTexts", "Cannot open %1"),
    QT_TRANSLATE_NOOP("CoreTexts", "Cannot save %1"),
    QT_TRANSLATE_NOOP("CoreTexts", "OK to overwrite %1"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "%1: Windows-1252 cannot hold 1 character of the text; it was saved as "
                      "\"?\". Save as \"Text, UTF-8\" to keep it."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "%1: Windows-1252 cannot hold %2 characters of the text; they were saved "
                      "as \"?\". Save as \"Text, UTF-8\" to keep them."),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "%1 holds %2 characters, of which only the first %3 were opened: saving "
                      "over it would lose the rest.\rChoose another name."),
    QT_TRANSLATE_NOOP("CoreTexts", "%1 holds %2 characters; only the first %3 are shown"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "The pasted text holds %1 characters; nothing was pasted: the window is "
                      "full (it holds at most %2)"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "The pasted text holds %1 characters; only the first %2 were pasted (a "
                      "window holds at most %3)"),
    QT_TRANSLATE_NOOP("CoreTexts",
                      "The selected text holds %1 characters; only the first %2 are shown"),
    // The hotkey
    QT_TRANSLATE_NOOP("CoreTexts",
                      "Could not extract selected text.\rEither no text was selected or this\r"
                      "feature doesn't work with your editor."),
    QT_TRANSLATE_NOOP("CoreTexts", "%1 not found"),
    QT_TRANSLATE_NOOP("CoreTexts", "Cannot load %1"),
    // A translation's run
    QT_TRANSLATE_NOOP("CoreTexts", "Stop"),
    QT_TRANSLATE_NOOP("CoreTexts", "&Quit"),
    QT_TRANSLATE_NOOP("CoreTexts", "Progress: %1%  (%2 min %3 secs remaining)"),
    QT_TRANSLATE_NOOP("CoreTexts", "Progress: %1%  (1 minute remaining)"),
    QT_TRANSLATE_NOOP("CoreTexts", "Progress: %1%  (%2 secs remaining)"),
    QT_TRANSLATE_NOOP("CoreTexts", "Progress: %1%"),
};

// One table entry ready for matching: english is the very string passed to the translator, and
// places maps each capture to its %N, so a translation may put the parts in another order; for "%1
// holds %2 characters; only the first %3 are shown" places is 1, 2, 3.
struct Compiled {
    const char* english;
    QRegularExpression match;
    std::vector<int> places;  // the number of each captured part, in the order met
};

const std::vector<Compiled>& compiled() {
    // Built on the first call only, as a function-local static, so a run that never matches a text
    // against the table never compiles it.
    static const std::vector<Compiled> table = [] {
        std::vector<Compiled> out;
        // A % and the one digit after it; a % followed by anything else, as the second one in
        // "Progress: %1%", stays literal text.
        static const QRegularExpression place(QStringLiteral("%(\\d)"));
        for (const char* english : patterns) {
            const QString text = QString::fromUtf8(english);
            // \A here and \z at the end make the whole text match, not just a part of it.
            QString expression = QStringLiteral("\\A");
            std::vector<int> places;
            qsizetype from = 0;
            for (auto it = place.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // The literal text between placeholders is escaped, so its dots, brackets, colons
                // and question marks match only themselves.
                expression += QRegularExpression::escape(text.mid(from, m.capturedStart() - from));
                // A lazy capture stands for the variable part: "Cannot open a.txt" against "Cannot
                // open %1" captures a.txt.
                expression += QStringLiteral("(.*?)");
                // Captures are numbered in the order met, so a pattern that names %2 before %1
                // gets places 2, 1.
                places.push_back(m.captured(1).toInt());
                from = m.capturedEnd();
            }
            // The text after the last placeholder, or the whole text when there is none, closes
            // the expression.
            expression += QRegularExpression::escape(text.mid(from)) + QStringLiteral("\\z");
            // DotMatchesEverythingOption lets a captured part hold line breaks of its own.
            out.push_back(
                {english,
                 QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption),
                 std::move(places)});
        }
        return out;
    }();
    return table;
}

}  // namespace

// An empty text has no letter either and returns here.
QString translatecoretext(const QString& english) {
    // Every pattern holds words: a text without a letter (a load's "42 %") is none of them, and
    // the first such text of the start-up need not wait for the patterns to be compiled.
    if (std::none_of(english.begin(), english.end(), [](QChar c) { return c.isLetter(); }))
        return english;
    // Entries are tried in table order and the first match wins, which is why a longer pattern
    // comes first: "Progress: 42%  (3 min 5 secs remaining)" also fits the later secs-only entry,
    // whose %2 would take "3 min 5".
    for (const Compiled& entry : compiled()) {
        // Because of the anchors, a text with an added period or trailing space fits no entry.
        const QRegularExpressionMatch m = entry.match.match(english);
        if (!m.hasMatch()) continue;
        // The lookup key is the table's own English; with no translation installed it comes back
        // as is, and the loop below just puts the parts back.
        const QString translated = QCoreApplication::translate("CoreTexts", entry.english);
        // Each %N once, by hand: a name may hold a % of its own, which arg() would take.
        QString out;
        for (qsizetype i = 0; i < translated.size(); ++i) {
            // A % followed by a digit is a placeholder; any other % is copied, so "Progress: %1%"
            // with 42 captured gives "Progress: 42%".
            if (translated[i] == u'%' && i + 1 < translated.size() && translated[i + 1].isDigit()) {
                const int number = translated[i + 1].digitValue();
                // The capture whose place is that number goes in; a number that no capture has
                // adds nothing.
                for (std::size_t k = 0; k < entry.places.size(); ++k)
                    if (entry.places[k] == number) out += m.captured(static_cast<int>(k) + 1);
                // Skips the digit just consumed.
                ++i;
                continue;
            }
            out += translated[i];
        }
        return out;
    }
    // No entry matched: the text stays in English, as the core wrote it.
    return english;
}

// The entries in table order, uncompiled and untranslated.
QStringList coretextpatterns() {
    QStringList out;
    for (const char* english : patterns) out << QString::fromUtf8(english);
    return out;
}

}  // namespace quendrel
