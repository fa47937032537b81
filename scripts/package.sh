#!/usr/bin/env bash
# Builds the Debian package of Quendrel in build/package with Debian's hardening flags, and
# checks it with lintian. The package lands in build/package/quendrel_VERSION-1_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" lintian

# The compiler and linker flags that Debian builds its packages with (fortify, stack protector,
# relro and bindnow). CMake would take them from the environment only when it first configures a
# build tree (CPPFLAGS, which hold _FORTIFY_SOURCE, by the project's own rule), so they are given
# here, for a build tree made earlier too.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DQUENDREL_TESTS=OFF -DQUENDREL_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" \
    -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS"
cmake --build build/package -j "$(nproc)"
(cd build/package && cpack -G DEB)
deb=$(ls build/package/quendrel_*.deb)
lintian --fail-on error --display-info "$deb" | tee build/package/lintian.log
# The hardening the flags promise is in the programs and the library.
if grep -E 'hardening-no-(fortify-functions|relro|bindnow|pie)' build/package/lintian.log; then
    echo "the package lacks hardening that its build flags ask for" >&2
    exit 1
fi
echo "$deb"
