#!/usr/bin/env bash
# Builds the Debian package of Quendrel in build/package with Debian's hardening flags, and
# checks it with lintian. The package lands in build/package/quendrel_VERSION-1_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" lintian

# The compiler and linker flags that Debian builds its packages with (fortify, stack protector,
# relro and bindnow); CMake takes them from the environment when it first configures.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DQUENDREL_TESTS=OFF -DQUENDREL_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build/package -j "$(nproc)"
(cd build/package && cpack -G DEB)
deb=$(ls build/package/quendrel_*.deb)
lintian --fail-on error "$deb"
echo "$deb"
