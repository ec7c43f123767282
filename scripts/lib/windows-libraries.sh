# The libraries of the Windows build, cross-built once from Debian's own source packages with
# MinGW-w64 into a cache outside the checkout, keyed by their versions (scripts/package-windows).
# shellcheck shell=bash

# Raised when the way they are built changes, so that an old cache is not taken for a new one.
VELASTRA_WINDOWS_RECIPE=1

# The source packages, by the Linux build's binary packages, so that both builds use the same
# versions of every library.
VELASTRA_WINDOWS_SOURCES=(
  qtbase5-dev:qtbase-opensource-src
  libqcustomplot-dev:qcustomplot
  libavcodec-dev:ffmpeg
  libx264-164:x264
  libopencv-dev:opencv
)

windows_cache_root() {
  echo "${VELASTRA_WINDOWS_CACHE:-$HOME/.cache/velastra-windows}"
}

# "name=version" of each source package, then the compilers', one a line.
windows_versions() {
  local entry
  for entry in "${VELASTRA_WINDOWS_SOURCES[@]}"; do
    dpkg-query -W -f='${source:Package}=${source:Version}\n' "${entry%%:*}"
  done
  dpkg-query -W -f='${Package}=${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  echo "recipe=$VELASTRA_WINDOWS_RECIPE"
}

windows_key() {
  windows_versions | sha256sum | cut -c1-16
}

# Debian's source packages are reached through a deb-src entry that is there only while they are
# fetched.
# The packages are those of windows_versions, or the "name=version" entries given after dir.
windows_fetch_sources() {
  local dir=$1 entry list=/etc/apt/sources.list.d/velastra-deb-src.sources
  shift
  local wanted
  if [ $# -gt 0 ]; then wanted=$(printf '%s\n' "$@"); else wanted=$(windows_versions); fi
  mkdir -p "$dir"
  if [ ! -e "$list" ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$list" >/dev/null
    trap 'as_root rm -f /etc/apt/sources.list.d/velastra-deb-src.sources; as_root apt-get update -qq || true' EXIT
  fi
  as_root apt-get update -qq
  while read -r entry; do
    case $entry in *=*) ;; *) continue ;; esac
    case ${entry%%=*} in g++-mingw-w64-x86-64-posix | mingw-w64-x86-64-dev | recipe) continue ;; esac
    (cd "$dir" && apt-get source -qq --only-source "$entry" >/dev/null)
  done <<<"$wanted"
  as_root rm -f "$list"
  as_root apt-get update -qq || true
  trap - EXIT
}

# The compilers by their plain names, as Qt's and x264's build systems call them, in the posix
# thread model.
windows_compiler_shims() {
  local bin=$1 tool
  mkdir -p "$bin"
  for tool in gcc g++ c++ cpp; do
    ln -sf "/usr/bin/x86_64-w64-mingw32-$( [ $tool = c++ ] && echo g++ || echo $tool)-posix" \
      "$bin/x86_64-w64-mingw32-$tool"
  done
}

windows_build_x264() {
  local src=$1 prefix=$2
  (cd "$src" && ./configure --host=x86_64-w64-mingw32 --cross-prefix=x86_64-w64-mingw32- \
    --prefix="$prefix" --enable-static --enable-pic --disable-cli --disable-opencl &&
    make -j"$(njobs)" && make install)
}

windows_build_ffmpeg() {
  local src=$1 prefix=$2
  # The renderer's and OpenCV's needs: common test videos in, MPEG-4 Visual and H.264 out, in
  # MP4, Matroska and QuickTime.
  (cd "$src" && PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" ./configure \
    --prefix="$prefix" --target-os=mingw32 --arch=x86_64 --cross-prefix=x86_64-w64-mingw32- \
    --enable-cross-compile --pkg-config=pkg-config --enable-shared --disable-static \
    --disable-programs --disable-doc --disable-debug --disable-everything \
    --enable-gpl --enable-libx264 --enable-zlib --disable-avdevice --disable-postproc --disable-avfilter \
    --enable-protocol=file,pipe \
    --enable-decoder=h264,hevc,mpeg4,msmpeg4v2,msmpeg4v3,h263,mjpeg,mpeg1video,mpeg2video,vp8,vp9,rawvideo,png \
    --enable-encoder=mpeg4,libx264,rawvideo,png \
    --enable-parser=h264,hevc,mpeg4video,mpegvideo,mjpeg,vp8,vp9,h263 \
    --enable-demuxer=mov,matroska,avi,mpegts,mpegps,flv,asf,h264,hevc,m4v,rawvideo \
    --enable-muxer=mp4,mov,matroska,avi,rawvideo \
    --enable-bsf=h264_mp4toannexb,hevc_mp4toannexb,mpeg4_unpack_bframes,extract_extradata,vp9_superframe &&
    make -j"$(njobs)" && make install)
}

