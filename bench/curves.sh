#!/usr/bin/env bash
# Times loading a curve file of ROWS rows (default 1,000,000) with the window's reader, and the same
# numbers as an SBI-like lab export (metadata, header, ";" and decimal commas, a time column) with
# the lab reader; prints seconds and peak memory of each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rows=${1:-1000000}
source "$root/scripts/lib/common.sh"
build "$root/build"

file=$(mktemp --suffix=.csv)
export_file=$(mktemp --suffix=.csv)
trap 'rm -f "$file" "$export_file"' EXIT
awk -v n="$rows" 'BEGIN { for (i = 0; i < n; ++i) printf "%.3f,%.4f\n", 250 * sin(i / 5000.0) + 300, i * 0.0007 }' >"$file"
{
  printf 'Laboratory;Fire Lab\nStandard;EN 13823\nScan interval;3 s\nt0;300 s\n\nTime (s);HRR (kW);THR (MJ);SPR (m2/s)\n'
  awk -v n="$rows" 'BEGIN { for (i = 0; i < n; ++i) { line = sprintf("%d;%.3f;%.4f;0.01", 3 * i, 250 * sin(i / 5000.0) + 300, i * 0.0007); gsub(/\./, ",", line); print line } }'
} >"$export_file"
echo "curve file: $rows rows, $(du -h "$file" | cut -f1); SBI-like export: $(du -h "$export_file" | cut -f1)"
for run in 1 2 3; do
  window=$("$root/build/bin/velastra-bench-curves" "$file")
  lab=$("$root/build/bin/velastra-bench-curves" --lab "$export_file")
  printf '%s\n%s\n' "$window" "$lab"
  # The lab reader should stay within twice the window's time.
  awk -v w="$window" -v l="$lab" 'BEGIN { split(w, a, "seconds "); split(l, b, "seconds ");
    printf "lab reader / window reader: %.2f\n", (b[2] + 0) / (a[2] + 0) }'
done
