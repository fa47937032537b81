#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks the program as a user meets it:
# the files in their places, the desktop entry and metainfo through their validators, the
# installed quendrel-cli run from another directory with the prefix read-only (it translates,
# and `add` writes under XDG_DATA_HOME, never into the prefix), a portable copy that keeps its
# files beside it, the bash completion, and the Debian package's contents and lintian.
# usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
appid=com.marrowbysoftware.Quendrel

work=$(mktemp -d "${TMPDIR:-/tmp}/quendrel-install-XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect_eq() {  # what, got, expected
    [ "$2" == "$3" ] || fail "$1: got [$2], expected [$3]"
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

# The files a user's system needs, and the optional parts when the build made them.
expected=(
    bin/quendrel-cli
    share/quendrel/words.dat
    share/quendrel/wordclasses.dat
    share/quendrel/english-ngrams.dat
    share/quendrel/phrases.txt
    share/applications/$appid.desktop
    share/metainfo/$appid.metainfo.xml
    share/icons/hicolor/scalable/apps/$appid.svg
    share/man/man1/quendrel.1.gz
    share/man/man1/quendrel-cli.1.gz
    share/bash-completion/completions/quendrel-cli
    share/doc/quendrel/copyright
    share/doc/quendrel/changelog.Debian.gz
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$appid.png")
done
[ -e "$build/bin/quendrel" ] && expected+=(bin/quendrel)
[ -e "$build/bin/libquendrelhook.so" ] && expected+=(lib/quendrel/libquendrelhook.so)
for help in Quendrel.qch Quendrel.qhc quendrel_de.qm; do
    [ -e "$build/bin/$help" ] && expected+=("share/quendrel/$help")
done
expected_list=$(printf '%s\n' "${expected[@]}" | sort)
installed_list=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
expect_eq "installed files" "$installed_list" "$expected_list"

# The validators of the desktop files: no errors (hints are allowed).
desktop-file-validate "$prefix/share/applications/$appid.desktop" > "$work/desktop.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/desktop.log")"
grep -q ': error:' "$work/desktop.log" && fail "desktop-file-validate: $(cat "$work/desktop.log")"
# File managers offer "Open with Quendrel" for the types it opens.
grep -qx 'MimeType=text/plain;text/rtf;application/rtf;' "$prefix/share/applications/$appid.desktop" ||
    fail "the desktop entry does not declare text/plain, text/rtf and application/rtf"
appstreamcli validate --no-net "$prefix/share/metainfo/$appid.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    fail "appstreamcli: $(cat "$work/appstream.log")"
# The software centre's licence is what the copyright file says (in SPDX's names: GPL-2+ is
# GPL-2.0-or-later).
copyright_licences=$(sed -n 's/^License: //p' "$prefix/share/doc/quendrel/copyright" |
    sed 's/^\([A-Z]*GPL-[0-9]\)+$/\1.0-or-later/' | sort -u | tr '\n' ' ')
metainfo_licences=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' \
    "$prefix/share/metainfo/$appid.metainfo.xml" | sed 's/ AND /\n/g' | sort -u | tr '\n' ' ')
expect_eq "metainfo licence" "$metainfo_licences" "$copyright_licences"

# Each PNG has the size its directory names.
for size in "${sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$appid.png
    [ -f "$png" ] || continue
    got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
    expect_eq "icon size" "$got" "${size}x$size"
done

# The manual pages render without warnings.
if command -v man > /dev/null; then
    for page in quendrel quendrel-cli; do
        warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" 2>&1 > /dev/null || true)
        expect_eq "warnings of $page.1" "$warnings" ""
    done
fi

# The installed quendrel-cli, run from another directory, with the prefix read-only.
chmod -R a-w "$prefix"
snapshot() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
before=$(snapshot)
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
cli=$prefix/bin/quendrel-cli
export HOME=$work/home XDG_DATA_HOME=$work/xdg
expect_eq "translation" "$(echo 'Der Hund ist im Haus.' | "$cli" translate --no-brackets)" \
    "The dog is in the house."
expect_eq "phrases shipped" "$(echo 'zum Beispiel' | "$cli" translate --phrases --no-brackets)" \
    "for example"
info=$("$cli" info)
expect_eq "dictionary directory" "$(sed -n 's/^Dictionary directory: //p' <<< "$info")" \
    "$prefix/share/quendrel"
expect_eq "user directory" "$(sed -n 's/^User directory: //p' <<< "$info")" "$XDG_DATA_HOME/Quendrel"
[ -e "$XDG_DATA_HOME" ] && fail "reading made $XDG_DATA_HOME"

"$cli" add "Quendrelwort : quendrel word" > "$work/add.log" 2>&1 || fail "add: $(cat "$work/add.log")"
expect_eq "newwords.txt" "$(tr -d '\r' < "$XDG_DATA_HOME/Quendrel/newwords.txt" 2>/dev/null)" \
    "Quendrelwort : quendrel word"
expect_eq "the added word" "$(echo Quendrelwort | "$cli" translate)" "Quendrel word"
expect_eq "user directory mode" "$(stat -c %a "$XDG_DATA_HOME/Quendrel")" 700
"$cli" add "guten Morgen : good morning" > /dev/null 2>&1 || fail "add a phrase"
expect_eq "phrases.txt seeded from the shipped one" \
    "$(grep -c ' : ' "$XDG_DATA_HOME/Quendrel/phrases.txt")" \
    "$(( $(grep -c ' : ' "$prefix/share/quendrel/phrases.txt") + 1 ))"

# Without XDG_DATA_HOME the user's files go to ~/.local/share/Quendrel.
XDG_DATA_HOME='' "$cli" add "Zweitwort : second word" > /dev/null 2>&1 || fail "add without XDG"
[ -f "$HOME/.local/share/Quendrel/newwords.txt" ] || fail "no newwords.txt under ~/.local/share"
expect_eq "the installation after adding" "$(snapshot)" "$before"

# --dir still names one directory for all files.
mkdir "$work/named"
cp "$prefix/share/quendrel/words.dat" "$prefix/share/quendrel/phrases.txt" "$work/named/"
"$cli" --dir "$work/named" add "Namenswort : named word" > /dev/null 2>&1 || fail "add --dir"
[ -f "$work/named/newwords.txt" ] || fail "--dir: newwords.txt not in the named directory"

# A portable copy (words.dat beside the program, writable) keeps everything beside it.
mkdir "$work/portable"
cp "$cli" "$prefix/share/quendrel/words.dat" "$prefix/share/quendrel/phrases.txt" "$work/portable/"
"$work/portable/quendrel-cli" add "Tragwort : portable word" > /dev/null 2>&1 || fail "portable add"
[ -f "$work/portable/newwords.txt" ] || fail "portable: newwords.txt not beside the program"

# The bash completion offers the commands and the options of a command.
if [ -f /usr/share/bash-completion/bash_completion ]; then
    complete_words() {
        bash -c 'source /usr/share/bash-completion/bash_completion
                 source "$1"; shift
                 COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
                 COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
                 _quendrel_cli; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
            _ "$prefix/share/bash-completion/completions/quendrel-cli" "$@"
    }
    expect_eq "completion of tr" "$(complete_words quendrel-cli tr)" "translate "
    expect_eq "completion after --dir" "$(complete_words quendrel-cli --dir /tmp d)" \
        "dump-dictionary "
    expect_eq "completion of --format" "$(complete_words quendrel-cli translate --format "")" \
        "ansi html json plain rtf "
    expect_eq "completion of con" "$(complete_words quendrel-cli con)" "convert "
    expect_eq "completion of translate --from" \
        "$(complete_words quendrel-cli translate --from "")" "rtf txt "
    expect_eq "completion of convert --to" "$(complete_words quendrel-cli convert --to "")" \
        "html json rtf txt "
    expect_eq "completion of import-ding --g" "$(complete_words quendrel-cli import-ding --g)" \
        "--german-frequency --german-words "
fi
cd "$work"

# The Debian package: its contents are the installed files under /usr, and lintian finds no
# errors in it.
if command -v dpkg-deb > /dev/null; then
    # gzip instead of the package's xz: the same contents in a third of the time.
    cpack --config "$build/CPackConfig.cmake" -B "$work/deb" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
        > "$work/cpack.log" 2>&1 ||
        { fail "cpack: $(tail -20 "$work/cpack.log")"; }
    deb=$(ls "$work"/deb/quendrel_*.deb 2>/dev/null | head -n 1)
    if [ -n "$deb" ]; then
        deb_list=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort)
        expect_eq "package contents" "$deb_list" "$expected_list"
        depends=$(dpkg-deb -f "$deb" Depends)
        for dependency in libc6 libstdc++6 qt6-qpa-plugins libqt6svg6 libqt6sql6-sqlite; do
            [[ $depends == *"$dependency"* ]] || fail "Depends lacks $dependency: $depends"
        done
        if [ -e "$build/bin/quendrel" ]; then
            [[ $depends == *libqt6widgets6* ]] || fail "Depends lacks libqt6widgets6: $depends"
        fi
        if command -v lintian > /dev/null; then
            lintian --fail-on error "$deb" > "$work/lintian.log" ||
                fail "lintian: $(cat "$work/lintian.log")"
            cat "$work/lintian.log"
        fi
    else
        fail "cpack made no .deb"
    fi
fi

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "install layout: all checks passed"