windows_build_opencv() {
  local src=$1 prefix=$2 build=$3
  # Its search for FFmpeg needs pkg-config, which it loads only for Unix targets.
  echo 'find_package(PkgConfig REQUIRED)' >"$build.pkgconfig.cmake"
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" cmake -S "$src" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$VELASTRA_ROOT/scripts/windows/mingw-w64.cmake" \
    -DVELASTRA_WINDOWS_PREFIX="$prefix" -DCMAKE_PROJECT_INCLUDE="$build.pkgconfig.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
    -DBUILD_LIST=core,imgproc,videoio -DWITH_FFMPEG=ON -DOPENCV_FFMPEG_SKIP_DOWNLOAD=ON \
    -DWITH_IPP=OFF -DWITH_ITT=OFF -DWITH_OPENCL=OFF -DWITH_ADE=OFF -DWITH_MSMF=OFF -DWITH_DSHOW=OFF \
    -DWITH_OBSENSOR=OFF -DWITH_PNG=OFF -DWITH_JPEG=OFF -DWITH_TIFF=OFF -DWITH_WEBP=OFF \
    -DWITH_OPENJPEG=OFF -DWITH_JASPER=OFF -DWITH_OPENEXR=OFF -DWITH_IMGCODEC_HDR=OFF \
    -DWITH_IMGCODEC_SUNRASTER=OFF -DWITH_IMGCODEC_PXM=OFF -DWITH_IMGCODEC_PFM=OFF \
    -DWITH_PROTOBUF=OFF -DWITH_EIGEN=OFF -DWITH_LAPACK=OFF -DWITH_QUIRC=OFF -DWITH_VTK=OFF \
    -DWITH_GTK=OFF -DWITH_QT=OFF -DWITH_1394=OFF -DWITH_GSTREAMER=OFF -DWITH_V4L=OFF \
    -DBUILD_ZLIB=OFF -DBUILD_TESTS=OFF -DBUILD_PERF_TESTS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_opencv_apps=OFF -DBUILD_JAVA=OFF -DBUILD_opencv_python3=OFF -DBUILD_DOCS=OFF \
    -DOPENCV_GENERATE_PKGCONFIG=OFF -DCV_TRACE=OFF &&
    cmake --build "$build" -j"$(njobs)" && cmake --install "$build"
}

windows_build_qtbase() {
  local src=$1 prefix=$2 build=$3
  mkdir -p "$build"
  # Debian's trimmed source has neither wintab nor sqlite; the studio's D-Bus code needs QtDBus,
  # which loads libdbus at run time if at all. Qt's configure takes no -j.
  (cd "$build" && MAKEFLAGS=-j"$(njobs)" "$src/configure" -prefix "$prefix" -opensource -confirm-license \
    -release -shared -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
    -nomake examples -nomake tests -no-pch -silent \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -opengl desktop \
    -no-feature-tabletevent -no-sql-sqlite -dbus-runtime -no-openssl -no-icu &&
    make -j"$(njobs)" && make install)
}

windows_build_qcustomplot() {
  local src=$1 prefix=$2 build=$3
  cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$VELASTRA_ROOT/scripts/windows/mingw-w64.cmake" \
    -DVELASTRA_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=ON -DUSE_QT_VERSION=5 -DQt5_DIR="$prefix/lib/cmake/Qt5" &&
    cmake --build "$build" -j"$(njobs)" && cmake --install "$build"
}

