#!/usr/bin/env bash
# Random edit sessions for as long as asked, on every core: the generator of
# the test random_edits (tests/tools/random_edits) with random first seeds,
# one worker a core. Each failing session is made as small as it goes and
# printed as a route_driver command line that repeats it; at the end the
# failures are counted by cause, each with its shortest session.
#
#   scripts/random_edits.sh [SECONDS] [BUILD-FOLDER]
#
# SECONDS defaults to 60; the build folder to build (or BUILD_DIR), which
# may be the sanitizer build (build-sanitize). JOBS sets the number of
# workers (default: one a core). The sessions check the views too (VIEWS=0
# leaves them out), and the calculations from every station row
# (random_edits --calc-checks; CALC_CHECKS=0 leaves them out), with the
# slope they close laid over every kind of row (--slope-rows; SLOPE_ROWS=0
# leaves it out). Half of the
# sessions end with a conversion whose station dimensions are checked
# against their flags and run labels against their spans (STATION_DIMS sets
# the share in percent, 0 none; LABEL_SUMS=1 also checks that a stretch's
# run labels add up to its plan length). A fifth of the sessions type a route from
# item codes drawn from every bundled catalogue and check its stations
# against the rows' plan distances (CATALOGUE_ROUTES sets the share in
# percent, 0 none). The workers' reports stay in a folder under
# TMPDIR (default /tmp), named at the end.
# Exit status 1 when a session failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-${BUILD_DIR:-build}}
jobs=${JOBS:-$(nproc)}
checks=()
if [[ ${VIEWS:-1} != 0 ]]; then
  checks=(--check-views)
fi
if [[ ${CALC_CHECKS:-1} != 0 ]]; then
  checks+=(--calc-checks)
  if [[ ${SLOPE_ROWS:-1} != 0 ]]; then
    checks+=(--slope-rows)
  fi
fi
if [[ ${STATION_DIMS:-50} != 0 ]]; then
  checks+=(--station-dims "${STATION_DIMS:-50}")
  if [[ ${LABEL_SUMS:-0} != 0 ]]; then
    checks+=(--label-sums)
  fi
fi
checks+=(--catalogue-routes "${CATALOGUE_ROUTES:-20}")

cmake --build "$build" --target random_edits
out=$(mktemp -d "${TMPDIR:-/tmp}/random_edits.XXXXXX")
# Shrinking a failure found near the end may run a fifth over the time.
shrink=$((seconds + seconds / 5 + 10))
pids=()
for ((w = 1; w <= jobs; w++)); do
  seed=$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')
  "$build/tests/random_edits" --data data --samples data/samples --work "$out/work$w" \
    --driver "$build/tests/route_driver" --seconds "$seconds" --first-seed "$seed" \
    --shrink-seconds "$shrink" "${checks[@]}" >"$out/worker$w.txt" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=$?
done

python3 - "$out" "$jobs" "${CALC_CHECKS:-1}" <<'EOF'
import glob, re, sys

