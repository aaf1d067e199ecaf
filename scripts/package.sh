#!/usr/bin/env bash
# Builds the Debian package of the editor in build-package/ with Debian's own compiler
# and linker flags (hardening included) and prints the path of the package last.
set -euo pipefail
cd "$(dirname "$0")/.."
# The package's folders take their modes from the umask: 0755, as Debian wants.
umask 022
scripts/deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DRASTREL_TESTS=OFF -DRASTREL_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build build-package -j"$(nproc)"
# Only the package this run makes is left in the folder, so the name printed is its own.
rm -f build-package/rastrel_*.deb
cpack -G DEB --config build-package/CPackConfig.cmake -B "$PWD/build-package" > /dev/null
package=$(ls "$PWD"/build-package/rastrel_*.deb)
echo "$package"
