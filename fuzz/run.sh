#!/usr/bin/env bash
# Fuzzes a curve reader for SECONDS (default 600): FUZZER is curvefile (the window's reader, the
# default) or labfile (lab exports). Crash inputs land in fuzz/crashes/; keep each one as a case in
# tests/data.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/lib/common.sh"
ensure_packages clang libclang-rt-dev qtbase5-dev cmake make
seconds=${1:-600}
fuzzer=${2:-curvefile}
build="$here/../build-fuzz"
CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(njobs)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/corpus/* "$work"/
mkdir -p "$here/crashes"
"$build/${fuzzer}_fuzzer" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$here/crashes/" "$work" 2>&1 | tail -25
