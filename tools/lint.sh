#!/bin/sh
# Static checks for long vectors: every file of src/ through clang's
# -Wshorten-64-to-32 (an R length or index stored in an int, where a vector
# of more than 2^31-1 elements would wrap), with R's and Rcpp's headers as
# system headers so that only tavix's own lines can warn; and no loop with
# an int index running up to an R length. Any finding fails the run.
set -eu
cd "$(dirname "$0")/.."
CXX=${CLANG_CXX:-clang++-14}
R=${R:-R}
RSCRIPT=${RSCRIPT:-Rscript}

r_include=$("$RSCRIPT" --vanilla -e 'cat(R.home("include"))')
rcpp_include=$("$RSCRIPT" --vanilla -e 'cat(system.file("include", package = "Rcpp"))')
[ -n "$rcpp_include" ] || { echo "Rcpp is not installed" >&2; exit 1; }

mkdir -p build
log=build/lint.log
: >"$log"
status=0
for file in $(find src -name '*.cpp' | sort); do
  "$CXX" -std=c++17 -fsyntax-only -Wshorten-64-to-32 -Wall -Wextra -Wno-unused-parameter \
    -isystem "$r_include" -isystem "$rcpp_include" -Isrc "$file" >>"$log" 2>&1 || status=1
done
if [ "$status" -ne 0 ] || grep -Eq '(warning|error):' "$log"; then
  cat "$log" >&2
  echo "lint: the compiler found problems in src/" >&2
  exit 1
fi

# An int index compared with an R length (a size(), a length or an n):
# R_xlen_t or std::size_t are the types for those.
loops=$(grep -nE 'for \((const )?(int|unsigned|unsigned int|long|int32_t|std::int32_t) [A-Za-z_]+ = [^;]*; *[A-Za-z_]+ *<=? *[^;]*(size\(\)|[Ll]ength|LENGTH|\<n\>)' \
  $(find src -name '*.cpp' -o -name '*.h' | sort) || true)
if [ -n "$loops" ]; then
  printf '%s\n' "$loops" >&2
  echo "lint: int loop index over a length; use R_xlen_t or std::size_t" >&2
  exit 1
fi
echo "lint passed: $(find src -name '*.cpp' | wc -l) files"
