#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds it all again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs every test there too,
# and fuzzes the parsers of outside input.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/deps.sh
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=$(nproc)

run_suite() {  # in the build folder $1
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    (cd "$1" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$jobs")
  else
    (cd "$1" && ctest --output-on-failure -j"$jobs")
  fi
}

cmake -S . -B build -DTAVOLEX_WERROR=$werror >/dev/null
cmake --build build -j"$jobs"
run_suite build

# The second suite runs only after the first has ended: the tests with the stand-in register stop
# programs by name, so the two suites must not run side by side. The sanitizers' options are set
# before its build too, which lists each test executable's tests by running it.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:malloc_context_size=6
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
cmake -S . -B build-asan -DTAVOLEX_WERROR=$werror -DTAVOLEX_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
run_suite build-asan

# Last, every parser of outside input is fuzzed for a fixed time (clang's libFuzzer, side by side);
# a crash fails the run and its input is kept under build-fuzz/crashes/.
bash scripts/fuzz.sh
