#!/bin/sh
# The frame budget's table: the five fixed views on both renderer tiers,
# each in a run of its own, with ms per frame (min/median/max), our own CPU
# per frame, draws and triangles, and the split by pass; then the start's
# steps of the first run. Pictures and logs go to OUT.
#   bench/frame_views.sh [PROGRAM] [OUT] [FRAMES]
# PROGRAM defaults to build/release/nowruz, OUT to bench_views, FRAMES
# (timed frames a view) to 10. With TABLE_ONLY=1 the logs already in OUT
# are tabled again without running anything; TIERS="desktop" runs one tier.
set -u
prog=${1:-build/release/nowruz}
out=${2:-bench_views}
frames=${3:-10}
mkdir -p "$out"
views="first:-330,8,-60,-62,-30,1250
apadana:-130.6,20,-57.3,-62,-30,200
stairway:-202,14,-184.8,-80,-15,60
camp:-286,5,-185,-62,-30,150,60,17.35
now:-330,8,-60,-62,-30,1250"
status=0
for tier in ${TIERS:-desktop mobile}; do
  [ "${TABLE_ONLY:-0}" = 1 ] && break
  while IFS=: read -r name line; do
    extra=""
    [ "$name" = now ] && extra="--now"
    # The view line's frame count (60 unless given) comes before the
    # picture; the camp names its own, and its hour.
    case "$line" in
      *,*,*,*,*,*,*,*) base=$(echo "$line" | cut -d, -f1-6); rest=$(echo "$line" | cut -d, -f7-) ;;
      *) base=$line; rest=60 ;;
    esac
    png="$out/$name.$tier.png"
    log="$out/$name.$tier.log"
    "$prog" --headless --size=1280x720 --renderer="$tier" --startlog --frametime="$frames" $extra \
      "--ov=$base,$png,$rest" >"$log" 2>&1 || { echo "$name $tier: the run failed (see $log)" >&2; status=1; }
  done <<END
$views
END
done
printf '| view | tier | ms/frame min/med/max | own CPU ms | draws | k tris | by pass: ms/draws/k tris |\n'
printf '|---|---|---|---|---|---|---|\n'
for tier in ${TIERS:-desktop mobile}; do
  for name in first apadana stairway camp now; do
    log="$out/$name.$tier.log"
    [ -f "$log" ] || continue
    t=$(grep '^FRAMETIME' "$log" | head -1)
    p=$(grep '^FRAMEPASS' "$log" | head -1 | cut -d' ' -f3- | sed 's/[a-z0-9]*=0\.0\/0\/0k *//g')
    ms=$(echo "$t" | sed -n 's/.* ms=\([^ ]*\).*/\1/p')
    cpu=$(echo "$t" | sed -n 's/.* cpu=\([^ ]*\).*/\1/p')
    dr=$(echo "$t" | sed -n 's/.* draws=\([^ ]*\).*/\1/p')
    tr=$(echo "$t" | sed -n 's/.* tris=\([^ ]*\)k.*/\1/p')
    printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$name" "$tier" "$ms" "$cpu" "$dr" "$tr" "$p"
  done
done
echo
grep '^START' "$out/first.desktop.log" 2>/dev/null
exit $status
