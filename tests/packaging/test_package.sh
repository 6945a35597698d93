#!/usr/bin/env bash
# The Debian package: built with CPack from the build tree into a temporary folder, unpacked
# with dpkg-deb -x, run from there (the library found through the package's own layout, not
# the build tree) and checked with the desktop's and Debian's own validators.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kovaconf-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
debs=("$work"/out/kovaconf_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one kovaconf_*.deb"
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kovaconf ] || fail "package name"
[ "$(field Version)" = 4.20-1 ] || fail "version $(field Version)"
for dependency in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite qt6-qpa-plugins libc6; do
  field Depends | grep -Eq "(^|, )$dependency( |,|$)" || fail "Depends lacks $dependency"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=$root/usr/lib/$multiarch
[ -x "$root/usr/bin/kovaconf" ] || fail "no /usr/bin/kovaconf"
[ -f "$libdir/libKovaConf.so.4.20" ] || fail "no libKovaConf.so.4.20 in /usr/lib/$multiarch"
[ "$(readlink "$libdir/libKovaConf.so.4")" = libKovaConf.so.4.20 ] || fail "soname link"
[ "$(readlink "$libdir/libKovaConf.so")" = libKovaConf.so.4 ] || fail "development link"
for file in \
  share/applications/org.kovaconf.KovaConf.desktop \
  share/icons/hicolor/scalable/apps/org.kovaconf.KovaConf.svg \
  share/metainfo/org.kovaconf.KovaConf.metainfo.xml \
  share/man/man1/kovaconf.1.gz \
  share/doc/kovaconf/copyright \
  share/doc/kovaconf/changelog.Debian.gz; do
  [ -f "$root/usr/$file" ] || fail "no /usr/$file"
done

# The unpacked program, away from the build tree and the user's own prefix.
kovaconf=$root/usr/bin/kovaconf
export HOME=$work/home XDG_DATA_HOME=$work/home/share QT_QPA_PLATFORM=offscreen
unset KOVACONF_PREFIX KOVACONF_LIBRARY
mkdir -p "$HOME"

"$kovaconf" --help >"$work/help.txt" || fail "kovaconf --help"
"$kovaconf" demo "$work/demo" >/dev/null || fail "kovaconf demo"
[ -f "$work/demo/drive_c/WINDOWS/QUARO.INI" ] || fail "the demo has no QUARO.INI"
"$kovaconf" --prefix "$work/demo" register || fail "kovaconf register"
grep -aqF "$libdir/libKovaConf.so" "$work/demo/system.reg" ||
  fail "the registration does not name the unpacked library"

# Every command that --help lists is in the manual page.
zcat "$root/usr/share/man/man1/kovaconf.1.gz" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' \
  >"$work/manual.txt"
commands=$(sed -n 's/^[[:space:]]*\(kovaconf[[:space:]]\+\)\?\([a-z][a-z-]*\).*/\2/p' \
  "$work/help.txt" | grep -vx 'uso' | sort -u)
[ -n "$commands" ] || fail "no command in the output of --help"
for command in $commands; do
  grep -qw -- "$command" "$work/manual.txt" || fail "the manual page lacks '$command'"
done

desktop-file-validate "$root/usr/share/applications/org.kovaconf.KovaConf.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.kovaconf.KovaConf.metainfo.xml" ||
  fail "appstreamcli validate"
lintian --fail-on error "$deb" ||
  fail "lintian reports errors"
echo "package ok: $(basename "$deb")"
