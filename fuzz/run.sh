#!/usr/bin/env bash
# Builds one fuzz target and runs it for a given time (Debian 12 or 13, as root for
# what is missing). The corpus grows in fuzz-build/corpus/<target>, from the
# seeds of fuzz/make-corpus.sh; inputs that fail land in
# fuzz-build/findings/<target>. libFuzzer's closing lines give the executions
# and the coverage (cov, ft).
#   fuzz/run.sh picture|language|listfile <seconds> [libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
    echo "usage: $0 picture|language|listfile <seconds> [libFuzzer options...]" >&2
    exit 2
fi
target=$1 seconds=$2
shift 2
. tools/install-packages.sh
install_missing "$0" "${FUZZ_PACKAGES[@]}"
as_tree_owner "$0" "$target" "$seconds" "$@"

fuzz/build.sh "fuzz_$target"
# Without seeds libFuzzer starts from nothing and says so only in passing;
# a run that cannot have them stops instead.
seeds=fuzz-build/seeds/$target
if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
    fuzz/make-corpus.sh
fi
if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
    echo "$0: no seeds in $seeds, not fuzzing from an empty corpus" >&2
    exit 1
fi
corpus=fuzz-build/corpus/$target findings=fuzz-build/findings/$target
mkdir -p "$corpus" "$findings"
dict=()
[ -f fuzz/"$target".dict ] && dict=(-dict=fuzz/"$target".dict)

# An input that takes longer than the timeout counts as a hang. Leaks are
# looked for after every input.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
    exec fuzz-build/targets/"fuzz_$target" "$corpus" "$seeds" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${dict[@]}" "$@"
