#!/usr/bin/env bash
# velastra-render against ffmpeg doing the same decoding, frame selection and encoding (same codec,
# same settings) without composing, for both codecs, on all cores and on two, for the sample (which
# has B-frames, as x264 makes them) and for the same picture without B-frames (as many cameras
# record), where the renderer cannot leave frames undecoded; then the render's peak memory for a
# 1-minute and a 10-minute source. What each program takes to start (--version) is printed first.
# Where BASELINE names another build's velastra-render (for instance one from before a change), it
# runs beside them in each round and its memory is shown too. The machine's load (uptime) is
# printed before and after: other work on it slows both sides alike but not evenly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/common.sh"
ensure_packages time bc
build "$root/build"
bin="$root/build/bin"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin/velastra-sample" "$dir/60" 60
ffmpeg -v error -i "$dir/60/test.mp4" -c:v libx264 -preset veryfast -bf 0 -pix_fmt yuv420p "$dir/60/ponly.mp4"
frames=$(ffprobe -v error -count_packets -select_streams v:0 -show_entries stream=nb_read_packets -of csv=p=0 "$dir/60/test.mp4")
echo "source: 60 s, $frames frames, $(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height -of csv=p=0 "$dir/60/test.mp4")"

seconds() { # seconds COMMAND... : wall time of one run
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

best() { # best A B : the smaller of two times
  if (($(echo "$1 < $2" | bc -l))); then echo "$1"; else echo "$2"; fi
}

# ffmpeg doing the same decoding, frame selection (every 10th frame from the first, 25 fps) and
# encoding with the same codec and settings as velastra-render's encoder, bit-exact flags and the
# integer DCT included.
ffmpeg_args() { # ffmpeg_args CODEC
  local select=(-vf "select=not(mod(n\,10)),setpts=N/25/TB" -r 25 -pix_fmt yuv420p)
  case $1 in
    mpeg4) echo "${select[@]}" -c:v mpeg4 -tag:v mp4v -g 12 -b:v 51840000 -threads 8 -thread_type slice \
      -dct int -idct int -flags +bitexact -fflags +bitexact -movflags +faststart ;;
    h264) echo "${select[@]}" -c:v libx264 -preset veryfast -crf 20 -profile:v high -threads 8 \
      -flags +bitexact -fflags +bitexact -movflags +faststart ;;
  esac
}

render_once() { # render_once PROGRAM CPUS SOURCE CODEC : the wall time of one render
  seconds taskset -c "$2" "$1" --video "$dir/60/$3" --data "$dir/60/data.csv" --out "$dir/render.mp4" \
    --codec "$4" --overwrite --quiet
}

compare() { # compare SOURCE LABEL CPUS CODEC : best of ROUNDS runs each, alternating, as the machine is shared
  local source=$1 label=$2 cpus=$3 codec=$4 render=999999 ffmpeg_s=999999 baseline=999999 round
  local -a args
  read -r -a args <<<"$(ffmpeg_args "$codec")"
  args[1]="select=not(mod(n\,10)),setpts=N/25/TB"
  for ((round = 0; round < ROUNDS; ++round)); do
    render=$(best "$render" "$(render_once "$bin/velastra-render" "$cpus" "$source" "$codec")")
    ffmpeg_s=$(best "$ffmpeg_s" "$(seconds taskset -c "$cpus" ffmpeg -y -v error -i "$dir/60/$source" \
      "${args[@]}" "$dir/ffmpeg.mp4")")
    if [ -n "${BASELINE:-}" ]; then
      baseline=$(best "$baseline" "$(render_once "$BASELINE" "$cpus" "$source" "$codec")")
    fi
  done
  printf '%-10s %-6s %-9s velastra-render %6.2f s (%5.0f fps)   ffmpeg %6.2f s (%5.0f fps)   throughput ratio %.2f' \
    "$source" "$codec" "$label" "$render" "$(echo "$frames / $render" | bc -l)" "$ffmpeg_s" "$(echo "$frames / $ffmpeg_s" | bc -l)" \
    "$(echo "$ffmpeg_s / $render" | bc -l)"
  if [ -n "${BASELINE:-}" ]; then
    printf '   baseline %6.2f s, ratio %.2f' "$baseline" "$(echo "$ffmpeg_s / $baseline" | bc -l)"
  fi
  echo
}

ROUNDS=${ROUNDS:-3}
# What a run costs before its first frame, most of it loading the libraries: --version, best of five.
start_up() { # start_up PROGRAM ARGUMENT
  local fastest=999999 i
  for ((i = 0; i < 5; ++i)); do fastest=$(best "$fastest" "$(seconds "$1" "$2")"); done
  echo "$fastest"
}
printf 'start-up: velastra-render %.3f s, ffmpeg %.3f s' "$(start_up "$bin/velastra-render" --version)" \
  "$(start_up ffmpeg -version)"
if [ -n "${BASELINE:-}" ]; then printf ', baseline %.3f s' "$(start_up "$BASELINE" --version)"; fi
echo
echo "best of $ROUNDS runs each, alternating; load: $(uptime)"
for source in test.mp4 ponly.mp4; do
  for codec in mpeg4 h264; do
    compare "$source" "$(nproc) cores" "0-$(($(nproc) - 1))" "$codec"
    compare "$source" "2 cores" "0,1" "$codec"
  done
done

echo "load: $(uptime)"
peak() { # peak RENDER LENGTH CODEC : the render's max RSS in MiB
  /usr/bin/time -f "%M" -o "$dir/rss" "$1" --video "$dir/$2/test.mp4" --data "$dir/$2/data.csv" \
    --out "$dir/mem.mp4" --codec "$3" --overwrite --quiet
  echo "$(cat "$dir/rss") / 1024" | bc -l
}
"$bin/velastra-sample" "$dir/600" 600
for length in 60 600; do
  for codec in mpeg4 h264; do
    printf 'peak memory, %-5s %3d s source: %6.1f MiB' "$codec" "$length" "$(peak "$bin/velastra-render" "$length" "$codec")"
    if [ -n "${BASELINE:-}" ]; then
      printf '   baseline %6.1f MiB' "$(peak "$BASELINE" "$length" "$codec")"
    fi
    echo
  done
done
