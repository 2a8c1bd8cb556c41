#!/bin/sh
# The test suite, and then tools/valgrind-workload.R (every refusal, an
# interrupt and good calls, over and over), in R under valgrind. Fails on an
# invalid read or write, a use of uninitialised memory or a definite leak
# with a frame in tavix, on R's "stack imbalance" warning, and when the
# workload's leak summary is not "definitely lost: 0 bytes".
#
#   VALGRIND_TESTS   "all" (default) for the whole suite, or "marked" for
#                    the test files whose first line is "# valgrind: yes"
#   VALGRIND_ORIGINS "yes" to say where an uninitialised value came from
#                    (--track-origins: about twice as slow; the errors found
#                    are the same, so CI runs without it)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
R=${R:-R}
work=${TAVIX_VALGRIND_WORK:-"$root/build/valgrind"}
rm -rf "$work"
mkdir -p "$work"
command -v valgrind >/dev/null 2>&1 || { echo "valgrind is not installed" >&2; exit 1; }

# Install when the package is missing or older than its sources, so that
# valgrind looks at the code in the tree. TAVIX_VALGRIND_LIB names another library
# to install a fresh copy into.
lib=${TAVIX_VALGRIND_LIB:-"$root/.Rlib"}
if [ -n "${TAVIX_VALGRIND_LIB:-}" ]; then
  rm -rf "$work/pkg" && mkdir -p "$work/pkg" "$lib"
  cp -R DESCRIPTION NAMESPACE LICENSE configure cleanup R man src tests "$work/pkg/"
  find "$work/pkg/src" \( -name '*.o' -o -name '*.so' \) -exec rm -f {} +
  "$R" CMD INSTALL --library="$lib" "$work/pkg" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; exit 1; }
else
  so=.Rlib/tavix/libs/tavix.so
  if [ ! -f "$so" ] || [ -n "$(find src R DESCRIPTION NAMESPACE -newer "$so" \
      ! -name '*.o' ! -name '*.so' 2>/dev/null | head -n 1)" ]; then
    make install
  fi
fi

# Frames in tavix code: the shared object, or a file of the package sources.
pattern="tavix[.]so"
for file in $(find src -name '*.cpp' -o -name '*.h'); do
  pattern="$pattern|[(]$(basename "$file"):"
done

# Prints the valgrind reports in $1 that are memory errors or definite
# leaks with a frame in tavix; an empty output means none.
tavix_errors() {
  awk -v pattern="$pattern" '
    function flush() { if (block != "" && relevant && touches) print block "\n"; block = "" }
    /^==[0-9]+== [A-Z0-9]/ {
      flush()
      block = $0; touches = 0
      relevant = ($0 ~ /Invalid (read|write|free)|Mismatched free|uninitialised|Uninitialised|overlap|definitely lost in loss record/)
      next
    }
    /^==[0-9]+==  / { if (block != "") { block = block "\n" $0; if ($0 ~ pattern) touches = 1 }; next }
    /^==[0-9]+== *$/ { flush() }
    END { flush() }
  ' "$1"
}

valgrind_run() {
  name=$1
  shift
  log="$work/$name.valgrind"
  output="$work/$name.out"
  echo "== valgrind: $name"
  start=$(date +%s)
  status=0
  R_LIBS="$lib" "$R" --vanilla --no-echo \
    -d "valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite --track-origins=${VALGRIND_ORIGINS:-no} --log-file=$log" \
    "$@" >"$output" 2>&1 || status=$?
  found=$(tavix_errors "$log")
  if [ -n "$found" ]; then
    printf '%s\n' "$found" | head -n 80 >&2
    echo "valgrind found memory errors or leaks in tavix code ($log)" >&2
    exit 1
  fi
  if grep -n 'stack imbalance' "$output" >&2; then
    echo "R warned of a stack imbalance ($output)" >&2
    exit 1
  fi
  echo "   $(grep 'ERROR SUMMARY' "$log" | tail -n 1 | sed 's/^==[0-9]*== //'), exit status $status, $(($(date +%s) - start))s"
}

# The comparison with ICU over every locale takes fewer amounts and
# currencies per locale under valgrind, and still visits every locale.
export TAVIX_LOCALE_AMOUNTS=few

case "${VALGRIND_TESTS:-all}" in
  all) files="" ;;
  marked) files=$(grep -l '^# valgrind: yes' tests/testthat/test-*.R | tr '\n' ' ') ;;
  *) echo "VALGRIND_TESTS must be all or marked" >&2; exit 1 ;;
esac
# Test outcomes under valgrind are reported, not judged: valgrind computes
# x87 long doubles in double precision, so R's own as.numeric() and
# format() go wrong on long decimal texts there, and tests that compare
# against them fail for R's sake. `make test` judges the results.
outcome="$work/testthat-outcome"
valgrind_run testthat -e "
  files <- strsplit('$files', ' ', fixed = TRUE)[[1]]
  files <- files[nzchar(files)]
  filter <- if (length(files)) paste0('^', sub('^test-?(.*)[.][rR]\$', '\\\\1', basename(files)), '\$', collapse = '|')
  r <- as.data.frame(testthat::test_dir('tests/testthat', filter = filter, package = 'tavix',
                                        load_package = 'installed', reporter = 'summary',
                                        stop_on_failure = FALSE))
  writeLines(c(as.character(sum(r\$passed)), as.character(sum(r\$failed) + sum(r\$error))), '$outcome')"
if [ ! -s "$outcome" ]; then
  tail -n 20 "$work/testthat.out" >&2
  echo "the test suite did not run to its end under valgrind" >&2
  exit 1
fi
echo "   $(sed -n 1p "$outcome") expectations passed, $(sed -n 2p "$outcome") failed (not judged here)"

valgrind_run workload -f tools/valgrind-workload.R
if [ "$(tail -n 1 "$work/workload.out")" != "workload done" ]; then
  tail -n 20 "$work/workload.out" >&2
  echo "the valgrind workload did not run to its end" >&2
  exit 1
fi
if ! grep -q 'definitely lost: 0 bytes' "$work/workload.valgrind"; then
  grep -A 6 'LEAK SUMMARY' "$work/workload.valgrind" >&2
  echo "the workload lost memory (full log: $work/workload.valgrind)" >&2
  exit 1
fi
echo "   $(grep 'definitely lost' "$work/workload.valgrind" | tail -n 1 | sed 's/^==[0-9]*== *//')"
echo "valgrind passed"
