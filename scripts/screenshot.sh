#!/usr/bin/env bash
# Takes a picture of the program's window for the documentation: builds the
# program if needed, runs a fresh copy of it with the simulated unit in a
# virtual X display, optionally presses keys, and writes the window's
# picture to docs/images/NAME.png.
#
#   scripts/screenshot.sh [--out NAME] [--keys "KEY ..."] [--xdotool "COMMANDS"]
#                         [--wait SECONDS] [--window TITLE] [--size WxH]
#                         [--subject "NAME,SEX,BIRTH,HEIGHT,WEIGHT"]
#
#   --out NAME         picture name without extension (default main-window)
#   --keys "KEY ..."   xdotool key names pressed in turn in the main window,
#                      e.g. --keys "alt+m Return Return" for a split test
#   --xdotool "..."    further xdotool commands after the keys, e.g.
#                      "type 40 key Return sleep 6"
#   --wait SECONDS     pause before the picture (default 1)
#   --window TITLE     crop to the window with this exact title instead of
#                      the main window (e.g. a dialog)
#   --size WxH         size of the virtual screen (default 1280x900)
#   --subject "..."    a subject in the register, selected at the start: name,
#                      sex (0 female, 1 male), birth date yyyy-mm-dd, height in
#                      cm and weight in kg, e.g. "Kral Peter,1,2004-05-10,182,75";
#                      given again, a further subject (the first is selected)
#
# KELVO_DAVOD_UNIT chooses another unit (default simulator).
set -euo pipefail
cd "$(dirname "$0")/.."

main_title='Tarvenic - Kelvo_Davod'
# Once an athlete is chosen, the main window's title begins with their name.
main_pattern="${main_title}\$"
out=main-window
keys=""
actions=""
wait_seconds=1
crop_title=$main_title
size=1280x900
subjects=()

while [ $# -gt 0 ]; do
    case $1 in
        --out) out=$2; shift 2 ;;
        --keys) keys=$2; shift 2 ;;
        --xdotool) actions=$2; shift 2 ;;
        --wait) wait_seconds=$2; shift 2 ;;
        --window) crop_title=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --subject) subjects+=("$2"); shift 2 ;;
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        *) echo "screenshot.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
done

# Inside the virtual display: run, act, shoot, end.
if [ "${KD_SCREENSHOT_IN_DISPLAY:-}" = 1 ]; then
    # A command line of the subject's folder and the name Save proposes
    # selects the subject.
    "$KD_SCREENSHOT_PROGRAM" ${KD_SCREENSHOT_SUBJECT:+"$KD_SCREENSHOT_SUBJECT" results} &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    main=$(timeout 30 xdotool search --sync --name "$main_pattern" | head -n1 || true)
    if [ -z "$main" ]; then
        echo "screenshot.sh: the main window did not appear" >&2
        exit 1
    fi
    xdotool windowfocus --sync "$main"
    for key in $keys; do
        xdotool key --clearmodifiers "$key"
        sleep 0.3
    done
    if [ -n "$actions" ]; then
        # The commands are split into words on purpose.
        # shellcheck disable=SC2086
        xdotool $actions
    fi
    sleep "$wait_seconds"
    crop_pattern="^${crop_title}\$"
    if [ "$crop_title" = "$main_title" ]; then
        crop_pattern=$main_pattern
    fi
    target=$(xdotool search --onlyvisible --name "$crop_pattern" | tail -n1 || true)
    if [ -z "$target" ]; then
        echo "screenshot.sh: no window titled \"$crop_title\" to take" >&2
        exit 1
    fi
    eval "$(xdotool getwindowgeometry --shell "$target")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$KD_SCREENSHOT_FILE"
    exit 0
fi

scripts/install-deps.sh
program=build/default/src/app/kelvo-davod
cmake --preset default >/dev/null
cmake --build --preset default --target kelvo-davod

# A fresh copy, so that the picture shows a first start and the build's own
# configuration and data stay as they are. The subject register lives beside
# the program folder, so both go in the scratch folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/App"
cp "$program" "$work/App/"
mkdir -p docs/images
file=docs/images/$out.png

subject_folder=""
for subject in "${subjects[@]}"; do
    IFS=, read -r s_name s_sex s_birth s_height s_weight <<<"$subject"
    folder=${s_name// /_}
    [ -n "$subject_folder" ] || subject_folder=$folder
    mkdir -p "$work/DATA/$folder"
    printf 'Kelvo_Davod subject 1\nname=%s\nsex=%s\nbirthDate=%s\nheight=%s\nweight=%s\ncomment1=\ncomment2=\ncomment3=\n' \
        "$s_name" "$s_sex" "$s_birth" "$s_height" "$s_weight" >"$work/DATA/$folder/subject.kdsubject"
done

KD_SCREENSHOT_IN_DISPLAY=1 KD_SCREENSHOT_PROGRAM="$work/App/kelvo-davod" KD_SCREENSHOT_FILE="$work/shot.png" \
    KD_SCREENSHOT_SUBJECT="$subject_folder" KELVO_DAVOD_UNIT="${KELVO_DAVOD_UNIT:-simulator}" \
    xvfb-run -a -s "-screen 0 ${size}x24" env -u QT_QPA_PLATFORM "$0" --keys "$keys" \
    --xdotool "$actions" --wait "$wait_seconds" --window "$crop_title" --size "$size"
cp "$work/shot.png" "$file"
echo "$file"
