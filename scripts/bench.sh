#!/usr/bin/env bash
# Builds the benchmarks and runs them, the start-up ones on a virtual X server; closes with
# a table of every figure beside its floor, the ratio and the target. In Release
# (build-bench) by default; with --relwithdebinfo first, in the RelWithDebInfo build that
# scripts/run.sh makes (build). Other arguments go to the benchmark binary, e.g.
# --rastrel_rows='saveFont.*' or --rastrel_rounds=10.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=build-bench
configure=(-DCMAKE_BUILD_TYPE=Release -DRASTREL_BENCH=ON -DRASTREL_TESTS=OFF)
if [ "${1:-}" = --relwithdebinfo ]; then
    shift
    dir=build
    configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DRASTREL_BENCH=ON)
fi
cmake -S . -B "$dir" "${configure[@]}" > /dev/null
cmake --build "$dir" --target rastrel_bench -j"$(nproc)"
# The benchmark itself draws offscreen; the fresh processes of the first paint go to the
# X server.
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=offscreen "$dir/bench/rastrel_bench" "$@"
