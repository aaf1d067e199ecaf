#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; closes with a table of every figure
# beside its floor, the ratio and the target. Arguments go to the benchmark binary
# (e.g. --benchmark_filter=refresh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRASTREL_BENCH=ON -DRASTREL_TESTS=OFF > /dev/null
cmake --build build-bench --target rastrel_bench -j"$(nproc)"
QT_QPA_PLATFORM=offscreen build-bench/bench/rastrel_bench "$@"
