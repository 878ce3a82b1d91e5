#!/usr/bin/env bash
# Checks every level file with the level checker and has the playtest bot
# play each one with three seeds: every level must be cleared, the first
# three without losing a life, no loaded truck may turn back, and with seed 1
# every frame drawn must equal a full redraw. Then the player models measure
# every level's reaction budget and the campaign's curve must keep its rules
# (devtools/CurveRules.h). A deliberately broken level (a gate colour no
# route reaches) must fail both, so a tool that passes everything is caught.
set -euo pipefail

# The tools of the test build, which ./dockvolt.sh test has made already;
# run alone, this step makes that build (the same options) itself.
BUILD=${DOCKVOLT_BUILD:-build}
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOCKVOLT_WERROR=ON
cmake --build "$BUILD" -j 2 --target levelcheck playtest

shopt -s nullglob
levels=(levels/*.lvl)
if [ ${#levels[@]} -eq 0 ]; then
    echo "no level files in levels/"
    exit 1
fi

"$BUILD/levelcheck" "${levels[@]}"
# In campaign order, as the curve's rules read them.
mapfile -t levels < <(printf '%s\n' "${levels[@]}" | sort -V)
"$BUILD/playtest" --seeds 1,2,3 --flawless-up-to 3 --no-turning-back "${levels[@]}"
"$BUILD/playtest" --budget --seeds 1,2,3 --curve-rules "${levels[@]}"
# The whole campaign once more with a frame after every step: each frame,
# drawn only where it changed, must equal a full redraw.
"$BUILD/playtest" --seeds 1 --check-frames "${levels[@]}"

broken=tests/data/levelcheck/gate_unreachable.lvl
if "$BUILD/levelcheck" "$broken" >/dev/null; then
    echo "levelcheck passed the broken level $broken"
    exit 1
fi
if "$BUILD/playtest" "$broken" >/dev/null; then
    echo "playtest cleared the broken level $broken"
    exit 1
fi
echo "levels: all checked and cleared; the broken level fails as it should"
