#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs them side by side, each for FUZZ_SECONDS
# (30) on a copy of its seed corpus. Fails when clang or its fuzzer runtime is missing, when a
# target does not run, and when an input crashes a target; that input is kept in
# build-fuzz/crashes/<target>/ (run the target on it to see the fault again).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
build=build-fuzz

bash scripts/deps.sh

# gcc has no libFuzzer: without clang and its runtime there is nothing to run, and that is a failure.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null ||
   ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>"$probe/error"; then
  echo "fuzz: clang++ with libFuzzer is missing (Debian packages clang and libclang-rt-14-dev)" >&2
  cat "$probe/error" >&2 2>/dev/null || true
  exit 1
fi

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$build" -DTAVOLEX_FUZZ=ON -DTAVOLEX_WERROR=$werror "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target tavolex_fuzz

# Each target's program folder lies under TMPDIR: in memory where the system has it, since every
# input is written to a file and the writes are synced.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=$PWD/$build
scratch=$(mktemp -d "$shm/tavolex-fuzz.XXXXXX")
trap 'rm -rf "$probe" "$scratch"' EXIT

targets=()
for src in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
rm -rf "$build/crashes" "$build/work" "$build/logs"
mkdir -p "$build/logs"
declare -A pid
for t in "${targets[@]}"; do
  mkdir -p "$build/crashes/$t" "$build/work/$t" "$scratch/$t"
  # A copy: what the run adds must not change the repository's corpus.
  if [ -d "tests/fuzz/corpus/$t" ]; then cp -r "tests/fuzz/corpus/$t/." "$build/work/$t/"; fi
  TMPDIR="$scratch/$t" "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$PWD/$build/crashes/$t/" "$PWD/$build/work/$t" \
    >"$build/logs/$t.log" 2>&1 &
  pid[$t]=$!
done
trap 'kill "${pid[@]}" 2>/dev/null; rm -rf "$probe" "$scratch"' EXIT

failed=0
declare -A status
for t in "${targets[@]}"; do
  rc=0
  wait "${pid[$t]}" || rc=$?
  status[$t]=$rc
done
trap 'rm -rf "$probe" "$scratch"' EXIT

for t in "${targets[@]}"; do
  rc=${status[$t]}
  log=$build/logs/$t.log
  # A target that crashed on a seed, or never started, has no such lines: that is reported below.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" 2>/dev/null | tail -n1 || true)
  cov=$( (grep -o 'cov: [0-9]*' "$log" 2>/dev/null || true) | tail -n1 | cut -d' ' -f2)
  kept=$(find "$build/crashes/$t" -type f 2>/dev/null | head -n1 || true)
  if [ "$rc" -eq 0 ] && [ -z "$kept" ]; then
    printf 'ok    %-24s %s runs, %s edges covered\n' "$t" "${runs:-?}" "${cov:-?}"
  elif [ -n "$kept" ]; then
    failed=1
    printf 'FAIL  %-24s crashed; input kept in %s (log %s)\n' "$t" "$kept" "$log"
  else
    failed=1
    printf 'FAIL  %-24s did not run (exit code %s, log %s)\n' "$t" "$rc" "$log"
  fi
done
if [ "$failed" -ne 0 ]; then
  for t in "${targets[@]}"; do
    if [ -n "$(find "$build/crashes/$t" -type f)" ] || ! grep -q '^Done ' "$build/logs/$t.log"; then
      echo "---- $t" >&2
      grep -E -A12 'ERROR|check failed|runtime error' "$build/logs/$t.log" | head -n 40 >&2 || tail -n 20 "$build/logs/$t.log" >&2
    fi
  done
fi
exit $failed
