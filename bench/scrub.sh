#!/usr/bin/env bash
# The studio's scrub step (seek, decode, compose, show) and a settings change's re-composing, on the
# sample and on a 30-minute 1080p file with key frames 10 s apart, on all cores and on two.
# Goals: a step in at most 150 ms, a settings change in at most 50 ms. Steps are timed pressed again at
# once and at a person's pace (the frames of the usual steps are decoded ahead in between).
# BENCH_DIR keeps the 30-minute file between runs (it takes minutes to make).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/common.sh"
build "$root/build"
bin="$root/build/bin"

dir=${BENCH_DIR:-$(mktemp -d)}
[ -n "${BENCH_DIR:-}" ] || trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir"
[ -f "$dir/sample/test.mp4" ] || "$bin/velastra-sample" "$dir/sample"
long="$dir/long-1080p-gop10s.mp4"
if [ ! -f "$long" ]; then
  echo "making a 30-minute 1920 x 1080 file, 25 fps, a key frame every 10 s ..."
  ffmpeg -v error -f lavfi -i "testsrc2=size=1920x1080:rate=25,format=yuv420p" -t 1800 \
    -c:v libx264 -preset ultrafast -g 250 -keyint_min 250 -sc_threshold 0 -threads 8 "$long"
fi
# An SBI's rows: 3 s apart for 1560 s.
awk 'BEGIN { print "Time (s),HRR (kW),THR (MJ)"; thr = 0;
             for (t = 0; t <= 1560; t += 3) { h = (t < 300 ? 2 : 30 + 250 * exp(-((t - 700) / 250)^2));
                                              thr += h * 3 / 1000; printf "%d,%.2f,%.3f\n", t, h, thr } }' \
  > "$dir/sbi.csv"

for video in "$dir/sample/test.mp4" "$long"; do
  echo "== $(basename "$video"), all $(nproc) cores"
  "$bin/velastra-bench-scrub" "$video" "$dir/sbi.csv" "${STEPS:-30}"
  echo "== $(basename "$video"), two cores"
  taskset -c 0,1 "$bin/velastra-bench-scrub" "$video" "$dir/sbi.csv" "${STEPS:-30}"
done