# Qt SVG, for the report figure, built on the cached Qt with a mark of its own: a cache made
# before the figure existed is completed rather than built again.
windows_add_qtsvg() {
  local dir=$1 entry src logs="$1/logs"
  entry=$(dpkg-query -W -f='${source:Package}=${source:Version}' libqt5svg5-dev)
  [ -e "$dir/done-${entry//[:=]/-}" ] && return 0
  echo "Building Qt SVG for Windows into $dir (a few minutes; log in $logs/qtsvg.log)" >&2
  windows_fetch_sources "$dir/src" "$entry" >"$logs/qtsvg-source.log" 2>&1 || {
    echo "cannot fetch Debian's qtsvg source: see $logs/qtsvg-source.log" >&2
    return 1
  }
  src=$(echo "$dir"/src/qtsvg-opensource-src-*/)
  rm -rf "$dir/build/qtsvg"
  mkdir -p "$dir/build/qtsvg"
  (cd "$dir/build/qtsvg" && PATH="$dir/shims:$PATH" "$dir/prefix/bin/qmake" "$src/qtsvg.pro" &&
    PATH="$dir/shims:$PATH" make -j"$(njobs)" && make install) >"$logs/qtsvg.log" 2>&1 || {
    echo "Qt SVG did not build for Windows: see $logs/qtsvg.log" >&2
    return 1
  }
  rm -rf "$dir/build"
  touch "$dir/done-${entry//[:=]/-}"
}

# windows_libraries: prints the folder of the built libraries, building them first if the cache
# has none for these versions. What it builds it logs beside them.
windows_libraries() {
  local root key dir src logs part pids=() failed=0
  root=$(windows_cache_root)
  key=$(windows_key)
  dir="$root/$key"
  if [ -e "$dir/done" ]; then
    windows_add_qtsvg "$dir" || return 1
    echo "$dir"
    return 0
  fi
  rm -rf "$dir"
  mkdir -p "$dir/logs"
  logs="$dir/logs"
  windows_versions >"$dir/versions.txt"
  src="$dir/src"
  echo "Building the Windows libraries into $dir (about 55 CPU-minutes; logs in $logs)" >&2
  windows_fetch_sources "$src" >"$logs/sources.log" 2>&1 || {
    echo "cannot fetch Debian's sources: see $logs/sources.log" >&2
    return 1
  }
  windows_compiler_shims "$dir/shims"
  export PATH="$dir/shims:$PATH"
  local prefix="$dir/prefix"
  mkdir -p "$prefix"
  local s_qt s_qcp s_ff s_x264 s_cv
  s_qt=$(echo "$src"/qtbase-opensource-src-*/) s_qcp=$(echo "$src"/qcustomplot-*/)
  s_ff=$(echo "$src"/ffmpeg-*/) s_x264=$(echo "$src"/x264-*/) s_cv=$(echo "$src"/opencv-*/)
  # Two chains side by side: Qt and what builds on it, and the video libraries.
  (windows_build_qtbase "$s_qt" "$prefix" "$dir/build/qtbase" >"$logs/qtbase.log" 2>&1 &&
    windows_build_qcustomplot "$s_qcp" "$prefix" "$dir/build/qcustomplot" >"$logs/qcustomplot.log" 2>&1) &
  pids+=($!)
  (windows_build_x264 "$s_x264" "$prefix" >"$logs/x264.log" 2>&1 &&
    windows_build_ffmpeg "$s_ff" "$prefix" >"$logs/ffmpeg.log" 2>&1 &&
    windows_build_opencv "$s_cv" "$prefix" "$dir/build/opencv" >"$logs/opencv.log" 2>&1) &
  pids+=($!)
  for part in "${pids[@]}"; do
    wait "$part" || failed=1
  done
  if [ $failed = 1 ]; then
    echo "the Windows libraries did not build: see the logs in $logs" >&2
    return 1
  fi
  # The sources stay, for the GPL's offer; the build trees (some GB) do not.
  rm -rf "$dir/build"
  touch "$dir/done"
  windows_add_qtsvg "$dir" || return 1
  echo "$dir"
}

# windows_wine_prefix: makes the wine prefix $WINEPREFIX where there is none, or none for the wine
# installed. A prefix made by wine64 alone has no 32-bit side, and once wine32 is installed (the
# installer's test) the wine command starts every program through it: not even a 64-bit one
# starts then ("could not load kernel32.dll"), and wineboot -u, started the same way, cannot mend
# it. Such a prefix is made again.
windows_wine_prefix() {
  if [ -e "$WINEPREFIX/system.reg" ] && [ -x /usr/lib/wine/wine ] &&
    [ ! -e "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    echo "== the wine prefix $WINEPREFIX has no 32-bit side for wine32: making it again"
    rm -rf "$WINEPREFIX"
  fi
  if [ ! -e "$WINEPREFIX/system.reg" ]; then
    echo "== making the wine prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1
  fi
  wineserver -w
}
