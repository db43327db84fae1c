#!/usr/bin/env bash
# Coverage-guided fuzzing of every target in fuzz/ with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), SECONDS each (default 600), at most
# MILVO_FUZZ_JOBS targets at a time (default 4). Seeds: fuzz/corpus/<target>/, the
# real files of ../shared/samples with the target's extensions (when present) and the
# dictionary fuzz/dict/<target>.dict. New coverage is merged into fuzz/corpus/<target>/
# for review (inputs of at most 64 KiB; the samples themselves are never merged).
# Crashes, leaks, timeouts and out-of-memory inputs go to build/fuzz-findings/ and make
# the script fail.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts_common.sh
milvo_install "${MILVO_PACKAGES[@]}" "${MILVO_FUZZ_PACKAGES[@]}"

seconds=${1:-600}
jobs=${MILVO_FUZZ_JOBS:-4}
build=build/fuzz
run=build/fuzz-run
findings=build/fuzz-findings
samples=../shared/samples
merge_max=65536

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMILVO_LIBFUZZER=ON -DMILVO_TESTS=OFF -DMILVO_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(milvo_jobs)" --target fuzz_targets

# Extensions of the real files each target reads whole (case ignored).
declare -A extensions=(
  [pt3]="pt3" [sdt]="sdt" [sif]="sif" [spe]="spe" [sm4]="sm4" [sm3]="sm3" [sm2]="sm2"
  [wsxm_image]="stp top" [wsxm_curve]="cur curves" [wsxm_palette]="lut"
)

rm -rf "$run" "$findings"
mkdir -p "$run" "$findings"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Temporary files of the targets (the open target's, the readers') stay in the build.
export TMPDIR="$PWD/$run/tmp"
mkdir -p "$TMPDIR"
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0

# One target: fuzz, then merge what is new and small enough into its corpus.
fuzz_one() {
  local t=$1 dir="$run/$1"
  local bin="$build/fuzz/fuzz_$t" corpus="fuzz/corpus/$t"
  mkdir -p "$dir/new" "$dir/samples" "$dir/small" "$findings/$t" "$corpus"
  # Copies in the build folder: libFuzzer takes folders, and the samples stay as they are.
  if [ -d "$samples" ]; then
    for ext in ${extensions[$t]:-}; do find "$samples" -type f -iname "*.$ext" -exec cp {} "$dir/samples/" \;; done
  fi
  # Room for the largest seed whole (libFuzzer would cut at 1 MiB).
  local max_len
  max_len=$(find "$corpus" "$dir/samples" -type f -printf '%s\n' | sort -n | tail -1)
  max_len=$(( ${max_len:-0} > 1048576 ? max_len : 1048576 ))
  local dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  local rc=0
  "$bin" "$dir/new" "$corpus" "$dir/samples" "${dict[@]}" -max_total_time="$seconds" \
    -max_len="$max_len" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$t/" >"$dir/log" 2>&1 || rc=$?
  find "$dir/new" -type f -size -$((merge_max + 1))c -exec cp {} "$dir/small/" \;
  # Only inputs that reach new edges (not new hit counts of known ones): a lean corpus.
  "$bin" -merge=1 -use_counters=0 -max_len="$merge_max" "$corpus" "$dir/small" >"$dir/merge.log" 2>&1 || rc=$?
  echo "$rc" >"$dir/rc"
}

targets=()
for def in fuzz/*.cmake; do targets+=("$(basename "$def" .cmake)"); done
echo "== fuzzing ${#targets[@]} targets, ${seconds} s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait || true

echo "== results (log of each target: $run/<target>/log)"
printf '%-14s %8s %8s %8s %14s %6s  %s\n' target seconds cov ft executions rc findings
failed=0
for t in "${targets[@]}"; do
  log="$run/$t/log"
  done_line=$(grep -E '^#[0-9]+[[:space:]]+(DONE|NEW|REDUCE|pulse|INITED)' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  found=$(find "$findings/$t" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) -printf '%f ')
  rc=$(cat "$run/$t/rc" 2>/dev/null || echo "?")
  printf '%-14s %8s %8s %8s %14s %6s  %s\n' "$t" "${secs:-?}" "${cov:-?}" "${ft:-?}" "${execs:-?}" "$rc" "${found:-none}"
  if [ -n "$found" ] || [ "$rc" != 0 ]; then failed=1; fi
done
echo "New corpus inputs for review: git status fuzz/corpus"
exit "$failed"
