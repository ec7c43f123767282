#!/usr/bin/env bash
# Frames per second the window's frame pump sustains on the 1080p H.264 sample while recording.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/common.sh"
build "$root/build"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$root/build/bin/velastra-sample" "$dir"
ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height -of csv=p=0 "$dir/test.mp4"
echo "cores: $(nproc)"
"$root/build/bin/velastra-bench-pump" "$dir" 2>/dev/null
echo "one core:"
rm -f "$dir/out.mp4"
taskset -c 0 "$root/build/bin/velastra-bench-pump" "$dir" 2>/dev/null
