#!/bin/sh
# Builds the libFuzzer harnesses into fuzz/out/ and runs each one for a
# bounded time. Exits non-zero when any harness finds a crash or a property
# violation; the offending input is kept in fuzz/out/crashes/.
#
#   FUZZ_SECONDS   seconds per harness (default 60)
#   FUZZ_TARGETS   harnesses to run (default "format parse fixed_text")
#   CXX            a clang++ with libFuzzer (default clang++)
set -eu
cd "$(dirname "$0")/.."

CXX=${CXX:-clang++}
seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-"format parse fixed_text"}
out=fuzz/out
flags="-std=c++17 -g -O1 -fno-omit-frame-pointer -Isrc -Ifuzz
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all"
engine="src/engine/amount_format.cpp src/engine/amount_parse.cpp src/engine/number_text.cpp"

mkdir -p "$out/crashes"
for target in $targets; do
  echo "== building $target-fuzzer"
  # shellcheck disable=SC2086
  $CXX $flags -o "$out/$target-fuzzer" "fuzz/${target}_fuzzer.cpp" fuzz/properties.cpp \
    $engine
done

failed=""
for target in $targets; do
  # New inputs go to the working corpus under out/; the seeds stay untouched.
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  log="$out/$target.log"
  echo "== fuzzing $target for ${seconds}s"
  status=0
  "$out/$target-fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$target-" \
    "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "   $target: ${runs:-?} executions, exit status $status"
  if [ "$status" -ne 0 ]; then
    failed="$failed $target"
    grep -A 12 -E 'PROPERTY VIOLATED|ERROR: (Address|Undefined|libFuzzer)|runtime error' \
      "$log" | head -n 40 >&2 || true
    echo "   full log: $log" >&2
  fi
done

if [ -n "$failed" ]; then
  echo "fuzzing failed:$failed" >&2
  exit 1
fi
echo "fuzzing passed: $targets"
