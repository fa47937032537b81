// Where the help file is: the current directory, the program's directory, then the directories
// of PATH, in that order. Found at start-up; the help window of a later step opens it.
#pragma once

#include <QString>

namespace quendrel {

/// The name of the compiled help.
inline const QString helpfilename = QStringLiteral("Quendrel.qch");

/// The full path of the first match along the search path, or `name` itself when none is found.
/// `path` is the PATH variable; when it is 1000 characters or longer no PATH directory is
/// searched (it is read into a buffer of that size).
QString locatehelpfile(const QString& name, const QString& programdir, const QString& path);

}  // namespace quendrel
