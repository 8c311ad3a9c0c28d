# bash completion for quentaro: its options, the values of the options that take one, and its
# subcommands. Plain bash, so it needs nothing of the bash-completion package.

# The subcommands, separated by spaces.
_quentaro_commands=""

# The options of a command: "" is the program itself.
_quentaro_options() {
    case $1 in
        "") echo "--keys --plots --svg --drive --graphics -h --help -V --version" ;;
        # A subcommand adds its line: convert) echo "--forward-shot ... -h --help" ;;
    esac
}

# Completes the value $2 of option $1; fails for an option whose value is not known here.
_quentaro_value() {
    local IFS=$'\n'
    case $1 in
        --keys) COMPREPLY=($(compgen -f -- "$2")) ;;
        --plots | --svg) COMPREPLY=($(compgen -d -- "$2")) ;;
        --graphics) COMPREPLY=($(compgen -W $'auto\nkitty\niterm\nsixel\ncells' -- "$2")) ;;
        --drive) COMPREPLY=() ;;
        *) return 1 ;;
    esac
    compopt -o filenames 2>/dev/null
    return 0
}

_quentaro() {
    local current=${COMP_WORDS[COMP_CWORD]}
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    local command=""
    if ((COMP_CWORD > 1)) && [[ " $_quentaro_commands " == *" ${COMP_WORDS[1]} "* ]]; then
        command=${COMP_WORDS[1]}
    fi
    # bash splits "--opt=value" at "=" into three words.
    if [[ $current == "=" ]]; then
        _quentaro_value "$previous" "" && return 0
    elif [[ $previous == "=" ]] && ((COMP_CWORD > 2)); then
        _quentaro_value "${COMP_WORDS[COMP_CWORD - 2]}" "$current" && return 0
    elif [[ $previous == -* ]]; then
        _quentaro_value "$previous" "$current" && return 0
    fi
    if [[ $current == -* ]]; then
        COMPREPLY=($(compgen -W "$(_quentaro_options "$command")" -- "$current"))
    elif ((COMP_CWORD == 1)) && [[ -n $_quentaro_commands ]]; then
        COMPREPLY=($(compgen -W "$_quentaro_commands" -- "$current"))
    elif [[ -n $command ]]; then
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$current"))
        compopt -o filenames 2>/dev/null
    else
        COMPREPLY=()
    fi
    return 0
}

complete -F _quentaro quentaro
