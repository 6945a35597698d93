#!/bin/sh
# Rebuilds the programs of the demo installation with Debian's mingw-w64
# (apt-get install mingw-w64). The outputs are committed; the build does not need this script.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build OUTPUT FILEVER FILEVER_TEXT
build() {
    i686-w64-mingw32-windres -DFILEVER="$2" "-DFILEVER_TEXT=\\\"$3\\\"" "-DNAME=\\\"$1\\\"" \
        -i program.rc -o "$work/resource.o"
    i686-w64-mingw32-gcc -Os -s -nostdlib -Wl,--entry=_demoEntry@0 -Wl,--no-insert-timestamp \
        -o "$1" program.c "$work/resource.o"
}

build QUARO.EXE 4,20,0,0 4.20.0.0
build PCL2PDF.EXE 2,1,0,0 2.1.0.0
build QUAROXBRL.EXE 1,8,2,0 1.8.2.0
build DIKE.EXE 4,2,0,0 4.2.0.0
build ZororeduVivavavAzezuva.ocx 2,3,1,0 2.3.1.0
