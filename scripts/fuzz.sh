#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers (fuzz preset) and runs each
# for SECONDS (default 10) on a scratch copy of its seed corpus, so that the
# corpus in fuzz/corpus/ never grows. --parallel runs all targets at once;
# --build-only builds them and stops. On a failure the scratch folder with
# logs and crash inputs is kept.
#
#   scripts/fuzz.sh [--parallel] [SECONDS]
#   scripts/fuzz.sh --build-only
set -euo pipefail
cd "$(dirname "$0")/.."

parallel=0
build_only=0
case "${1:-}" in
    --parallel) parallel=1 && shift ;;
    --build-only) build_only=1 && shift ;;
esac
seconds=${1:-10}

targets=(
    standard_data_fuzzer
    players_data_fuzzer
    special_shuttle_data_fuzzer
    protocol_file_fuzzer
    configuration_file_fuzzer
    subject_descriptor_fuzzer
    subject_csv_fuzzer
    scenario_parser_fuzzer
    session_file_fuzzer
)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"
[ "$build_only" -eq 0 ] || exit 0

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kd-fuzz-XXXXXX")

run_target() {
    local target=$1 dir="$scratch/$1"
    mkdir -p "$dir/corpus" "$dir/artifacts"
    cp fuzz/corpus/"$target"/* "$dir/corpus/"
    build/fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -dict=fuzz/readers.dict -artifact_prefix="$dir/artifacts/" "$dir/corpus" \
        >"$dir/log" 2>&1
}

summary() {
    local target=$1 status=$2 dir="$scratch/$1"
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
    if [ "$status" -eq 0 ]; then
        echo "$target: ok, ${runs:-?} runs, corpus $(ls "$dir/corpus" | wc -l) inputs"
    else
        echo "$target: FAILED, see $dir/log and $dir/artifacts/"
    fi
}

declare -A status
if [ "$parallel" -eq 1 ]; then
    declare -A pids
    for target in "${targets[@]}"; do
        run_target "$target" &
        pids[$target]=$!
    done
    for target in "${targets[@]}"; do
        status[$target]=0
        wait "${pids[$target]}" || status[$target]=$?
    done
else
    for target in "${targets[@]}"; do
        status[$target]=0
        run_target "$target" || status[$target]=$?
    done
fi

failed=0
for target in "${targets[@]}"; do
    summary "$target" "${status[$target]}"
    [ "${status[$target]}" -eq 0 ] || failed=1
done
if [ "$failed" -eq 0 ]; then
    rm -rf "$scratch"
fi
exit "$failed"
