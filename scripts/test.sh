#!/usr/bin/env bash
# Sets up, builds and runs every test. The test runner's summary comes last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
bash scripts/check_format.sh
jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_WERROR=ON \
  -DQUORVANE_TESTS=ON -DQUORVANE_BENCHMARKS=ON
cmake --build build/test -j "$jobs"
cd build/test
ctest -j "$jobs" --output-on-failure
