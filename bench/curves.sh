#!/usr/bin/env bash
# Times loading a curve file of ROWS rows (default 1,000,000) and prints seconds and peak memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rows=${1:-1000000}
source "$root/scripts/lib/common.sh"
build "$root/build"

file=$(mktemp --suffix=.csv)
trap 'rm -f "$file"' EXIT
awk -v n="$rows" 'BEGIN { for (i = 0; i < n; ++i) printf "%.3f,%.4f\n", 250 * sin(i / 5000.0) + 300, i * 0.0007 }' >"$file"
echo "curve file: $rows rows, $(du -h "$file" | cut -f1)"
for run in 1 2 3; do
  "$root/build/bin/velastra-bench-curves" "$file"
done
