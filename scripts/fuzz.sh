#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs them side by side.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]   (targets: those of maxlen below, all by default)
# New inputs go to build-fuzz/corpus/, crashes to build-fuzz/artifacts/; fuzz/corpus/ holds
# the committed seeds and is only read. A finding fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
# Every target, with the longest input it is given.
declare -A maxlen=([glyfile]=400000 [address]=256 [importsets]=200000 [filekind]=200000 [glyphtext]=70000
                   [bdfimport]=100000 [psfimport]=100000 [fzximport]=20000 [eightbitimport]=4096)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${!maxlen[@]}")
scripts/deps.sh

CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRASTREL_FUZZ=ON \
    -DRASTREL_TESTS=OFF -DRASTREL_BENCH=OFF > /dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# libspectrum is built without frame pointers, so only full unwinding shows which of its
# functions lost the memory that fuzz/lsan.supp lets pass.
declare -A unwind=([importsets]=:fast_unwind_on_malloc=0 [filekind]=:fast_unwind_on_malloc=0)
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${!maxlen[@]}"; do mkdir -p "build-fuzz/corpus/$t"; done
mkdir -p build-fuzz/artifacts
# A font of all 64 sets is too large to keep among the seeds, and the fuzzer grows its
# inputs only slowly: an empty one is made here.
{ printf '\077'; head -c 393216 /dev/zero; } > build-fuzz/corpus/glyfile/sixty-four-sets.gly
pids=()
for t in "${targets[@]}"; do
    ASAN_OPTIONS="$ASAN_OPTIONS${unwind[$t]:-}" build-fuzz/fuzz/fuzz_"$t" "build-fuzz/corpus/$t" "fuzz/corpus/$t" -max_total_time="$seconds" \
        -max_len="${maxlen[$t]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/artifacts/$t-" > "build-fuzz/$t.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        echo "$t: no finding in ${seconds} s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$') runs)"
    else
        echo "$t: FINDING, see build-fuzz/$t.log and build-fuzz/artifacts/$t-*"
        failed=1
    fi
done
exit $failed
