#!/usr/bin/env bash
# Times a clean build the way scripts/setup.sh builds (configure, then
# `cmake --build` on all cores), with ccache off so that every file is really
# compiled. Prints the load average before and after: on a shared machine the
# figure is only worth comparing with one taken right before or after it.
#
#   bash bench/clean-build.sh [SOURCE_DIR] [BUILD_DIR] [extra cmake arguments...]
#
# e.g. compare with precompiled headers off:
#   bash bench/clean-build.sh . /tmp/b-nopch -DVELORAMA_PCH=OFF
#
# With VELORAMA_SAMPLE_EVERY=N only every Nth compiled file (in name order)
# is built, with what it needs first (generated code, precompiled headers):
# a quicker, comparable figure when the machine is too busy for whole builds.
set -euo pipefail
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }
src=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)
build=${2:-/tmp/velorama-clean-build}
shift $(( $# > 2 ? 2 : $# ))
rm -rf "$build"
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER

echo "source $src ($(git -C "$src" rev-parse --short HEAD 2>/dev/null || echo 'not a git tree')), build $build"
echo "before: $(uptime)"
t0=$(date +%s.%N)
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVELORAMA_DIST_DIR="$build/dist/Velorama" -DVELORAMA_BENCH=ON "$@" >"$build.configure.log"
t1=$(date +%s.%N)
# CPU time (user + system of every compiler and linker) moves less with the
# machine's load than the wall-clock time does.
targets=()
if [ -n "${VELORAMA_SAMPLE_EVERY:-}" ]; then
  mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's/^\(.*\.o\): CXX_COMPILER.*/\1/p' |
                         sort | awk -v n="$VELORAMA_SAMPLE_EVERY" 'NR % n == 1')
  echo "sample: ${#targets[@]} files (every $VELORAMA_SAMPLE_EVERY)"
  targets=(--target "${targets[@]}")
fi
/usr/bin/time -f '%U %S' -o "$build.cpu" cmake --build "$build" --parallel "$(nproc)" "${targets[@]}" >"$build.build.log"
t2=$(date +%s.%N)
echo "after:  $(uptime)"
read -r user sys < "$build.cpu"
awk -v a="$t0" -v b="$t1" -v c="$t2" -v u="$user" -v s="$sys" \
    'BEGIN { printf "configure %.1f s, build %.1f s wall (%.1f s CPU: %.1f user + %.1f system), total %.1f s\n",
             b - a, c - b, u + s, u, s, c - a }'
