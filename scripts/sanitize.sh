#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (its own program folder in build-sanitize/dist/Velorama) and
# runs every test with leak detection on. Any sanitizer report fails the test
# that produced it, and so the run.
#
#   bash scripts/sanitize.sh [ctest arguments, e.g. -R tst_archive]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-sanitize
start=$(date +%s)

# -O1 and line tables only: quicker to build, and still what the reports need.
flags="-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DVELORAMA_BENCH=OFF -DVELORAMA_DIST_DIR="$build/dist/Velorama" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# A report ends the process with a failure exit code, which fails the test.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@") || status=$?
echo "sanitize: $(( $(date +%s) - start )) s, ctest exit status $status"
exit $status
