#!/usr/bin/env bash
# `make run`: opens the configuration dialog on a demo installation. The demo prefix is
# built on first use (in the user's data directory, else in a temporary one); without a
# display the pages of the dialog are written as pictures instead, and their folder printed.
set -euo pipefail
build_dir=${1:-build/default}
kovaconf="$build_dir/src/app/kovaconf"

data_home=${XDG_DATA_HOME:-${HOME:-/tmp}/.local/share}
prefix=${KOVACONF_DEMO_PREFIX:-$data_home/kovaconf-demo}
if [ ! -d "$prefix" ]; then
  if ! mkdir -p "$(dirname "$prefix")" 2>/dev/null; then
    prefix=$(mktemp -d "${TMPDIR:-/tmp}/kovaconf-demo.XXXXXX")
    rmdir "$prefix"
  fi
  "$kovaconf" demo "$prefix"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$kovaconf" --prefix "$prefix" show
fi
pictures=$(mktemp -d "${TMPDIR:-/tmp}/kovaconf-pictures.XXXXXX")
"$kovaconf" --prefix "$prefix" show --screenshot "$pictures"
echo "Nessuno schermo disponibile: le pagine della configurazione sono in $pictures"
