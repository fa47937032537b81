// The texts of the core (messages, captions and progress that the dictionary, the engine and the
// file rules write in English, with names and counts in them) in the user's language. The core
// stays free of Qt and of languages; its texts are translated where they reach the screen.
#pragma once

#include <QString>
#include <QStringList>

namespace quendrel {

/// `english` in the language of the installed translators: the core text it matches in the
/// table of core texts (variable parts written %1, %2, ...), translated, with the same parts in
/// it. A text that matches no entry comes back unchanged.
QString translatecoretext(const QString& english);

/// The table's English entries, for tests.
QStringList coretextpatterns();

}  // namespace quendrel
