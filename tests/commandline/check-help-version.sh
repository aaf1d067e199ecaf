#!/usr/bin/env bash
# Runs the program with --help, --version, their short forms and wrong command lines
# where there is no display at all, so the answer must come before Qt looks for one.
# Usage: check-help-version.sh <rastrel> <version>
set -euo pipefail

program=${1:?usage: check-help-version.sh <rastrel> <version>}
version=${2:?usage: check-help-version.sh <rastrel> <version>}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

help="Использование: rastrel [ФАЙЛ]
Rastrel — редактор шрифтов ZX Spectrum: рисует символы 8×8 точек, хранит шрифты в файлах .gly и выводит их в образ ленты TAP. Если указан ФАЙЛ, программа открывает его при запуске: шрифт .gly открывается, файл шрифта другого формата импортируется.
  -h, --help     показать эту справку и выйти
  -v, --version  показать версию программы и выйти"
about="Rastrel $version
Редактор шрифтов ZX Spectrum с сохранением в файлы .gly и выводом в образ ленты TAP."

# Prints the program's stdout to $scratch/out and its stderr to $scratch/err, gives its exit code.
run() {
    local code=0
    "$@" > "$scratch/out" 2> "$scratch/err" || code=$?
    return $code
}

headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM "$program")
for case in "--help:help" "-h:help" "--version:about" "-v:about" "-platform offscreen --version:about"; do
    arguments=${case%:*}
    text=${case##*:}
    expected=${!text}
    # shellcheck disable=SC2086  # the arguments are split on purpose
    run "${headless[@]}" $arguments || fail "rastrel $arguments exits with $?"
    [ "$(cat "$scratch/out")" = "$expected" ] || fail "rastrel $arguments prints: $(cat "$scratch/out")"
    [ ! -s "$scratch/err" ] || fail "rastrel $arguments writes on stderr: $(cat "$scratch/err")"
    # The texts end in a newline, so a shell prompt after them starts its own line.
    [ "$(tail -c1 "$scratch/out" | od -An -tx1 | tr -d ' ')" = "0a" ] || fail "rastrel $arguments does not end its text with a newline"
done

# A text that cannot be written is a failure, as for any command-line tool.
if [ -w /dev/full ]; then
    for arguments in --help --version; do
        code=0
        "${headless[@]}" "$arguments" > /dev/full 2> /dev/null || code=$?
        [ "$code" -eq 1 ] || fail "rastrel $arguments into a full disk exits with $code, not 1"
    done
else
    echo "skipping the full-disk case: /dev/full is not writable here"
fi

for case in "--bogus:неизвестный параметр «--bogus»" "-platform offscreen -x:неизвестный параметр «-x»" \
            "a.gly b.gly:можно указать только один ФАЙЛ"; do
    arguments=${case%%:*}
    message=${case#*:}
    code=0
    # shellcheck disable=SC2086
    run "${headless[@]}" $arguments || code=$?
    [ "$code" -eq 2 ] || fail "rastrel $arguments exits with $code, not 2"
    grep -qxF "rastrel: $message" "$scratch/err" || fail "rastrel $arguments reports: $(cat "$scratch/err")"
    [ ! -s "$scratch/out" ] || fail "rastrel $arguments prints on stdout"
done

echo "command line: --help, --version and the errors answered"
