#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs each one: first on
# every seed (tests/fuzz/corpus/<target>/) and regression input
# (tests/fixtures/fuzz/<target>/), then fuzzing every target for SECONDS
# (default 60), side by side on all cores (FUZZ_JOBS to choose). New corpus
# entries stay in build-fuzz/corpus/<target>/, outside the repository; the
# input of a crash, a sanitizer report, a hang (10 s), memory over 2 GB or an
# unsound outcome is left in build-fuzz/findings/<target>/ and makes the
# script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=$(realpath -m "${FUZZ_BUILD_DIR:-build-fuzz}")
# Wall-clock limit of one input; a long run on a loaded machine may need more.
timeout=${FUZZ_TIMEOUT:-10}
jobs=${FUZZ_JOBS:-$(nproc)}
targets=(open_document merge_document settings_file master_catalog quantity_table)
declare -A dictionary=([open_document]=route_document [merge_document]=route_document
  [settings_file]=settings_file [master_catalog]=data_file [quantity_table]=data_file)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DSAYANAMI_FUZZ=ON \
  -DSAYANAMI_BUILD_UI=OFF -DSAYANAMI_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz_targets

# The folders the targets run their readers in.
export TMPDIR="$build/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

options=(-timeout="$timeout" -rss_limit_mb=2048 -malloc_limit_mb=2048)
failed=()
for t in "${targets[@]}"; do
  seeds=(tests/fuzz/corpus/"$t")
  [ -d tests/fixtures/fuzz/"$t" ] && seeds+=(tests/fixtures/fuzz/"$t")
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  echo "== $t: replaying the seeds and regression inputs"
  mapfile -t inputs < <(find "${seeds[@]}" -type f | sort)
  if ! "$build/fuzz/fuzz_$t" "${options[@]}" -artifact_prefix="$build/findings/$t/" "${inputs[@]}" \
    >"$build/$t.replay.log" 2>&1; then
    tail -n 40 "$build/$t.replay.log"
    failed+=("$t (replay)")
  fi
done

# The targets fuzz side by side, sharing the cores: a target runs as one
# process, or forks workers when there are more cores than targets.
per_target=$((jobs / ${#targets[@]}))
parallel=()
((per_target > 1)) && parallel=(-fork="$per_target")
echo "== fuzzing every target for $seconds s"
declare -A running=()
for t in "${targets[@]}"; do
  seeds=(tests/fuzz/corpus/"$t")
  [ -d tests/fixtures/fuzz/"$t" ] && seeds+=(tests/fixtures/fuzz/"$t")
  "$build/fuzz/fuzz_$t" "${options[@]}" "${parallel[@]}" -max_total_time="$seconds" \
    -dict=tests/fuzz/"${dictionary[$t]}".dict -artifact_prefix="$build/findings/$t/" \
    -print_final_stats=1 "$build/corpus/$t" "${seeds[@]}" >"$build/$t.fuzz.log" 2>&1 &
  running[$t]=$!
done
for t in "${targets[@]}"; do
  if wait "${running[$t]}"; then
    echo "$t: $(grep -E '^#[0-9]+' "$build/$t.fuzz.log" | tail -n 1)"
  else
    echo "== $t: finding"
    tail -n 60 "$build/$t.fuzz.log"
    failed+=("$t")
  fi
done
rm -rf "$TMPDIR"

if ((${#failed[@]})); then
  echo "fuzzing found problems in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
