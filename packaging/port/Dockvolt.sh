#!/bin/bash
# Dockvolt on a handheld: the launch script of the port, for front-ends that
# take ports in the PortMaster layout. Everything the front-end provides is
# optional, so the script also runs by hand from a shell on the device.

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}

# The front-end's control folder: its control.txt finds the device and the
# controls and provides the button-to-key mapper ($GPTOKEYB) and pm_finish.
for controlfolder in /opt/system/Tools/PortMaster /opt/tools/PortMaster \
    "$XDG_DATA_HOME/PortMaster" /roms/ports/PortMaster; do
    [ -f "$controlfolder/control.txt" ] && break
done
if [ -f "$controlfolder/control.txt" ]; then
    # shellcheck disable=SC1091
    source "$controlfolder/control.txt"
    [ -f "$controlfolder/device_info.txt" ] && source "$controlfolder/device_info.txt"
fi
command -v get_controls >/dev/null 2>&1 && get_controls

GAMEDIR="$(cd "$(dirname "$0")" && pwd)/dockvolt"
if [ -z "${DEVICE_ARCH:-}" ]; then
    case $(uname -m) in
    aarch64 | arm64) DEVICE_ARCH=aarch64 ;;
    *) DEVICE_ARCH=armhf ;;
    esac
fi

cd "$GAMEDIR" || exit 1
exec >"$GAMEDIR/log.txt" 2>&1
echo "Dockvolt: $DEVICE_ARCH on ${CFW_NAME:-an unknown firmware}, screen ${DISPLAY_WIDTH:-?}x${DISPLAY_HEIGHT:-?}"

# The player's files stay inside the port, in conf/. The game keeps its
# highscore table and the highest level reached in its working folder,
# beside media/ and levels/: they are brought in for the run and put back
# afterwards, which works on the FAT and exFAT cards that take no symbolic
# links.
mkdir -p "$GAMEDIR/conf"
export XDG_DATA_HOME="$GAMEDIR/conf"
export XDG_CONFIG_HOME="$GAMEDIR/conf"
[ -f conf/highscores.dkv ] && cp conf/highscores.dkv highscores.dkv
[ -f conf/progress.dkv ] && cp conf/progress.dkv progress.dkv

# SDL 1.2 (sdl12-compat), SDL_image and SDL_mixer come with the port;
# sdl12-compat loads the firmware's own SDL2, which knows the device's
# display and sound.
export LD_LIBRARY_PATH="$GAMEDIR/libs.${DEVICE_ARCH}${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

# Pads as game controllers, with the front-end's mapping of this device's
# buttons; the game reads them itself.
[ -n "${sdl_controllerconfig:-}" ] && export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
export SDL12COMPAT_USE_GAME_CONTROLLERS=1

# The 320x240 picture with crisp pixels over the whole screen: on the
# handhelds' own display every window is full screen; where there is a
# window system, the window is the largest whole multiple that fits.
export SDL12COMPAT_SCALE_METHOD=nearest
if [ -n "${DISPLAY_WIDTH:-}" ] && [ -n "${DISPLAY_HEIGHT:-}" ]; then
    scale=$((DISPLAY_WIDTH / 320))
    [ $((DISPLAY_HEIGHT / 240)) -lt "$scale" ] && scale=$((DISPLAY_HEIGHT / 240))
    [ "$scale" -ge 1 ] && export SDL12COMPAT_WINDOW_SCALING=$scale
fi

# The front-end's mapper turns the buttons into the game's keys as well, for
# firmwares where SDL sees no pad; a button and its key count once.
if [ -n "${GPTOKEYB:-}" ]; then
    $GPTOKEYB "dockvolt.${DEVICE_ARCH}" -c "$GAMEDIR/dockvolt.gptk" &
    mapper=$!
fi

"./dockvolt.${DEVICE_ARCH}"
status=$?

[ -f highscores.dkv ] && mv -f highscores.dkv conf/highscores.dkv
[ -f progress.dkv ] && mv -f progress.dkv conf/progress.dkv
[ -n "${mapper:-}" ] && kill "$mapper" 2>/dev/null
command -v pm_finish >/dev/null 2>&1 && pm_finish
exit $status
