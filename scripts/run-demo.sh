#!/usr/bin/env bash
# `make run`: runs the kovaconf program on the embedded defaults.
set -euo pipefail
build_dir=${1:-build/default}
exec "$build_dir/src/app/kovaconf" status
