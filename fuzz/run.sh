#!/bin/sh
# Builds the libFuzzer harnesses into fuzz/out/, replays the kept regression
# inputs and the seeds, runs the edge-case table, then fuzzes each harness
# for a bounded time. Exits non-zero on any crash, sanitizer report or
# property violation. A new finding is copied to fuzz/regressions/<target>/
# so that every later run replays it first: commit it with the fix.
#
#   FUZZ_SECONDS       seconds per engine harness (default 60)
#   FUZZ_PATH_SECONDS  seconds per harness that goes through ICU (default
#                      half of FUZZ_SECONDS): each of their runs asks ICU,
#                      so they run fewer and the whole step stays bounded
#   FUZZ_TARGETS       harnesses to run (default "format parse render notation
#                      read compact decimal rules auto currency plural step
#                      sum writing locale")
#   FUZZ_JOBS          sources compiled at a time (default 2)
#   CXX                a clang++ with libFuzzer (default clang++-14)
set -eu
cd "$(dirname "$0")/.."

CXX=${CXX:-clang++-14}
seconds=${FUZZ_SECONDS:-60}
path_seconds=${FUZZ_PATH_SECONDS:-$(( (seconds + 1) / 2 ))}
targets=${FUZZ_TARGETS:-"format parse render notation read compact decimal rules auto currency plural step sum writing locale"}
out=fuzz/out
# The engine and the rules that build its notations (ICU-free, like it).
engine="$(cat tools/engine-sources) src/prepared/notation_rules.cpp"
# The harnesses that go the way R's calls go, through the prepared notations
# and ICU, and what they link beyond the engine.
path_targets="writing locale"
paths="fuzz/support.cpp fuzz/unicode_reference.cpp $(echo src/icu/*.cpp)"
for source in src/prepared/*.cpp; do
  [ "$source" = src/prepared/notation_rules.cpp ] || paths="$paths $source"
done
icu_flags="$(pkg-config --cflags icu-uc icu-i18n)"
icu_libs="$(pkg-config --libs icu-uc icu-i18n)"
is_path_target() {
  case " $path_targets " in *" $1 "*) return 0 ;; esac
  return 1
}
# The checks of every target and what they share: the edge-case table runs
# them all.
checks="fuzz/support.cpp fuzz/unicode_reference.cpp fuzz/mark_choice_reference.cpp
  $(echo fuzz/*_properties.cpp)"
flags="-std=c++17 -g -O1 -fno-omit-frame-pointer -Isrc -Ifuzz
  -fsanitize=address,undefined -fno-sanitize-recover=undefined"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

rm -rf "$out/crashes"
mkdir -p "$out/crashes"

# The first report in a log, with long inputs cut short. An uncaught
# exception names itself only on the line before libFuzzer's report.
report() {
  grep -A 20 -E 'PROPERTY VIOLATED|terminate called|ERROR: (Address|Undefined|libFuzzer)|runtime error' "$1" |
    head -n 40 | cut -c 1-300 >&2 || true
}

# Every source the harnesses share is compiled once, with libFuzzer's
# coverage, FUZZ_JOBS at a time (default 2); each harness is then linked
# from its entry point and those objects.
objects="$out/objects"
mkdir -p "$objects"
object_of() {
  for source in "$@"; do
    printf '%s/%s\n' "$objects" "$(echo "$source" | tr / _ | sed 's/\.cpp$/.o/')"
  done
}
echo "== compiling the shared sources"
export CXX flags icu_flags objects
# shellcheck disable=SC2016,SC2086
printf '%s\n' $checks $engine $paths fuzz/*_paths.cpp | sort -u |
  xargs -P "${FUZZ_JOBS:-2}" -n 1 sh -c \
    'o="$objects/$(echo "$1" | tr / _ | sed "s/\.cpp\$/.o/")"
     $CXX $flags $icu_flags -fsanitize=fuzzer-no-link -c -o "$o" "$1"' sh
# shellcheck disable=SC2086
engine_objects="$(object_of $checks $engine)"
# shellcheck disable=SC2086
path_objects="$(object_of $paths $engine)"

for target in $targets; do
  echo "== building $target-fuzzer"
  if is_path_target "$target"; then
    # shellcheck disable=SC2086
    $CXX $flags -fsanitize=fuzzer -o "$out/$target-fuzzer" "fuzz/${target}_fuzzer.cpp" \
      "$(object_of "fuzz/${target}_paths.cpp")" $path_objects $icu_libs
  else
    # shellcheck disable=SC2086
    $CXX $flags -fsanitize=fuzzer -o "$out/$target-fuzzer" "fuzz/${target}_fuzzer.cpp" \
      $engine_objects
  fi
done
echo "== building the edge-case table"
# shellcheck disable=SC2086
$CXX $flags -o "$out/edge-cases" fuzz/edge_cases.cpp $checks $engine

# Kept findings and seeds, each input once: a failure here is a regression.
for target in $targets; do
  mkdir -p "fuzz/regressions/$target"
  log="$out/$target-replay.log"
  if ! "$out/$target-fuzzer" -runs=0 -artifact_prefix="$out/crashes/replay-$target-" \
      "fuzz/regressions/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    report "$log"
    echo "replaying the kept inputs of $target failed (full log: $log)" >&2
    exit 1
  fi
  echo "   $target: $(find "fuzz/regressions/$target" "fuzz/corpus/$target" -type f ! -name .keep | wc -l) kept inputs replayed"
done
if ! "$out/edge-cases" >"$out/edge-cases.log" 2>&1; then
  report "$out/edge-cases.log"
  echo "the edge-case table failed (full log: $out/edge-cases.log)" >&2
  exit 1
fi
tail -n 1 "$out/edge-cases.log"

failed=""
for target in $targets; do
  # New inputs go to the working corpus under out/; the seeds stay untouched.
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  log="$out/$target.log"
  budget=$seconds
  if is_path_target "$target"; then budget=$path_seconds; fi
  echo "== fuzzing $target for ${budget}s"
  status=0
  "$out/$target-fuzzer" -max_total_time="$budget" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -dict=fuzz/currency.dict \
    -artifact_prefix="$out/crashes/$target-" \
    "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "   $target: ${runs:-?} executions, exit status $status"
  if [ "$status" -ne 0 ]; then
    failed="$failed $target"
    report "$log"
    for artifact in "$out/crashes/$target-"*; do
      [ -f "$artifact" ] || continue
      cp "$artifact" "fuzz/regressions/$target/"
      echo "   kept as fuzz/regressions/$target/$(basename "$artifact")" >&2
    done
    echo "   full log: $log" >&2
  fi
done

if [ -n "$failed" ]; then
  echo "fuzzing failed:$failed" >&2
  exit 1
fi
echo "fuzzing passed: $targets"
