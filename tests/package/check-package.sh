#!/usr/bin/env bash
# Builds the Debian package from a build folder with CPack and checks it as Debian would:
# its file name, its fields, the files it holds with their owners and modes, lintian, the
# desktop entry, the AppStream metadata, the manual page and the stripped program itself.
# Usage: check-package.sh <build dir> <version> [cpack]
set -euo pipefail

build=${1:?usage: check-package.sh <build dir> <version> [cpack]}
version=${2:?usage: check-package.sh <build dir> <version> [cpack]}
cpack=${3:-cpack}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli man; do
    command -v "$tool" > /dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

# The package's folders take their modes from the umask, as in scripts/package.sh.
umask 022
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack did not build the package"; }
package="$scratch/rastrel_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || fail "no $(basename "$package"); cpack made: $(ls "$scratch")"

field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Package)" = rastrel ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = graphics ] || fail "section $(field Section)"
# Found by dpkg-shlibdeps from the libraries the program links, plus the window plugins and
# libspectrum, which the program opens at its first use.
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins libspectrum8; do
    field Depends | tr ',' '\n' | grep -q "^ *$dependency\b" || fail "Depends lacks $dependency: $(field Depends)"
done
# The emulator and a free ROM that Файл → Запустить в эмуляторе uses.
for suggestion in fuse-emulator-sdl opense-basic; do
    field Suggests | tr ',|' '\n\n' | grep -q "^ *$suggestion\b" || fail "Suggests lacks $suggestion: $(field Suggests)"
done

# Each file: the owner, the mode and the path, as "root/root -rw-r--r-- ./usr/...".
dpkg-deb --contents "$package" | awk '{ print $2, $1, $6 }' > "$scratch/contents"
expect() {
    grep -qxF "root/root $1 ./$2" "$scratch/contents" ||
        fail "the package lacks $2 as $1: $(grep -F "./$2" "$scratch/contents" || echo absent)"
}
expect -rwxr-xr-x usr/bin/rastrel
expect -rwxr-xr-x usr/bin/rastrel-convert
for file in applications/rastrel.desktop mime/packages/rastrel.xml metainfo/invalid.rastrel.rastrel.metainfo.xml \
            man/man1/rastrel.1.gz man/ru/man1/rastrel.1.gz man/man1/rastrel-convert.1.gz \
            man/ru/man1/rastrel-convert.1.gz doc/rastrel/copyright doc/rastrel/changelog.gz; do
    expect -rw-r--r-- "usr/share/$file"
done
for size in 16 32 48 64 128 256; do
    expect -rw-r--r-- "usr/share/icons/hicolor/${size}x${size}/apps/rastrel.png"
done
! grep -v -e '^root/root drwxr-xr-x ' -e '^root/root -rw-r--r-- ' -e '^root/root -rwxr-xr-x ./usr/bin/rastrel$' \
    -e '^root/root -rwxr-xr-x ./usr/bin/rastrel-convert$' \
    "$scratch/contents" || fail "files above have another owner or mode"

# Errors fail; warnings and the rest are shown. Lintian warns when run as root, as CI does.
lintian_code=0
lintian --display-info --pedantic --fail-on error "$package" > "$scratch/lintian.log" 2>&1 || lintian_code=$?
grep -vx 'running with root privileges is not recommended!' "$scratch/lintian.log" || true
[ "$lintian_code" -eq 0 ] || fail "lintian reports errors"

root="$scratch/root"
dpkg-deb -x "$package" "$root"
desktop-file-validate "$root/usr/share/applications/rastrel.desktop" || fail "the desktop entry does not validate"
grep -qxF "Exec=rastrel %f" "$root/usr/share/applications/rastrel.desktop" || fail "the desktop entry passes no file"
grep -q "^MimeType=application/x-rastrel-font;" "$root/usr/share/applications/rastrel.desktop" ||
    fail "the desktop entry does not open .gly files"
grep -q '<mime-type type="application/x-rastrel-font">' "$root/usr/share/mime/packages/rastrel.xml" ||
    fail "the MIME type is not application/x-rastrel-font"
metainfo="$root/usr/share/metainfo/invalid.rastrel.rastrel.metainfo.xml"
appstreamcli validate --no-net "$metainfo" > "$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log" >&2; fail "the AppStream metadata does not validate"; }
# The metadata names the desktop entry, the programs and the file type the package installs.
for tag in '<launchable type="desktop-id">rastrel.desktop</launchable>' '<binary>rastrel</binary>' \
           '<binary>rastrel-convert</binary>' '<mediatype>application/x-rastrel-font</mediatype>' "<release version=\"$version\""; do
    grep -qF "$tag" "$metainfo" || fail "the AppStream metadata lacks $tag"
done

# man -l reads the compressed pages as installed; --warnings turns on groff's warnings. Each
# page tells what the program does today: the tape of one data block of all sets, the BASIC
# loader, Import and Export with their kinds of file. The lines are justified, so runs of
# blanks are made one before the texts are looked for.
manual() {
    local page=${page:-rastrel}
    MANWIDTH=200 LC_ALL=C.UTF-8 man --warnings -l "$root/usr/share/man/$1/$page.1.gz" 2> "$scratch/man.err" |
        tr -s ' ' > "$scratch/man.txt" || fail "man -l $1/$page fails: $(cat "$scratch/man.err")"
    [ ! -s "$scratch/man.err" ] || fail "the manual page in $1 renders with warnings: $(cat "$scratch/man.err")"
    shift
    for text in "$@"; do
        grep -qF -- "$text" "$scratch/man.txt" || fail "the manual page lacks \"$text\""
    done
}
manual man1 "rastrel - editor of ZX Spectrum fonts" "The interface is in Russian" \
    "a Code header block and one data block holding all the sets" "BASIC" \
    "Fonts in other files are imported" "The font is exported as raw bytes" \
    "*.tap, *.tzx, *.pzx, *.csw" "*.sna, *.z80, *.szx" "*.png, *.bmp, *.gif" "*.asm" "*.h" "*.ttf"
manual ru/man1 "rastrel - редактор шрифтов ZX Spectrum" "на русском языке" \
    "блок заголовка Code и один блок данных со всеми наборами" "Бейсике" \
    "Шрифты из файлов других видов импортируются" "Экспорт записывает" \
    "*.tap, *.tzx, *.pzx, *.csw" "*.sna, *.z80, *.szx" "*.png, *.bmp, *.gif" "*.asm" "*.h" "*.ttf"
page=rastrel-convert manual man1 "rastrel-convert - convert ZX Spectrum fonts between file formats" \
    "--list-formats" "--sets" "--address" "--loader" "EXIT STATUS" "rastrel(1)"
page=rastrel-convert manual ru/man1 "rastrel-convert - преобразование шрифтов ZX Spectrum" \
    "--list-formats" "--sets" "--address" "--loader" "КОД ВЫХОДА" "rastrel(1)"

# The stripped program from the package still starts and answers.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/rastrel" --version | head -1 | grep -qxF "Rastrel $version" ||
    fail "the packaged program does not answer --version"
file -b "$root/usr/bin/rastrel" | grep -q ', stripped' || fail "the packaged program is not stripped"
# The converter too, where there is no display at all.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/rastrel-convert" --version | head -1 |
    grep -qxF "rastrel-convert $version" || fail "the packaged converter does not answer --version"
file -b "$root/usr/bin/rastrel-convert" | grep -q ', stripped' || fail "the packaged converter is not stripped"

echo "package: $(basename "$package") holds the program, the converter, their desktop files and manual pages; lintian, desktop-file-validate, appstreamcli and man accept it"
