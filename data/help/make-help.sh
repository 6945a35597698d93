#!/usr/bin/env bash
# Rebuilds Zadudazi.chm, the demo installation's help (also the tests' fixture), from the
# project beside this script with Debian's CHM compiler (chmcmd, package fp-utils).
# The compiler records the pages' absolute paths in the context map, so it compiles in one
# fixed folder: the file then does not depend on where the repository lies.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=/tmp/kovaconf-help
rm -rf "$build"
mkdir -p "$build"
cp -r "$here"/Zadudazi.hhp "$here"/Zadudazi.hhc "$here"/*.htm "$here"/immagini "$build"/
(cd "$build" && chmcmd --no-html-scan Zadudazi.hhp)
cp "$build"/Zadudazi.chm "$here"/Zadudazi.chm
rm -rf "$build"
