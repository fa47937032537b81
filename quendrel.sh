#!/usr/bin/env bash
# Installs what is missing, builds Quendrel and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUENDREL_TESTS=OFF -DQUENDREL_BENCH=OFF
cmake --build build/release -j "$(nproc)"
bin=build/release/bin
# The desktop program; without a display it says so and points to build/release/bin/quendrel-cli.
exec "$bin/quendrel" "$@"
