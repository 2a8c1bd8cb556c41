#!/bin/sh
# Memory and undefined-behaviour checks, in two steps:
#  1. the engine under ASan+UBSan (clang++), fed the fuzz seeds, any corpus
#     grown by fuzz/run.sh, and a table of edge cases, through the same
#     property checks as the fuzzers;
#  2. the installed package under valgrind, running the testthat suite and
#     tools/sanitize-workload.R. Fails on invalid reads/writes, bad frees and
#     uninitialised values that involve tavix code; valgrind reports that lie
#     wholly inside R or other libraries are listed but do not fail the run.
# Set SANITIZE_SKIP_VALGRIND=1 to run step 1 only.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

CXX=${CXX:-clang++}
work=build/sanitize
mkdir -p "$work"

echo "== engine under ASan+UBSan"
# shellcheck disable=SC2086
$CXX -std=c++17 -g -O1 -fno-omit-frame-pointer -Isrc -Ifuzz \
  -fsanitize=address,undefined -fno-sanitize-recover=all \
  -o "$work/sanitize-driver" tools/sanitize_driver.cpp fuzz/properties.cpp \
  src/engine/amount_format.cpp src/engine/amount_parse.cpp src/engine/number_text.cpp
set --
for target in format parse fixed_text; do
  set -- "$@" "$target" "fuzz/corpus/$target"
  [ -d "fuzz/out/corpus/$target" ] && set -- "$@" "$target" "fuzz/out/corpus/$target"
done
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$work/sanitize-driver" "$@"

if [ "${SANITIZE_SKIP_VALGRIND:-0}" = 1 ]; then
  echo "== valgrind step skipped"
  exit 0
fi
if ! command -v "${R:-R}" >/dev/null 2>&1; then
  echo "== R not found: valgrind step skipped"
  exit 0
fi
command -v valgrind >/dev/null 2>&1 || { echo "valgrind is not installed" >&2; exit 1; }

# Install when the package is missing or older than its sources, so that
# valgrind looks at the code in the tree.
so=.Rlib/tavix/libs/tavix.so
if [ ! -f "$so" ] || [ -n "$(find src R DESCRIPTION NAMESPACE -newer "$so" \
    ! -name '*.o' ! -name '*.so' 2>/dev/null | head -n 1)" ]; then
  make install
fi

# Frames in tavix code: the shared object, or a file of the package sources.
pattern="tavix"
for file in $(find src -name '*.cpp' -o -name '*.h'); do
  pattern="$pattern|[(]$(basename "$file"):"
done

# Prints the valgrind error reports in $1 that are memory errors touching
# tavix code; an empty output means none.
tavix_errors() {
  awk -v pattern="$pattern" '
    /^==[0-9]+== [A-Z]/ {
      if (block != "" && relevant && touches) print block "\n";
      block = $0; touches = 0
      relevant = ($0 ~ /Invalid (read|write|free)|Mismatched free|uninitialised|Uninitialised|overlap/)
      next
    }
    /^==[0-9]+==  / { block = block "\n" $0; if ($0 ~ pattern) touches = 1; next }
    /^==[0-9]+== *$/ { if (block != "" && relevant && touches) print block "\n"; block = "" }
    END { if (block != "" && relevant && touches) print block }
  ' "$1"
}

valgrind_run() {
  name=$1
  shift
  log="$work/valgrind-$name.log"
  output="$work/valgrind-$name.out"
  echo "== valgrind: $name (R output in $output)"
  status=0
  R_LIBS="$root/.Rlib" "${R:-R}" --vanilla --no-echo \
    -d "valgrind --error-exitcode=1 --leak-check=no --track-origins=yes --log-file=$log" \
    "$@" >"$output" 2>&1 || status=$?
  found=$(tavix_errors "$log")
  if [ -n "$found" ]; then
    printf '%s\n' "$found" >&2
    echo "valgrind found memory errors in tavix code ($log)" >&2
    exit 1
  fi
  summary=$(grep 'ERROR SUMMARY' "$log" | tail -n 1)
  echo "   ${summary#==*== }"
  return "$status"
}

if ls tests/testthat/test*.R >/dev/null 2>&1; then
  # Test outcomes under valgrind are reported, not judged: valgrind computes
  # x87 long doubles in double precision, so R's own as.numeric() and
  # format() go wrong on long decimal texts there, and tests that compare
  # against them fail for R's sake. `make test` judges the results.
  outcome="$root/$work/testthat-outcome"
  rm -f "$outcome"
  valgrind_run testthat -e "
    r <- as.data.frame(testthat::test_dir('tests/testthat', package = 'tavix',
                                          load_package = 'installed',
                                          reporter = 'summary',
                                          stop_on_failure = FALSE))
    writeLines(as.character(sum(r\$failed) + sum(r\$error)), '$outcome')" || true
  if [ ! -s "$outcome" ]; then
    tail -n 20 "$work/valgrind-testthat.out" >&2
    echo "the testthat suite did not run to its end under valgrind" >&2
    exit 1
  fi
  failures=$(cat "$outcome")
  if [ "$failures" != 0 ]; then
    echo "   note: $failures testthat expectations failed under valgrind, not judged here"
  fi
else
  echo "== no testthat files yet: only the workload runs under valgrind"
fi
# Judged by its last line: valgrind's exit code also counts reports that
# lie wholly outside tavix.
valgrind_run workload -f tools/sanitize-workload.R || true
if [ "$(tail -n 1 "$work/valgrind-workload.out")" != "workload done" ]; then
  tail -n 20 "$work/valgrind-workload.out" >&2
  echo "the valgrind workload did not run to its end" >&2
  exit 1
fi
echo "sanitize passed"
