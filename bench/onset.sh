#!/usr/bin/env bash
# What the flame finder costs: on opening a video in the studio (its search in the background, with
# a decoder of its own) and in a render with --sync auto (before the render starts), on the sample
# (1920 x 1080, 25 fps, 2 minutes), on all cores and on two. The render is timed with a sync given
# and with --sync auto, whose search its report line states; the sample shows no flames, so the run
# with --sync auto ends after the search, refusing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/common.sh"
ensure_packages bc
build "$root/build"
bin="$root/build/bin"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin/velastra-sample" "$dir" >/dev/null

seconds() { # seconds COMMAND... : wall time of one run
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

for cpus in "0-$(($(nproc) - 1))" "0,1"; do
  echo "== cores $cpus"
  taskset -c "$cpus" "$bin/velastra-bench-onset" "$dir/test.mp4"
  render=$(seconds taskset -c "$cpus" "$bin/velastra-render" --video "$dir/test.mp4" --data "$dir/data.csv" \
    --out "$dir/out.mp4" --overwrite --quiet --sync 0=0)
  search=$(taskset -c "$cpus" "$bin/velastra-render" --video "$dir/test.mp4" --data "$dir/data.csv" \
    --out "$dir/out.mp4" --overwrite --sync auto 2>&1 | sed -n 's/.*looked for flames in .* frames in \([0-9.]*\) s.*/\1/p')
  printf 'render with --sync 0=0: %.2f s; --sync auto looks for flames first: %.2f s more (%.0f %%)\n' \
    "$render" "$search" "$(echo "100 * $search / $render" | bc -l)"
done