out, jobs, calc_checks = sys.argv[1], sys.argv[2], sys.argv[3] != "0"
sessions = failed = divisions = pairs = refusals = typed = typed_used = slopes = 0
conversions = station_dims = run_labels = label_typings = 0
existing = [0, 0, 0, 0]
material_builds = quantity_builds = reopened = 0
refused_first = 0
catalogue_routes = catalogue_skipped = stretches = stretches_refused = stretches_unmeasured = 0
item_codes = 0
codes_drawn = set()
largest = largest_pair = 0.0
causes = {}
for name in sorted(glob.glob(out + "/worker*.txt")):
    report = []
    for line in open(name, encoding="utf-8", errors="replace"):
        m = re.match(r"random_edits: (\d+) 材料集計 and (\d+) quantity-export builds .*; "
                     r"(\d+) sessions reopened", line)
        if m:
            material_builds += int(m.group(1))
            quantity_builds += int(m.group(2))
            reopened += int(m.group(3))
            continue
        m = re.match(r"random_edits: converted routes with existing pipes: (\d+) between two rows "
                     r"with a length, (\d+) without, (\d+) ending a stretch with a length, "
                     r"(\d+) without", line)
        if m:
            existing = [e + int(n) for e, n in zip(existing, m.groups())]
            continue
        m = re.match(r"random_edits: (\d+) sessions converted, (\d+) station dimensions", line)
        if m:
            conversions += int(m.group(1))
            station_dims += int(m.group(2))
            m = re.search(r", (\d+) run labels with their spans \((\d+) drawings", line)
            if m:
                run_labels += int(m.group(1))
                label_typings += int(m.group(2))
            continue
        m = re.match(r"random_edits: (\d+) catalogue routes \((\d+) skipped.*?\), (\d+) stretches "
                     r"\((\d+) refused for a joint, (\d+) with a row .*?\), \d+ of (\d+) item codes",
                     line)
        if m:
            catalogue_routes += int(m.group(1))
            catalogue_skipped += int(m.group(2))
            stretches += int(m.group(3))
            stretches_refused += int(m.group(4))
            stretches_unmeasured += int(m.group(5))
            item_codes = int(m.group(6))
            continue
        if line.startswith("random_edits: item codes drawn:"):
            codes_drawn.update(c for c in line.rstrip("\n").split("\t")[1:] if c)
            continue
        m = re.match(r"random_edits: (\d+) calculations refused right before", line)
        if m:
            refused_first += int(m.group(1))
            continue
        m = re.match(r"random_edits: (\d+) sessions", line)
        if m:
            sessions += int(m.group(1))
            continue
        m = re.match(r"random_edits: (\d+) IP間計算 divided, end stations kept to (\S+) mm "
                     r"\((\d+) with a slope or offset pair, to (\S+) mm\); (\d+) calculations", line)
        if m:
            divisions += int(m.group(1))
            largest = max(largest, float(m.group(2)))
            pairs += int(m.group(3))
            largest_pair = max(largest_pair, float(m.group(4)))
            refusals += int(m.group(5))
            m = re.search(r"; (\d+) stations typed \((\d+) on rows the walk uses\)", line)
            if m:
                typed += int(m.group(1))
                typed_used += int(m.group(2))
            m = re.search(r"; (\d+) slopes no row closes typed", line)
            if m:
                slopes += int(m.group(1))
            continue
        if re.match(r"(seed|plan) ", line):
            report = []
        report.append(line)
        if line.startswith("  cause: "):
            failed += 1
            cause = line[len("  cause: "):].rstrip("\n")
            count, shortest = causes.get(cause, (0, None))
            text = "".join(report)
            if shortest is None or len(text) < len(shortest):
                shortest = text
            causes[cause] = (count + 1, shortest)
            report = []
if calc_checks:
    print(f"random_edits.sh: {divisions} IP間計算 divided, end stations kept to {largest:g} mm "
          f"({pairs} with a slope or offset pair, to {largest_pair:g} mm); "
          f"{refusals} calculations did not run; {typed} stations typed ({typed_used} on rows "
          f"the walk uses); {slopes} slopes no row closes typed")
if calc_checks:
    print(f"random_edits.sh: {refused_first} calculations refused right before a typed station "
          f"or an IP間計算")
if conversions:
    print(f"random_edits.sh: {conversions} sessions converted, {station_dims} station dimensions "
          f"compared with their flags, {run_labels} run labels with their spans "
          f"({label_typings} drawings after a station typed further)")
    print(f"random_edits.sh: converted routes with existing pipes: {existing[0]} between two "
          f"rows with a length, {existing[1]} without, {existing[2]} ending a stretch with a "
          f"length, {existing[3]} without")
if catalogue_routes:
    print(f"random_edits.sh: {catalogue_routes} catalogue routes ({catalogue_skipped} skipped, a "
          f"joint refused in every stretch), {stretches} stretches ({stretches_refused} refused "
          f"for a joint, {stretches_unmeasured} with a row no route of its own measures), "
          f"{len(codes_drawn)} of {item_codes} item codes drawn")
print(f"random_edits.sh: {material_builds} 材料集計 and {quantity_builds} quantity-export builds "
      f"on the routes the edits left; {reopened} sessions reopened what Esc left over commits "
      f"it did not record")
print(f"random_edits.sh: {jobs} workers, {sessions} sessions, {failed} failed"
      + (f", {len(causes)} causes (most first):" if causes else ""))
# The failures by their check and what differs (a view check: the view).
checks = {}
for cause, (count, _) in causes.items():
    check = " | ".join(cause.split(" | ")[:2])
    checks[check] = checks.get(check, 0) + count
for check, count in sorted(checks.items(), key=lambda c: -c[1]):
    print(f"  {count} x {check}")
for cause, (count, shortest) in sorted(causes.items(), key=lambda c: -c[1][0]):
    print(f"\n{count} x {cause}")
    print(shortest, end="")
print(f"\nreports: {out}")
EOF
exit "$status"
