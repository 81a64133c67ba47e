#!/usr/bin/env bash
# The frame-rate benchmark: the game's frames per second in the main menu
# and in a game, in an 800 x 600 window and full screen at 1920 x 1080, on
# all cores and on two, beside an empty frame measured in the same run.
#   bash scripts/bench_frames.sh [COMMIT] [--seconds S] [--rounds N]
# With a commit (such as the one before a change) that build is measured in
# the same run, before this tree's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
builds=()
if [[ $# -gt 0 && $1 != --* ]]; then
  builds+=("$1=$(bash scripts/build_commit.sh "$1")/build")
  shift
fi
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench -j "$(nproc)" --target frame_rate_bench
builds+=("this tree=build/bench")
exec build/bench/bench/frame_rate_bench "$@" "${builds[@]}"
