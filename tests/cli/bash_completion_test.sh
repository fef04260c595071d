#!/usr/bin/env bash
# The bash completion reads the commands and options from the tool's help;
# this checks that it still finds them there. bash-completion's own helpers
# are stood in for, so that the test needs only bash.
# Usage: bash_completion_test.sh COMPLETION_FILE TOOL
set -uo pipefail

_init_completion() {
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
}
_filedir() { COMPREPLY=("files:${1:-any}"); }
# shellcheck source=/dev/null
source "$1"
tool=$2

failures=0
expect() {
    local want=$1
    shift
    COMP_WORDS=("$tool" "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _kelvo_davod_cli
    local got="${COMPREPLY[*]}"
    if [[ $got != "$want" ]]; then
        echo "completing '$*': got '$got', want '$want'"
        failures=$((failures + 1))
    fi
}

expect "report record register" re
expect "--help --version" --
expect "--seconds --help" record --
expect "--time-correction --mass --height --json --help" profile --
expect "split shuttle players special" measure --test ""
expect "" measure --segments ""
expect "list import" register ""
expect "files:csv" register import ""
expect "files:@(gate|gate2|gate3)" report ""
expect "files:-d" history ""
expect "0 1 2 3 4 5" decode --mode ""
exit $((failures > 0))
