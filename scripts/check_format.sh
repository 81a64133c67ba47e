#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from the house format
# (.clang-format). `clang-format -i <file>` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
else
  mapfile -t sources < <(find src tests tools bench fuzz -name '*.cpp' -o -name '*.h')
fi
unformatted=()
for source in "${sources[@]}"; do
  [[ -f "$source" ]] || continue
  if ! clang-format --style=file --dry-run --Werror "$source" >/dev/null 2>&1; then
    unformatted+=("$source")
  fi
done
if ((${#unformatted[@]} > 0)); then
  echo "Not in the house format (run clang-format -i on them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
