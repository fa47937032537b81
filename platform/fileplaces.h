// Where Quendrel's files live. A build tree or a portable copy keeps everything beside the
// executable; an installed program reads words.dat, the shipped phrases.txt and the help from its
// read-only data directory (share/quendrel) and keeps the user's files (newwords.txt,
// newwords.bak, its own phrases.txt) under $XDG_DATA_HOME/Quendrel, so that saving never writes
// into the installation. The decision is made once, here, for the window and quendrel-cli.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quendrel {

/// The directory under $XDG_DATA_HOME (or ~/.local/share) that holds the user's files.
inline constexpr std::string_view userdirname = "Quendrel";
/// The file whose presence marks a directory as holding the program's data.
inline constexpr std::string_view datamarkername = "words.dat";

struct FilePlaces {
    std::string datadir;  ///< words.dat, the shipped phrases.txt, the help: only ever read
    std::string userdir;  ///< newwords.txt, newwords.bak, phrases.txt: read and written
    std::string hookdir;  ///< the keyboard-hook library
    bool operator==(const FilePlaces&) const = default;
};

/// What the decision looks at; gatherplacefacts reads it from the system, tests write it.
struct PlaceFacts {
    std::string nameddir;             ///< one directory for all, named by the user; or empty
    std::string programdir;           ///< the executable's directory
    bool programdirhasdata = false;   ///< it holds words.dat
    bool programdirwritable = false;  ///< the user may create files in it
    std::string installeddatadir;     ///< share/quendrel of the installation the executable is in
    bool installeddatadirhasdata = false;
    bool installeddatadirexists = false;  ///< the directory is there, with or without words.dat
    std::string installedlibdir;          ///< where the installation keeps its private libraries
    std::string xdgdatahome;              ///< $XDG_DATA_HOME as set, possibly empty or relative
    std::string home;                     ///< the user's home directory
};

/// The rules:
/// - a named directory holds everything;
/// - the data directory is the executable's when it holds words.dat, else the installation's when
///   that exists (a missing words.dat is then reported there, and the installation's shipped
///   phrases and hook library are found all the same), else the executable's again;
/// - the user's files stay in the data directory when that is the executable's and writable;
///   otherwise they go to $XDG_DATA_HOME/Quendrel (an unset, empty or relative XDG_DATA_HOME
///   counts as ~/.local/share);
/// - the hook library is beside the executable, unless the data comes from the installation.
FilePlaces decidefileplaces(const PlaceFacts& facts);

/// The facts for an executable in `programdir`, from the file system and the environment.
/// `installedrelative` and `libraryrelative` lead from the executable's directory to the
/// installation's data and library directories.
PlaceFacts gatherplacefacts(std::string_view programdir, std::string_view nameddir = {},
                            std::string_view installedrelative = {},
                            std::string_view libraryrelative = {});

/// decidefileplaces of the facts gathered for this installation's layout.
FilePlaces findfileplaces(std::string_view programdir, std::string_view nameddir = {});

/// Where words.dat is looked for, in order, for the messages that say it was not found: the
/// named directory alone, else the executable's and the installation's data directory.
std::vector<std::string> datadirectorysearch(std::string_view programdir,
                                             std::string_view nameddir = {});

/// Creates the user's directory (and its parents) when it is missing, the last one private to the
/// user. False when it is not there afterwards.
bool makeuserdirectory(const std::string& directory);

}  // namespace quendrel
