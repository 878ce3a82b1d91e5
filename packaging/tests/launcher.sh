#!/bin/sh
# Checks the dockvolt launcher against a small fake install: a stand-in game
# that writes down where it was started, with which arguments and window
# settings, and what it finds behind media/ and levels/.
#
#   sh packaging/tests/launcher.sh <configured launcher> <version> <scratch folder>
set -u

launcher=$1
version=$2
scratch=$3
failures=0

fail() {
    printf 'FAIL %s: %s\n' "$case_name" "$*"
    failures=$((failures + 1))
}

# The layout the launcher was configured with, relative to its own folder.
data_rel=$(sed -n 's/^data_from_launcher="\(.*\)"$/\1/p' "$launcher")
game_rel=$(sed -n 's/^game_from_launcher="\(.*\)"$/\1/p' "$launcher")
[ -n "$data_rel" ] && [ -n "$game_rel" ] || {
    echo "FAIL: cannot read the layout from $launcher"
    exit 1
}

# make_install <folder> <marker>: a fake install whose media and levels hold
# a file "which" with the marker.
make_install() {
    mkdir -p "$1/bin" "$1/bin/$(dirname "$game_rel")" "$1/bin/$data_rel/media" "$1/bin/$data_rel/levels"
    cp "$launcher" "$1/bin/dockvolt"
    chmod +x "$1/bin/dockvolt"
    echo "$2" >"$1/bin/$data_rel/media/which"
    echo "$2" >"$1/bin/$data_rel/levels/which"
    cat >"$1/bin/$game_rel" <<'EOF'
#!/bin/sh
{
    echo "cwd=$(pwd -P)"
    echo "args=$#"
    echo "scaling=${SDL12COMPAT_WINDOW_SCALING:-}"
    echo "method=${SDL12COMPAT_SCALE_METHOD:-}"
    echo "media=$(cat media/which 2>/dev/null)"
    echo "levels=$(cat levels/which 2>/dev/null)"
} >"$REPORT"
EOF
    chmod +x "$1/bin/$game_rel"
}

