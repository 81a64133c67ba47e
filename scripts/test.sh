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
# As many busy tests as cores (see tests/CMakeLists.txt), and as many again
# of the real-window tests, which mostly wait on the game's clock.
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "all", "slots": %d}]}]}\n' \
  "$jobs" > cores.json
ctest -j "$((2 * jobs))" --resource-spec-file cores.json --output-on-failure
