/*
 * Finds where data, user files and the hook library live. gatherplacefacts reads the file system
 * and the environment into PlaceFacts, and decidefileplaces turns those facts into directories
 * without further I/O. findfileplaces chains the two, using the build's relative layout.
 * makeuserdirectory creates the chosen user directory on demand.
 */
#include "platform/fileplaces.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#ifdef _WIN32
#include <io.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The build passes the installation's layout relative to its bin directory; these are the
// GNU defaults.
#ifndef QUENDREL_INSTALLED_DATA_RELATIVE
#define QUENDREL_INSTALLED_DATA_RELATIVE "../share/quendrel"
#endif
#ifndef QUENDREL_INSTALLED_LIB_RELATIVE
#define QUENDREL_INSTALLED_LIB_RELATIVE "../lib/quendrel"
#endif

namespace quendrel {
namespace {

namespace fs = std::filesystem;

std::string joined(std::string_view directory, std::string_view relative) {
    // lexically_normal resolves "..": "/opt/q/bin" and "../share/quendrel" give
    // "/opt/q/share/quendrel".
    return (fs::path(directory) / fs::path(relative)).lexically_normal().string();
}

bool hasfile(const std::string& directory, std::string_view name) {
    std::error_code ec;
    // The error_code form makes a missing or unreadable path give false instead of throwing.
    return fs::is_regular_file(fs::path(directory) / fs::path(name), ec);
}

bool writable(const std::string& directory) {
#ifdef _WIN32
    return _access(directory.c_str(), 2) == 0;
#else
    // Creating a file in a directory needs both write and search permission on it.
    return access(directory.c_str(), W_OK | X_OK) == 0;
#endif
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// HOME comes first. On POSIX the password entry is used only when HOME is unset or empty.
std::string homedirectory() {
    std::string home = environment("HOME");
#ifndef _WIN32
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
            home = entry->pw_dir;
    }
#else
    if (home.empty()) home = environment("USERPROFILE");
#endif
    // A user without a home gets the place that system users have, where nothing can be made.
    return home.empty() ? "/nonexistent" : home;
}

}  // namespace

FilePlaces decidefileplaces(const PlaceFacts& facts) {
    // A named directory overrides every other fact.
    if (!facts.nameddir.empty()) return {facts.nameddir, facts.nameddir, facts.nameddir};
    FilePlaces places;
    // Example: /usr/bin without words.dat, with /usr/share/quendrel present, gives data in
    // /usr/share/quendrel, the hook in /usr/lib/quendrel and user files under the XDG directory.
    const bool installed =
        !facts.programdirhasdata && (facts.installeddatadirhasdata || facts.installeddatadirexists);
    places.datadir = installed ? facts.installeddatadir : facts.programdir;
    places.hookdir = installed ? facts.installedlibdir : facts.programdir;
    if (!installed && facts.programdirwritable) {
        places.userdir = facts.programdir;
    } else {
        // An empty path is not absolute, so an unset XDG_DATA_HOME also falls back to
        // ~/.local/share.
        const bool xdgusable = fs::path(facts.xdgdatahome).is_absolute();
        const std::string datahome =
            xdgusable ? facts.xdgdatahome : joined(facts.home, ".local/share");
        places.userdir = joined(datahome, userdirname);
    }
    return places;
}

PlaceFacts gatherplacefacts(std::string_view programdir, std::string_view nameddir,
                            std::string_view installedrelative, std::string_view libraryrelative) {
    PlaceFacts facts;
    facts.nameddir = nameddir;
    facts.programdir = programdir;
    facts.programdirhasdata = hasfile(facts.programdir, datamarkername);
    facts.programdirwritable = writable(facts.programdir);
    facts.installeddatadir = joined(programdir, installedrelative);
    facts.installeddatadirhasdata = hasfile(facts.installeddatadir, datamarkername);
    std::error_code ec;
    facts.installeddatadirexists = fs::is_directory(facts.installeddatadir, ec);
    facts.installedlibdir = joined(programdir, libraryrelative);
    facts.xdgdatahome = environment("XDG_DATA_HOME");
    facts.home = homedirectory();
    return facts;
}

FilePlaces findfileplaces(std::string_view programdir, std::string_view nameddir) {
    return decidefileplaces(gatherplacefacts(programdir, nameddir, QUENDREL_INSTALLED_DATA_RELATIVE,
                                             QUENDREL_INSTALLED_LIB_RELATIVE));
}

std::vector<std::string> datadirectorysearch(std::string_view programdir,
                                             std::string_view nameddir) {
    if (!nameddir.empty()) return {std::string(nameddir)};
    return {std::string(programdir), joined(programdir, QUENDREL_INSTALLED_DATA_RELATIVE)};
}

bool makeuserdirectory(const std::string& directory) {
    std::error_code ec;
    // An empty name counts as success, so nothing is created.
    if (directory.empty() || fs::is_directory(directory, ec)) return true;
    fs::path path = fs::path(directory).lexically_normal();
    // A trailing separator leaves an empty filename. Taking the parent then names the directory
    // itself, so mkdir gets the right path.
    if (!path.has_filename()) path = path.parent_path();
    // Parents get default permissions and their errors are ignored. Only the last directory is
    // made private, and the final check decides the result.
    fs::create_directories(path.parent_path(), ec);
#ifdef _WIN32
    fs::create_directory(path, ec);
#else
    // Only the user reads what they added.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
#endif
    // If mkdir hit EEXIST on a non-directory, the result is false here.
    return fs::is_directory(path, ec);
}

}  // namespace quendrel
