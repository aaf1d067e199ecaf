#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop integration:
# the program, its menu entry, the icons, the font file type, the AppStream metadata and
# the manual page.
# Usage: check-install.sh <build dir> [cmake]
set -euo pipefail

build=${1:?usage: check-install.sh <build dir> [cmake]}
cmake=${2:-cmake}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" > /dev/null

[ -x "$prefix/bin/rastrel" ] || fail "program not installed at bin/rastrel"
[ -x "$prefix/bin/rastrel-convert" ] || fail "converter not installed at bin/rastrel-convert"

desktop="$prefix/share/applications/rastrel.desktop"
[ -f "$desktop" ] || fail "no share/applications/rastrel.desktop"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
for line in "Name=Rastrel" "Icon=rastrel" "Type=Application"; do
    grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
exec_line=$(grep '^Exec=' "$desktop")
[ "${exec_line%% *}" = "Exec=rastrel" ] || fail "desktop entry does not start rastrel: $exec_line"

# The entry offers the program for the tapes and snapshots Import reads, under the types
# this system's MIME database gives them (the Spectrum's types come with the Fuse emulator).
mime_types=$(sed -n 's/^MimeType=//p' "$desktop")
case ";$mime_types" in *";application/x-rastrel-font;"*) ;; *) fail "desktop entry does not open .gly files";; esac
system_globs=${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
known=0
for extension in tap tzx pzx csw sna z80 szx; do
    type=""
    for folder in ${system_globs//:/ }; do
        [ -f "$folder/mime/globs" ] && type=$(awk -F: -v glob="*.$extension" '$2 == glob { print $1; exit }' "$folder/mime/globs")
        [ -n "$type" ] && break
    done
    if [ -z "$type" ]; then
        echo "this system's MIME database has no type for *.$extension"
        continue
    fi
    known=$((known + 1))
    case ";$mime_types" in *";$type;"*) ;; *) fail "desktop entry lacks $type, the type of *.$extension";; esac
done
[ "$known" -gt 0 ] || echo "skipping the tape and snapshot types: no MIME database here knows them"

for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/rastrel.png"
    [ -f "$icon" ] || fail "no icon $icon"
    # A PNG of the size its folder names: the signature, then IHDR width and height.
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    [ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "$icon is not a PNG"
    [ $((16#${header:32:8})) -eq "$size" ] && [ $((16#${header:40:8})) -eq "$size" ] ||
        fail "$icon is not ${size}x${size}"
done

mime="$prefix/share/mime/packages/rastrel.xml"
[ -f "$mime" ] || fail "no share/mime/packages/rastrel.xml"
# The database built from the installed package must map *.gly to the font type.
update-mime-database "$prefix/share/mime" > /dev/null 2>&1 || fail "update-mime-database rejects the type"
grep -q '^application/x-rastrel-font:\*\.gly$' "$prefix/share/mime/globs" || fail "*.gly is not mapped to the font type"
grep -q 'Шрифт Spectrum (GLY)' "$prefix/share/mime/application/x-rastrel-font.xml" ||
    fail "the type has no Russian comment"

for file in metainfo/invalid.rastrel.rastrel.metainfo.xml man/man1/rastrel.1.gz man/ru/man1/rastrel.1.gz \
            man/man1/rastrel-convert.1.gz man/ru/man1/rastrel-convert.1.gz; do
    [ -f "$prefix/share/$file" ] || fail "no share/$file"
done

echo "install: program, converter, desktop entry, icons, font type, metadata and manual pages in place"
