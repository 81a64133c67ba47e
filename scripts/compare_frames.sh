#!/usr/bin/env bash
# Draws the game's screens at fixed clock values with another commit's build
# (such as the one before a change) and with this tree's, and counts per
# frame the pixels that differ by more than 2 levels in a channel.
#   bash scripts/compare_frames.sh COMMIT [--allow N]
# The frames, and PNG images of those that differ, are kept in
# build/bench/frames-<commit>.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
base=$(bash scripts/build_commit.sh "${1:?usage: compare_frames.sh COMMIT [--allow N]}")
shift
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench -j "$(nproc)" --target compare_frames render_frames game_data
out=build/bench/frames-$(basename "$base")
rm -rf "$out"
mkdir -p "$out"
exec build/bench/bench/compare_frames "$@" "$out" \
  "$base/frames/render_frames" "$PWD/$base/build/data" \
  build/bench/bench/render_frames "$PWD/build/bench/data"
