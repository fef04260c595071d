#!/usr/bin/env bash
# Checks that the source tree keeps its floors. Each folder of src/ builds on
# the folders named after it below, and on whatever those build on in turn;
# folders that neither builds on, such as history and protocol, stand side by
# side and never include each other:
#
#   base
#   datafiles  base
#   profile
#   register   datafiles
#   link       datafiles
#   reports    datafiles profile
#   history    register reports
#   protocol   datafiles
#   measure    link protocol reports
#   session    history
#   app        measure session
#
# A file may include from its own folder and from the folders its folder
# builds on, never from one above or beside it. Each folder's widgets/
# subfolder holds the only files that may use Qt: a core file includes
# neither a Qt header nor a widget header. Every breach is named with its
# file and line; the exit status is 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A builds_on=(
    [base]=""
    [datafiles]="base"
    [profile]=""
    [register]="datafiles"
    [link]="datafiles"
    [reports]="datafiles profile"
    [history]="register reports"
    [protocol]="datafiles"
    [measure]="link protocol reports"
    [session]="history"
    [app]="measure session"
)

# Every folder a folder may include: the closure of what it builds on.
declare -A reaches
closure() {
    local folder=$1 seen=" " queue next
    queue=${builds_on[$folder]}
    while [ -n "${queue// /}" ]; do
        read -r next queue <<<"$queue"
        case "$seen" in *" $next "*) continue ;; esac
        if [ "$next" = "$folder" ]; then
            echo "check-layers: $folder builds on itself through a circle" >&2
            exit 1
        fi
        seen+="$next "
        queue+=" ${builds_on[$next]}"
    done
    echo "$seen"
}
for folder in "${!builds_on[@]}"; do
    reaches[$folder]=$(closure "$folder")
done

breaches=0
breach() {
    echo "$1: $2"
    breaches=$((breaches + 1))
}

while IFS= read -r file; do
    relative=${file#src/}
    folder=${relative%%/*}
    if [ -z "${builds_on[$folder]+set}" ]; then
        breach "$file" "is in no floor; add its folder to scripts/check-layers.sh"
        continue
    fi
    in_widgets=0
    [[ $relative == */widgets/* ]] && in_widgets=1

    line_number=0
    while IFS= read -r line; do
        line_number=$((line_number + 1))
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+) ]] || continue
        quote=${BASH_REMATCH[1]}
        target=${BASH_REMATCH[2]}
        where="$file:$line_number"
        if [ "$quote" = "<" ]; then
            if [ "$in_widgets" -eq 0 ] && [[ $target == Q* ]]; then
                breach "$where" "core file includes Qt <$target>; widgets belong in $folder/widgets/"
            fi
            continue
        fi
        target_folder=${target%%/*}
        [ "$target_folder" != "$target" ] || continue
        if [ -z "${builds_on[$target_folder]+set}" ] || [ "$target_folder" = "$folder" ]; then
            continue
        fi
        case "${reaches[$folder]}" in
            *" $target_folder "*) ;;
            *) breach "$where" "includes \"$target\" from $target_folder/, which $folder/ does not build on" ;;
        esac
        if [ "$in_widgets" -eq 0 ] && [[ $target == */widgets/* ]]; then
            breach "$where" "core file includes the widget header \"$target\""
        fi
    done <"$file"
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if [ "$breaches" -ne 0 ]; then
    echo "check-layers: $breaches include(s) break the floors"
    exit 1
fi
echo "check-layers: every include looks down"
