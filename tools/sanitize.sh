#!/bin/sh
# Builds the package with gcc's AddressSanitizer and UndefinedBehaviorSanitizer
# (plus float-cast-overflow, which gcc's "undefined" leaves out and which
# guards every double-to-integer step) into a private library, and runs the
# whole test suite against it with the ASan runtime preloaded into R. Any
# sanitizer report, or any failing test, fails the run.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
R=${R:-R}
RSCRIPT=${RSCRIPT:-Rscript}

work=${SANITIZE_WORK:-"$root/build/sanitize"}
rm -rf "$work"
mkdir -p "$work/pkg" "$work/lib"

sanitizers="-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer"
cat >"$work/Makevars" <<MAKEVARS
CC = gcc
CXX = g++
CXX17 = g++
CFLAGS = -g -O1 $sanitizers
CXXFLAGS = -g -O1 $sanitizers
CXX17FLAGS = -g -O1 $sanitizers
LDFLAGS = $sanitizers
MAKEVARS

# A copy of the sources, so that the instrumented objects stay out of src/.
cp -R DESCRIPTION NAMESPACE LICENSE configure cleanup R man src tests "$work/pkg/"
find "$work/pkg/src" \( -name '*.o' -o -name '*.so' \) -exec rm -f {} +

echo "== building tavix with ASan+UBSan (gcc)"
# The test load would run the instrumented library in an R without the ASan
# runtime, which ASan refuses; the tests below load it properly.
R_MAKEVARS_USER="$work/Makevars" "$R" CMD INSTALL --no-test-load \
  --library="$work/lib" "$work/pkg" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    exit 1
  }
grep -q -- '-fsanitize=address,undefined,float-cast-overflow' "$work/install.log" || {
  echo "the sanitizer flags did not reach the compiler" >&2
  exit 1
}

echo "== test suite under ASan+UBSan"
log="$work/tests.log"
status=0
# R keeps much of its memory until exit, so leak detection would only
# report R; leaks are valgrind's part. Without halt_on_error UBSan prints its
# report and lets the run exit 0.
LD_PRELOAD=$(gcc -print-file-name=libasan.so) \
  ASAN_OPTIONS=detect_leaks=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  R_LIBS="$work/lib" "$RSCRIPT" tools/run-tests.R >"$log" 2>&1 || status=$?
tail -n 1 "$log"
if grep -Eq 'ERROR: AddressSanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer' "$log"; then
  grep -E -A 30 'ERROR: AddressSanitizer|runtime error:' "$log" | head -n 60 >&2
  echo "the sanitizers reported an error (full log: $log)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  echo "the test suite failed under the sanitizers (full log: $log)" >&2
  exit 1
fi
echo "sanitize passed"
