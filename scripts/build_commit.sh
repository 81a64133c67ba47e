#!/usr/bin/env bash
# Builds another commit of the game beside this tree, for the benchmarks
# that compare two builds: its game and data (Release, without tests) in
# build/commits/<commit>/build, and the frame renderer of this tree against
# its sources in build/commits/<commit>/frames. Prints the folder
# build/commits/<commit>. An existing build is brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse --short "${1:?usage: build_commit.sh COMMIT}^{commit}")
root=build/commits/$commit
jobs=$(nproc)
if [[ ! -d $root/source ]]; then
  mkdir -p "$root/source"
  git archive "$commit" | tar -x -C "$root/source"
fi
{
  cmake -S "$root/source" -B "$root/build" -DCMAKE_BUILD_TYPE=Release \
    -DQUORVANE_TESTS=OFF -DQUORVANE_BENCHMARKS=OFF
  cmake --build "$root/build" -j "$jobs"
  cmake -S bench/frames -B "$root/frames" -DCMAKE_BUILD_TYPE=Release \
    -DQUORVANE_SOURCE_DIR="$PWD/$root/source/src"
  cmake --build "$root/frames" -j "$jobs"
} >&2
echo "$root"
