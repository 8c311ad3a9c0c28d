# bash completion for quentaro: its options, the values of the options that take one (the
# files of the kind each one reads), and its subcommands. Plain bash, so it needs nothing of the bash-completion package.

# The subcommands, separated by spaces.
_quentaro_commands="convert times fit depths tomo pick"

# The options of a command: "" is the program itself.
_quentaro_options() {
    case $1 in
        "") echo "--keys --plots --svg --drive --graphics --geometry --model --save-model --picks --forward-shot --reverse-shot --geophones -h --help -V --version" ;;
        convert) echo "--forward-shot --reverse-shot --geophones -h --help" ;;
        times) echo "--picks --forward-shot --reverse-shot --geophones --format --table --geometry -h --help" ;;
        fit) echo "--model --spacing --geophones --forward-shot --reverse-shot --layers --velocity-range --geometry -o --output --format --plot -h --help" ;;
        depths) echo "--model --format --plot --plot-times --branch --forward-shot --reverse-shot --geophones --layers --geometry --velocities --shots --table -h --help" ;;
        pick) echo "-o --output --plot --first-sample --source-positions --receiver-positions --band-pass --view --picks --graphics -h --help" ;;
        tomo) echo "-o --output --format --plot --plot-times --plot-rays --cell --depth --lambda --z-weight --error --velocity-bounds --iterations --threads --start --compare --compare-depths --times-of -h --help" ;;
    esac
}

# Completes $2 as a path: $1 is -f for any file, -d for a directory.
_quentaro_paths() {
    local IFS=$'\n'
    COMPREPLY=($(compgen "$1" -- "$2"))
    compopt -o filenames 2>/dev/null || true
}

# Completes $1 as a directory or a file whose name ends in one of the other arguments, in any
# case ("sgt" takes line.sgt and LINE.SGT).
_quentaro_files() {
    local word=$1 path lower extension
    shift
    local IFS=$'\n'
    COMPREPLY=()
    for path in $(compgen -f -- "$word"); do
        lower=$(printf '%s' "$path" | tr '[:upper:]' '[:lower:]')
        if [[ -d $path ]]; then
            COMPREPLY+=("$path")
            continue
        fi
        for extension in "$@"; do
            [[ $lower == *."$extension" ]] && COMPREPLY+=("$path")
        done
    done
    compopt -o filenames 2>/dev/null || true
}

# The files a command's operands name: picks for convert and fit, a model file for times.
_quentaro_operand() {
    case $1 in
        convert | fit | depths) _quentaro_files "$2" sgt ptf ;;
        times) _quentaro_files "$2" toml ;;
        tomo) _quentaro_files "$2" sgt ;;
        pick) _quentaro_files "$2" dat sg2 seg2 sgy segy ;;
        *) COMPREPLY=() ;;
    esac
}

# Completes the value $2 of option $1 of command $3 ("" for the program); fails for an option
# whose value is not known here.
_quentaro_value() {
    case $1 in
        --model | --start | --compare) _quentaro_files "$2" toml ;;
        --times-of) _quentaro_files "$2" csv ;;
        --picks) _quentaro_files "$2" sgt ptf ;;
        --keys | --save-model | -o | --output | --plot | --plot-times) _quentaro_paths -f "$2" ;;
        --plots | --svg) _quentaro_paths -d "$2" ;;
        --graphics) COMPREPLY=($(compgen -W "auto kitty iterm sixel cells" -- "$2")) ;;
        --geometry) COMPREPLY=($(compgen -W "classic exact" -- "$2")) ;;
        --format) [[ $3 == fit ]] && COMPREPLY=($(compgen -W "text json" -- "$2")) ||
            COMPREPLY=($(compgen -W "text csv json" -- "$2")) ;;
        --table) [[ $3 == depths ]] && COMPREPLY=($(compgen -W "depths residuals" -- "$2")) ||
            COMPREPLY=($(compgen -W "layers arrivals residuals misfit impossible" -- "$2")) ;;
        --layers) COMPREPLY=($(compgen -W "1 2 3 4 auto" -- "$2")) ;;
        --geophones) [[ $3 == fit ]] && COMPREPLY=($(compgen -W "12 24" -- "$2")) || COMPREPLY=() ;;
        --drive | --spacing | --forward-shot | --reverse-shot | --branch | --velocities | --shots) COMPREPLY=() ;;
        --cell | --depth | --lambda | --z-weight | --error | --velocity-bounds | --iterations | --threads) COMPREPLY=() ;;
        *) return 1 ;;
    esac
}

_quentaro() {
    local current=${COMP_WORDS[COMP_CWORD]}
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    local command=""
    if ((COMP_CWORD > 1)) && [[ " $_quentaro_commands " == *" ${COMP_WORDS[1]} "* ]]; then
        command=${COMP_WORDS[1]}
    fi
    # bash splits "--opt=value" at "=" into "--opt" "=" "value", and so "--drive B=DIR" into
    # "--drive" "B" "=" "DIR". `at` is the word of the option whose value is being completed.
    local at=0 value=$current
    if [[ $current == "=" ]]; then
        at=$((COMP_CWORD - 1)) value=""
    elif [[ $previous == "=" ]]; then
        at=$((COMP_CWORD - 2))
    elif [[ $previous == -* ]]; then
        at=$((COMP_CWORD - 1))
    fi
    if ((at > 1)) && [[ ${COMP_WORDS[at]} == [A-Za-z] && ${COMP_WORDS[at - 1]} == --drive ]]; then
        _quentaro_paths -d "$value"
        return 0
    fi
    if ((at > 0)) && _quentaro_value "${COMP_WORDS[at]}" "$value" "$command"; then
        return 0
    fi
    if [[ $current == -* ]]; then
        COMPREPLY=($(compgen -W "$(_quentaro_options "$command")" -- "$current"))
    elif ((COMP_CWORD == 1)) && [[ -n $_quentaro_commands ]]; then
        COMPREPLY=($(compgen -W "$_quentaro_commands" -- "$current"))
    elif [[ -n $command ]]; then
        _quentaro_operand "$command" "$current"
    else
        COMPREPLY=()
    fi
    return 0
}

complete -F _quentaro quentaro
