#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: clang 14, libFuzzer, ASan and UBSan) and
# runs each one for a bounded time, starting from its seed corpus in fuzz/corpus/.
#
#   fuzz/run.sh                   every target for 60 seconds
#   fuzz/run.sh 3600              every target for an hour
#   fuzz/run.sh 600 batch         one target (names as in fuzz/corpus/)
#
# Inputs found on the way are kept in <build>/corpus/<target>, outside the repository;
# an input that breaks a property is written to <build>/artifacts/ and the script ends
# with status 1 after the remaining targets have run. Each run's log is in
# <build>/logs/<target>.log; a summary line per target gives its executions.
# FUZZ_PRESET chooses the configure preset (default fuzz; fuzz-soft runs the targets on
# the software extended format), FUZZ_BUILD_DIR overrides the build directory (default
# build/<preset>), FUZZ_BUILD_JOBS the parallel compile jobs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(parse_float_text format_height altitude run_calculation batch workbook session_file)
preset=${FUZZ_PRESET:-fuzz}
build_dir=${FUZZ_BUILD_DIR:-build/$preset}

cmake --preset "$preset" -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j "${FUZZ_BUILD_JOBS:-2}"

# Inputs a target reads: a selector byte and up to ~5000 digits, one double, or the
# six binary values; the batch's long enough for records over the small limits and for
# multi-line quoting from the start (no growing length), a workbook's for a small archive,
# a session file.
declare -A max_len=([parse_float_text]=6000 [format_height]=8 [altitude]=56 [run_calculation]=4096 [batch]=4096
                    [workbook]=65536 [session_file]=8192)
declare -A len_control=([batch]=0 [workbook]=0)
# The batch's inputs are long from the start: libFuzzer's entropic scheduling costs more
# there than it finds.
declare -A entropic=([batch]=0)

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build_dir/artifacts" "$build_dir/logs"
failed=()
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  log="$build_dir/logs/$target.log"
  mkdir -p "$corpus"
  echo "== fuzzing $target for $seconds s"
  if "$build_dir/fuzz/${target}_fuzzer" "$corpus" "fuzz/corpus/$target" \
      -max_total_time="$seconds" -max_len="${max_len[$target]}" -len_control="${len_control[$target]:-100}" -entropic="${entropic[$target]:-1}" -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/$target-" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$target")
    grep -E -A3 'property broken|ERROR|SUMMARY' "$log" | head -20 || true
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "$target: $status, ${runs:-?} executions, ${rate:-?} per second"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "broken properties in: ${failed[*]} (inputs in $build_dir/artifacts/)" >&2
  exit 1
fi
