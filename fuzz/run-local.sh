#!/usr/bin/env bash
# Long local fuzzing: each named target for its budget of seconds ("name:seconds ..."), one
# process at a time, restarting after a finding until the budget is spent. New corpus inputs
# go to BUILD/fuzz/work/NAME, findings to BUILD/fuzz/findings/NAME; a line per run goes to
# BUILD/fuzz/local-runs.tsv (target, seconds, executions, result).
set -uo pipefail
build=${BUILD:-build-fuzz}
here="$(cd "$(dirname "$0")" && pwd)"
for job in "$@"; do
  name=${job%%:*}
  budget=${job##*:}
  work="$build/fuzz/work/$name"
  findings="$build/fuzz/findings/$name"
  mkdir -p "$work" "$findings"
  left=$budget
  while [ "$left" -gt 5 ]; do
    start=$(date +%s)
    log="$findings/run-$start.log"
    "$build/bin/fuzz_$name" -max_total_time="$left" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" "$here/corpus/$name" >"$log" 2>&1
    rc=$?
    end=$(date +%s)
    used=$((end - start))
    execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
    grep -q 'stat::number_of_executed_units' "$log" && execs=$(grep -oE 'number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$')
    result=ok
    [ "$rc" -ne 0 ] && result="finding($(grep -m1 -oE 'PROPERTY FAILED.*|ERROR: [A-Za-z]+: [a-z-]+' "$log" | head -c 120))"
    printf '%s\t%s\t%s\t%s\n' "$name" "$used" "${execs:-0}" "$result" >>"$build/fuzz/local-runs.tsv"
    left=$((left - used))
    [ "$used" -lt 1 ] && break
  done
done
