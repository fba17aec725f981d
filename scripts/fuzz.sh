#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs
# each for SECONDS (default 600), niced. Findings are left in
# build-fuzz/artifacts/<target>/; the grown corpora in build-fuzz/corpus/.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET ...]     targets: records json password ordini orders
#   JOBS=4 bash scripts/fuzz.sh 600                 run up to 4 targets at once
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(records json password ordini orders)
jobs=${JOBS:-1}

# clang and its libFuzzer runtime are needed here only, not by the normal build.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    sudo=; [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get install -y clang libclang-rt-14-dev
fi

build=$root/build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" $(printf -- '--target fuzz_%s ' "${targets[@]}")

run_one() {
    local t=$1
    mkdir -p "$build/corpus/$t" "$build/artifacts/$t/"
    cp -n fuzz/corpus/$t/* "$build/corpus/$t/" 2>/dev/null || true
    QT_QPA_PLATFORM=offscreen nice -n 15 "$build/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$t/" \
        "$build/corpus/$t" > "$build/fuzz_$t.log" 2>&1 || true
    local execs
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$t.log" | grep -o '[0-9]*$' || echo '?')
    local found
    found=$(ls "$build/artifacts/$t" | wc -l)
    echo "fuzz_$t: $execs executions in ${seconds}s, $found finding(s) (log: build-fuzz/fuzz_$t.log)"
}

running=0
for t in "${targets[@]}"; do
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait
