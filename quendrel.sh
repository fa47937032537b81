#!/usr/bin/env bash
# Installs what is missing, builds Quendrel and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUENDREL_TESTS=OFF -DQUENDREL_BENCH=OFF
cmake --build build/release -j "$(nproc)"
bin=build/release/bin
if [ -x "$bin/quendrel" ]; then
    exec "$bin/quendrel" "$@"
fi
# Until the desktop window exists: the dictionary working from the command line.
"$bin/quendrel-cli" --dir "$bin" info
for word in Haus Hunde "ging" "Bahnhof"; do
    printf '%s -> ' "$word"; "$bin/quendrel-cli" --dir "$bin" lookup "$word"
done