# start <case> <expected status> <command...>: runs the command from the
# scratch folder's "elsewhere" with a clean environment plus what the case
# sets, keeping its output, error output and the game's report.
start() {
    case_name=$1
    expected=$2
    shift 2
    rm -f "$scratch/report" "$scratch/out" "$scratch/err"
    (cd "$scratch/elsewhere" && env -i PATH="$PATH" REPORT="$scratch/report" "$@") \
        >"$scratch/out" 2>"$scratch/err"
    status=$?
    [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected; error output: $(cat "$scratch/err")"
}

# reported <key> <expected value>: one line of the stand-in game's report.
reported() {
    if [ ! -f "$scratch/report" ]; then
        fail "the game did not run"
        return
    fi
    value=$(sed -n "s/^$1=//p" "$scratch/report")
    [ "$value" = "$2" ] || fail "$1 is '$value', expected '$2'"
}

not_started() {
    [ ! -e "$scratch/report" ] || fail "the game ran"
}

links_to() { # link target
    [ -L "$1" ] || fail "$1 is not a link"
    [ "$(readlink "$1")" = "$2" ] || fail "$1 points to '$(readlink "$1")', expected '$2'"
}

mentions() { # file text
    grep -q -- "$2" "$1" || fail "'$2' not in: $(cat "$1")"
}

rm -rf "$scratch"
mkdir -p "$scratch/elsewhere"
scratch=$(cd "$scratch" && pwd -P)
install=$scratch/install
make_install "$install" first
data=$(cd "$install/bin/$data_rel" && pwd -P)

# A new player without XDG_DATA_HOME: the folder under ~/.local/share, links
# to the installed data, the crisp 3x window, no arguments for the game.
home=$scratch/home-a
start "new player" 0 HOME="$home" "$install/bin/dockvolt"
folder=$home/.local/share/dockvolt
reported cwd "$folder"
reported args 0
reported scaling 3
reported method nearest
reported media first
reported levels first
links_to "$folder/media" "$data/media"
links_to "$folder/levels" "$data/levels"

# The same player again: the links stay, the table beside them is untouched.
echo "500=ADA" >"$folder/highscores.dkv"
start "second start" 0 HOME="$home" "$install/bin/dockvolt"
reported cwd "$folder"
[ "$(cat "$folder/highscores.dkv")" = "500=ADA" ] || fail "the highscore table changed"

# XDG_DATA_HOME counts when absolute and is ignored when relative.
start "XDG_DATA_HOME set" 0 HOME="$scratch/home-b" XDG_DATA_HOME="$scratch/xdg" "$install/bin/dockvolt"
reported cwd "$scratch/xdg/dockvolt"
[ ! -e "$scratch/home-b/.local" ] || fail "made a folder under HOME although XDG_DATA_HOME is set"
start "XDG_DATA_HOME relative" 0 HOME="$scratch/home-c" XDG_DATA_HOME="relative/data" "$install/bin/dockvolt"
reported cwd "$scratch/home-c/.local/share/dockvolt"
[ ! -e "$scratch/elsewhere/relative" ] || fail "followed a relative XDG_DATA_HOME"

# The player's own window settings win.
start "player's window" 0 HOME="$home" SDL12COMPAT_WINDOW_SCALING=2 SDL12COMPAT_SCALE_METHOD=linear \
    "$install/bin/dockvolt"
reported scaling 2
reported method linear

# Started through a chain of links, as from a folder on PATH.
mkdir -p "$scratch/path/deeper"
ln -s "$install/bin/dockvolt" "$scratch/path/deeper/dockvolt"
ln -s deeper/dockvolt "$scratch/path/dockvolt"
start "through links" 0 HOME="$home" "$scratch/path/dockvolt"
reported media first

# The install moved: the player's links are mended to the new place.
mv "$install" "$scratch/moved"
echo moved >"$scratch/moved/bin/$data_rel/media/which"
start "moved install" 0 HOME="$home" "$scratch/moved/bin/dockvolt"
moved_data=$(cd "$scratch/moved/bin/$data_rel" && pwd -P)
reported media moved
links_to "$folder/media" "$moved_data/media"
links_to "$folder/levels" "$moved_data/levels"
mv "$scratch/moved" "$install"
echo first >"$install/bin/$data_rel/media/which"

# A real levels folder of the player's own is kept and used.
home=$scratch/home-d
mkdir -p "$home/.local/share/dockvolt/levels"
echo own >"$home/.local/share/dockvolt/levels/which"
start "own levels" 0 HOME="$home" "$install/bin/dockvolt"
reported levels own
[ ! -e "$home/.local/share/dockvolt/levels/levels" ] || fail "put a link into the player's own levels folder"
reported media first

# Something in the player's folder that is not a folder stands where media
# or levels should be: the game would run without them, so it is not
# started, and the player is told what is there. Nothing is removed.
for found in "media:file:a file" "levels:pipe:a named pipe"; do
    part=${found%%:*}
    kind=${found#*:}
    kind=${kind%%:*}
    said=${found##*:}
    home=$scratch/home-f-$part
    mkdir -p "$home/.local/share/dockvolt"
    case $kind in
    file) echo "mine" >"$home/.local/share/dockvolt/$part" ;;
    pipe) mkfifo "$home/.local/share/dockvolt/$part" ;;
    esac
    start "$said named $part" 1 HOME="$home" "$install/bin/dockvolt"
    not_started
    mentions "$scratch/err" "$home/.local/share/dockvolt/$part is $said, not a folder"
    [ ! -L "$home/.local/share/dockvolt/$part" ] || fail "replaced the player's $part by a link"
    case $kind in
    file) [ "$(cat "$home/.local/share/dockvolt/$part")" = "mine" ] || fail "the player's file changed" ;;
    pipe) [ -p "$home/.local/share/dockvolt/$part" ] || fail "the player's pipe is gone" ;;
    esac
done

# The launcher answers these itself; the game is not started.
start "--version" 0 HOME="$home" "$install/bin/dockvolt" --version
not_started
[ "$(cat "$scratch/out")" = "dockvolt $version" ] || fail "printed '$(cat "$scratch/out")'"
start "--help" 0 HOME="$home" "$install/bin/dockvolt" --help
not_started
mentions "$scratch/out" "Usage: dockvolt"
start "unknown argument" 2 HOME="$home" "$install/bin/dockvolt" --level 3
not_started
mentions "$scratch/err" "unknown argument '--level'"

# Nowhere to keep the table.
start "no HOME" 1 "$install/bin/dockvolt"
not_started
mentions "$scratch/err" "HOME"

# A broken install says what is missing and fails.
for part in "$game_rel" "$data_rel/media" "$data_rel/levels" "$data_rel"; do
    broken=$scratch/broken
    rm -rf "$broken"
    make_install "$broken" broken
    rm -rf "${broken:?}/bin/$part"
    start "missing $part" 1 HOME="$scratch/home-e" "$broken/bin/dockvolt"
    not_started
    mentions "$scratch/err" "missing"
    mentions "$scratch/err" "$(basename "$part")"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures launcher checks failed"
    exit 1
fi
echo "launcher: all checks passed"
