#!/usr/bin/env bash
# A build tree configured with CPPFLAGS in the environment (as scripts/package.sh does with
# dpkg-buildflags) compiles C and C++ with them, as it does with CFLAGS and CXXFLAGS: Debian's
# hardening puts -D_FORTIFY_SOURCE=2 there.
# usage: cppflags_test.sh SOURCE_DIR
set -euo pipefail
source=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/quendrel-cppflags-XXXXXX")
trap 'rm -rf "$work"' EXIT

CPPFLAGS="-D_FORTIFY_SOURCE=2 -DQUENDREL_CPPFLAGS_PROBE" CFLAGS="-O2 -DQUENDREL_CFLAGS_PROBE" \
    CXXFLAGS="-O2 -DQUENDREL_CXXFLAGS_PROBE" \
    cmake -S "$source" -B "$work" -DQUENDREL_TESTS=OFF -DQUENDREL_BENCH=OFF \
    -DQUENDREL_BUILD_DICTIONARY=OFF > "$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
failures=0
# C++ for the programs, C for the hook library (built with the desktop program).
languages=(CXX)
grep -q '^CMAKE_C_FLAGS:STRING=' "$work/CMakeCache.txt" && languages+=(C)
for language in "${languages[@]}"; do
    flags=$(sed -n "s/^CMAKE_${language}_FLAGS:STRING=//p" "$work/CMakeCache.txt")
    own=-DQUENDREL_${language}FLAGS_PROBE
    [ "$language" = CXX ] || own=-DQUENDREL_CFLAGS_PROBE
    for flag in -D_FORTIFY_SOURCE=2 -DQUENDREL_CPPFLAGS_PROBE "$own"; do
        [[ " $flags " == *" $flag "* ]] ||
            { echo "FAIL: CMAKE_${language}_FLAGS lacks $flag: [$flags]"; failures=1; }
    done
done
[ "$failures" -eq 0 ] && echo "CPPFLAGS are taken (${languages[*]})"
exit "$failures"
