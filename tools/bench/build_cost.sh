#!/usr/bin/env bash
# What the README's test command costs from a fresh clone: clones HEAD into a temporary
# folder and runs `bash tools/test.sh` there with no compiler cache, then prints the wall
# time, the processor time (user + system, the build's and the tests' children counted),
# the ten costliest build steps and the time per kind of step.
#
#   tools/bench/build_cost.sh [--cores N] [--keep]
#
# --cores N pins the whole run to N processors (taskset), as on a small CI machine;
# --keep leaves the clone (and its build folder) in place and prints where it is.
# tools/bench/build_steps.py <build folder> prints the steps of any build folder alone.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cores=""
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "usage: $0 [--cores N] [--keep]" >&2; exit 2 ;;
  esac
done

work="$(mktemp -d)"
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
clone="$work/kelvaro"
git clone -q --no-hardlinks "$here" "$clone"
git -C "$clone" checkout -q "$(git -C "$here" rev-parse HEAD)"
# The fonts come from the npm registry at set-up; those already fetched are reused so
# that the registry's speed does not count. Packages are taken as installed.
if [ -d "$here/assets/fonts" ]; then
  cp -a "$here/assets/fonts" "$clone/assets/fonts"
fi

pin=()
if [ -n "$cores" ]; then
  last=$((cores - 1))
  pin=(taskset -c "0-$last")
fi

echo "commit $(git -C "$clone" rev-parse --short HEAD), $( [ -n "$cores" ] && echo "$cores cores" || echo "$(nproc) cores"), no compiler cache"
log="$work/test.log"
status=0
CCACHE_DISABLE=1 /usr/bin/time -f '%e %U %S' -o "$work/time" \
  "${pin[@]}" bash "$clone/tools/test.sh" >"$log" 2>&1 || status=$?
read -r wall user sys <"$work/time" || true
if [ "$status" != 0 ]; then
  echo "the test command failed ($status); the end of its output:"
  tail -n 40 "$log"
fi

minsec() { awk -v s="$1" 'BEGIN { printf "%d min %02d s", s / 60, s % 60 }'; }
echo "wall time:       $(minsec "$wall")"
echo "processor time:  $(minsec "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" ) (user $(minsec "$user"), system $(minsec "$sys"))"

tests_line="$(grep -E '^Total Test time' "$log" || true)"
suite="$(printf '%s\n' "$tests_line" | sed -n 's/.*= *\([0-9.]*\) sec.*/\1/p')"
echo "suite:           ${suite:-?} s of wall time ($(grep -E 'tests passed' "$log" || echo 'no summary'))"

python3 "$here/tools/bench/build_steps.py" "$clone/build"
echo "slowest test entries:"
grep -E '^ *[0-9]+/[0-9]+ Test' "$log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' | sort -rn | head -n 5 | awk '{ printf "  %6.1f s  %s\n", $1, $2 }'
[ "$keep" = 1 ] && echo "kept: $clone"
exit "$status"
