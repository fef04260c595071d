#!/usr/bin/env bash
# Checks that the source tree keeps its floors. The folders of src/, from the
# ground up:
#
#   base  datafiles  register  link  reports  history  protocol  measure  session  app
#
# A file may include from its own folder and from folders below it, never
# from one above (so no two folders include each other). Each folder's
# widgets/ subfolder holds the only files that may use Qt: a core file
# includes neither a Qt header nor a widget header. Every breach is named
# with its file and line; the exit status is 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

floors=(base datafiles register link reports history protocol measure session app)
declare -A floor_of
for i in "${!floors[@]}"; do
    floor_of[${floors[$i]}]=$i
done

breaches=0
breach() {
    echo "$1: $2"
    breaches=$((breaches + 1))
}

while IFS= read -r file; do
    relative=${file#src/}
    folder=${relative%%/*}
    if [ -z "${floor_of[$folder]+set}" ]; then
        breach "$file" "is in no floor; add its folder to scripts/check-layers.sh"
        continue
    fi
    own_floor=${floor_of[$folder]}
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
        if [ -z "${floor_of[$target_folder]+set}" ]; then
            continue
        fi
        if [ "${floor_of[$target_folder]}" -gt "$own_floor" ]; then
            breach "$where" "includes \"$target\" from $target_folder/, a floor above $folder/"
        fi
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
