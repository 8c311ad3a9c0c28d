#!/usr/bin/env bash
# The program as a user gets it from `cmake --install`: installed into a temporary prefix, run
# from another directory, its manual page rendered by man without a warning, and its --help,
# its manual page and its bash completion naming the same options, for the program and for each
# subcommand.
# Usage: install_check.sh BUILD_DIRECTORY VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2


work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() {
    echo "install check: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null
mkdir "$work/elsewhere"
cd "$work/elsewhere"
program=$prefix/bin/quentaro
page=$prefix/share/man/man1/quentaro.1.gz
completion=$prefix/share/bash-completion/completions/quentaro

# The subcommands, as the program's help names them from its table of commands. Each one's
# "quentaro SUB --help" is compared with the subsection "quentaro SUB ..." of COMMANDS in the
# manual page and with the completion of "quentaro SUB -", and the list with both.
mapfile -t commands < <("$program" --help |
    sed -n 's/^ *quentaro \([a-z][a-z-]*\) .*(see quentaro [a-z-]* --help)$/\1/p')
if [ "${#commands[@]}" -eq 0 ]; then
    echo "install check: the program's help names no subcommand" >&2
    exit 1
fi

check_files() {
    local file
    for file in "$program" "$prefix/libexec/quentaro/quentaro-fit" "$page" "$completion" \
        "$prefix/share/doc/quentaro/README.md" "$prefix/share/doc/quentaro/copyright" \
        "$prefix/share/doc/quentaro/changelog.gz"; do
        [ -f "$file" ] || fail "not installed: ${file#"$prefix"/}"
    done
    if [ -d "$(dirname "$0")/../../examples" ] && [ ! -d "$prefix/share/doc/quentaro/examples" ]; then
        fail "the examples are not installed under share/doc/quentaro"
    fi
}

# gzip -9n: the same page gives the same bytes, without the file's name or time in them.
check_page_compressed() {
    gzip -t "$page" 2>/dev/null || fail "the manual page is not gzipped"
    [ "$(od -An -tx1 -j3 -N5 "$page" | tr -d ' ')" = 0000000000 ] ||
        fail "the gzipped page carries a file name or a time (gzip -n leaves them out)"
    [ "$(od -An -tx1 -j8 -N1 "$page" | tr -d ' ')" = 02 ] ||
        fail "the manual page is not compressed with gzip -9"
}

check_program_runs() {
    local said
    said=$(env PATH="$prefix/bin:/usr/bin:/bin" quentaro --version) || fail "--version failed"
    [ "$said" = "quentaro $version" ] || fail "--version says '$said', not 'quentaro $version'"
    printf 'nqy' >keys
    said=$("$program" --keys keys) || fail "a run with --keys ended with status $?"
    [[ $said == *"Exit program (Y/N)?"* ]] || fail "a run with --keys did not reach the exit question"
    # The fit runs as its own program from the libexec folder, found from the installed program.
    said=$("$program" fit "$prefix/share/doc/quentaro/examples/TWOLAYER.PTF" --layers 2 2>&1) ||
        fail "the installed fit ended with status $?: $said"
    [[ $said == *"Fitted model: 2 layers"* ]] || fail "the installed fit did not fit: $said"
}

check_page_renders() {
    local locale
    for locale in C C.UTF-8; do
        LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" >/dev/null 2>"$work/warnings" ||
            fail "man -l failed in the locale $locale"
        [ -s "$work/warnings" ] && fail "man warns in the locale $locale: $(cat "$work/warnings")"
    done
    [ "$(man --manpath="$prefix/share/man" -w quentaro)" = "$page" ] ||
        fail "man does not find the page under the prefix"
}

# The options at the start of option lines ("  -h, --help  ...", "      --keys FILE  ..."),
# one a line, sorted.
options_of_lines() {
    grep -oE -- '^ +(-[A-Za-z0-9], +)?--[A-Za-z0-9-]+' | grep -oE -- '-?-[A-Za-z0-9-]+' | sort -u
}

help_options() {
    "$program" "$@" --help | options_of_lines
}

rendered_page() {
    LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null
}

# The items of the section OPTIONS, or of the subsection "quentaro SUB" of COMMANDS.
page_options() {
    local command=${1:-}
    rendered_page | awk -v command="$command" '
        /^[A-Z]/ { section = $0; inside = (command == "" && section == "OPTIONS"); next }
        /^   [^ ]/ { if (command != "") inside = (section == "COMMANDS" && $1 == "quentaro" && $2 == command); next }
        inside && /^       -/ { print }' | options_of_lines
}

page_commands() {
    rendered_page | awk '/^[A-Z]/ { section = $0; next }
        section == "COMMANDS" && /^   quentaro [^ ]/ { print $2 }' | sort -u
}

# What the completion offers after the words given, the last one being completed.
completion_offers() {
    bash -c 'source "$1"; shift; COMP_WORDS=(quentaro "$@"); COMP_CWORD=$#
        _quentaro; printf "%s\n" "${COMPREPLY[@]}"' completion "$completion" "$@" | sed '/^$/d'
}

compare() {
    local what=$1 left=$2 right=$3
    if [ "$left" != "$right" ]; then
        fail "$what differ:"$'\n'"$(diff <(echo "$left") <(echo "$right") | grep '^[<>]')"
    fi
}

check_options_agree() {
    local command help
    for command in "" "${commands[@]}"; do
        help=$(help_options $command)
        [ -n "$help" ] || fail "'quentaro ${command:+$command }--help' lists no option"
        compare "options of 'quentaro ${command:+$command }--help' (<) and the manual page (>)" \
            "$help" "$(page_options "$command")"
        compare "options of 'quentaro ${command:+$command }--help' (<) and the completion (>)" \
            "$help" "$(completion_offers $command - | sort -u)"
    done
    compare "the subcommands of the check (<) and of the manual page (>)" \
        "$(printf '%s\n' "${commands[@]}" | sed '/^$/d' | sort)" "$(page_commands)"
    compare "the subcommands of the check (<) and of the completion (>)" \
        "$(printf '%s\n' "${commands[@]}" | sed '/^$/d' | sort)" "$(completion_offers "" | sort)"
}

# The completion's own cases: prefixes, values after a space and after "=".
check_completion_completes() {
    bash -c 'source "$1"; complete -p quentaro' completion "$completion" >/dev/null ||
        fail "the completion file registers no completion for quentaro"
    mkdir -p "$work/elsewhere/plotdir" "$work/elsewhere/survey"
    touch "$work/elsewhere/plotkeys" "$work/elsewhere/survey.sgt" "$work/elsewhere/LINE.PTF" \
        "$work/elsewhere/start.toml" "$work/elsewhere/notes.txt"
    local words expected
    while IFS='|' read -r words expected; do
        # shellcheck disable=SC2086
        compare "completions of 'quentaro $words'" "$expected" "$(completion_offers $words | sort | tr '\n' ' ' | sed 's/ $//')"
    done <<'CASES'
--gra|--graphics
--graphics s|sixel
--graphics = k|kitty
--graphics =|auto cells iterm kitty sixel
--pl|--plots
--plots . --ver|--version
--plots plot|plotdir
--keys plot|plotdir plotkeys
--svg = su|survey
--drive B = su|survey
--drive b =|plotdir survey
--drive|--drive
fit --lay|--layers
fit --layers a|auto
fit --geophones 1|12
times --geophones 1|
times --format = j|json
times m.toml --format j|json
convert --f|--forward-shot
fit -o plot|plotdir plotkeys
convert s|survey survey.sgt
convert survey.sgt L|LINE.PTF
fit n|
fit s|survey survey.sgt
times s|start.toml survey
times --picks s|survey survey.sgt
times --table r|residuals
--model s|start.toml survey
CASES
}

check_files
check_page_compressed
check_program_runs
check_page_renders
check_options_agree
check_completion_completes
if [ "$failures" -gt 0 ]; then
    echo "install check: $failures failures" >&2
    exit 1
fi
echo "install check: installed into a temporary prefix; program, manual page, help and completion agree"
