#!/usr/bin/env bash
# Builds the .deb from the build tree and checks it as a user's machine would meet it: its control
# data, its contents, the extracted programs, and what desktop-file-validate, appstreamcli and
# lintian say of it.
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb="$work/velastra_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velastra ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "architecture $(field Architecture)"
depends=$(field Depends)
for needed in libqt5widgets5 libqcustomplot2.1 libopencv-videoio libavcodec libswscale fonts-liberation fonts-wqy-microhei \
  qttranslations5-l10n libqt5svg5; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in usr/bin/velastra usr/bin/velastra-render usr/bin/velastra-import usr/bin/velastra-studio \
  usr/share/applications/io.velstr.Velastra.desktop usr/share/applications/io.velstr.VelastraStudio.desktop \
  usr/share/metainfo/io.velstr.VelastraStudio.metainfo.xml usr/share/man/man1/velastra-studio.1.gz \
  usr/share/icons/hicolor/scalable/apps/io.velstr.Velastra.svg \
  usr/share/icons/hicolor/256x256/apps/io.velstr.Velastra.png \
  usr/share/metainfo/io.velstr.Velastra.metainfo.xml \
  usr/share/man/man1/velastra.1.gz usr/share/man/man1/velastra-render.1.gz usr/share/man/man1/velastra-import.1.gz \
  usr/share/man/zh_CN/man1/velastra.1.gz usr/share/man/zh_CN/man1/velastra-studio.1.gz \
  usr/share/man/zh_CN/man1/velastra-render.1.gz usr/share/man/zh_CN/man1/velastra-import.1.gz \
  usr/share/doc/velastra/copyright usr/share/doc/velastra/figure.png; do
  grep -qx "./$path" <<<"$contents" || fail "the package lacks /$path"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
grep -q "License: GPL-3.0-or-later" "$root/usr/share/doc/velastra/copyright" || fail "no licence in copyright"
[ "$("$root/usr/bin/velastra-render" --version)" = "velastra-render $version" ] || fail "velastra-render --version"
"$root/usr/bin/velastra-render" --help | grep -q -- "--codec" || fail "velastra-render --help"
"$root/usr/bin/velastra-render" --help | grep -q -- "用法：" || fail "velastra-render --help is not Chinese by default"
VELASTRA_LANGUAGE=en "$root/usr/bin/velastra-render" --help | grep -q -- "Usage:" || fail "velastra-render --help in English"
"$root/usr/bin/velastra-import" --help | grep -q -- "没有时间列" || fail "velastra-import --help is not Chinese by default"
[ "$("$root/usr/bin/velastra-import" --version)" = "velastra-import $version" ] || fail "velastra-import --version"
zcat "$root/usr/share/man/man1/velastra-render.1.gz" | grep -q -- "codec" || fail "the man page lacks --codec"

# The pages as man shows them in a UTF-8 locale: the defaults of each language whole, and what a
# user looks for; the Chinese pages without a word from troff.
page() { LC_ALL=C.UTF-8 MANWIDTH=120 man -l "$root/usr/share/man/man1/$1.1.gz" 2>&1; }
render_page=$(page velastra-render)
grep -q 'Product HRR (kW)' <<<"$render_page" || fail "man velastra-render lacks the English default name"
! grep -q '??' <<<"$render_page" || fail "man velastra-render shows question marks"
for program in velastra velastra-studio velastra-render velastra-import; do
  chinese=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$root/usr/share/man/zh_CN/man1/$program.1.gz" 2>"$work/man.err")
  [ ! -s "$work/man.err" ] || fail "man -L zh_CN $program: $(cat "$work/man.err")"
  grep -q '名称' <<<"$chinese" || fail "man -L zh_CN $program has no Chinese headings"
  ! grep -q '??' <<<"$chinese" || fail "man -L zh_CN $program shows question marks"
done
chinese_render=$(LC_ALL=C.UTF-8 MANWIDTH=120 man -l "$root/usr/share/man/zh_CN/man1/velastra-render.1.gz")
for section in '产品HRR实时热释放(kW)' 示例 退出状态 "--sync D=V" "数据时间 D（秒）"; do
  grep -q -- "$section" <<<"$chinese_render" || fail "man -L zh_CN velastra-render lacks $section"
done
for section in EXAMPLES "EXIT STATUS" "CURVE FILE" "LINING UP DATA AND VIDEO" "--sync D=V"; do
  grep -q -- "$section" <<<"$render_page" || fail "man velastra-render lacks $section"
done
import_page=$(page velastra-import)
for section in EXAMPLES "EXIT STATUS" "CURVE FILE" "时间"; do
  grep -q -- "$section" <<<"$import_page" || fail "man velastra-import lacks $section"
done
page velastra | grep -q '开始制作' || fail "man velastra lacks the Chinese button names"

desktop=$root/usr/share/applications/io.velstr.Velastra.desktop
said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $said"
[ -z "$said" ] || fail "desktop-file-validate: $said"
grep -q '^Name\[zh_CN\]=' "$desktop" || fail "the desktop entry has no Chinese name"
grep -q '^Comment\[zh_CN\]=' "$desktop" || fail "the desktop entry has no Chinese comment"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.velstr.Velastra.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"

# The studio's menu entry: files from the file manager, the types it opens, its names in both languages.
studio_entry="$root/usr/share/applications/io.velstr.VelastraStudio.desktop"
desktop-file-validate "$studio_entry" || fail "desktop-file-validate (studio)"
entry() { grep -m1 "^$1=" "$studio_entry" | cut -d= -f2-; }
[ "$(entry Exec)" = "velastra-studio %F" ] || fail "studio Exec: $(entry Exec)"
[ "$(entry 'Name\[zh_CN\]')" = "Velastra 工作室" ] || fail "studio Chinese name: $(entry 'Name\[zh_CN\]')"
[ -n "$(entry 'Comment\[zh_CN\]')" ] && [ -n "$(entry Comment)" ] || fail "studio comments"
for type in video/mp4 video/quicktime video/x-matroska video/x-msvideo video/mp2t text/csv text/plain; do
  [[ ";$(entry MimeType)" == *";$type;"* ]] || fail "studio MimeType lacks $type"
done
main_categories=$(tr ';' '\n' <<<"$(entry Categories)" |
  grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
[ "$main_categories" = 1 ] || fail "studio Categories has $main_categories main categories: $(entry Categories)"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.velstr.VelastraStudio.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate (studio)"
studio_page=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$root/usr/share/man/man1/velastra-studio.1.gz" \
  2>"$work/man.err")
[ ! -s "$work/man.err" ] || fail "man velastra-studio: $(cat "$work/man.err")"
grep -q "此帧为数据时间" <<<"$studio_page" || fail "the studio's man page does not show its Chinese texts"
grep -q -- "--job" <<<"$studio_page" || fail "the studio's man page lacks --job"
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v "running with root privileges" || true)
echo "lintian: ${report:-nothing to report}"
! grep -q '^E:' <<<"$report" || fail "lintian reports errors"
echo "package ok: $deb"
