# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
# shellcheck shell=bash

VELASTRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

VELASTRA_PACKAGES=(
  cmake g++ make pkg-config
  qtbase5-dev qtbase5-dev-tools libqcustomplot-dev libopencv-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  ffmpeg xvfb xauth xfonts-base fonts-liberation fonts-wqy-microhei clang-format chromium
  qttools5-dev qttools5-dev-tools help2man dpkg-dev lintian desktop-file-utils appstream librsvg2-bin
  qttranslations5-l10n openbox xdotool dbus-daemon libqt5svg5-dev poppler-utils
)

# The Windows build's (scripts/package-windows): the cross compilers, the assembler x264 and FFmpeg
# use, wine to run and test the programs, NSIS for the installer, zip for the folder, and the fonts
# the package ships (Debian's default face besides the picture's).
VELASTRA_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev nasm wine wine64 nsis zip dpkg-dev
  libx264-164 fonts-dejavu-core
)

# The installer's test (tests/windows/installer): NSIS makes 32-bit installers, which wine runs
# only with its 32-bit half, from the i386 architecture (ensure_architecture).
VELASTRA_WINDOWS_INSTALLER_PACKAGES=(wine32:i386)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ensure_architecture ARCH: dpkg installs packages of ARCH too (multiarch); the package lists are
# read again by the next ensure_packages, which needs them.
ensure_architecture() {
  [ "$(dpkg --print-architecture)" = "$1" ] && return 0
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  echo "Adding the architecture $1"
  as_root dpkg --add-architecture "$1"
}

njobs() {
  nproc 2>/dev/null || echo 2
}

# build DIR [cmake options...]
build() {
  local dir=$1
  shift
  cmake -S "$VELASTRA_ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(njobs)"
}
