/*
 * Resolves a help file name to an absolute path, trying the name as given, then the current
 * directory, programdir and each PATH entry in order; if no directory holds the file, the name
 * comes back unchanged.
 */
#include "integration/helpfile.h"

#include <QDir>
#include <QFileInfo>

namespace quendrel {

QString locatehelpfile(const QString& name, const QString& programdir, const QString& path) {
    if (QFileInfo(name).isFile()) return QFileInfo(name).absoluteFilePath();
    QStringList directories{QStringLiteral("."), programdir};
    // A path of 1000 characters or more is not searched at all.
    if (path.size() < 1000) directories += path.split(QDir::listSeparator());
    for (const QString& directory : directories) {
        if (directory.isEmpty()) continue;
        const QFileInfo candidate(QDir(directory), name);
        if (candidate.isFile()) return candidate.absoluteFilePath();
    }
    return name;
}

}  // namespace quendrel
