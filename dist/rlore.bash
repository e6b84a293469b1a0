# Completion of rlore (Ringlore) for bash, and for zsh through bashcompinit:
# the long options and their operands, and the DOS switches. Installed as
# bash-completion/completions/rlore, where bash-completion's loader finds it
# the first time rlore is completed. It uses only what bash itself has
# (compgen, complete, compopt) and what zsh's bashcompinit copies of them,
# not bash-completion's helpers, so that it works in both shells.

# The long options, one a line: the option and what follows it.
#   -       nothing
#   files   file names, as many as are given
#   file    one file name
#   dir     a directory, or nothing
#   device  COM1 to COM4 or a serial device, or nothing
#   format  vcf or csv
#   text    a word of the user's own: nothing to offer
_rlore_long_options='
--import files
--export file
--format format
--sync dir
--check-modem device
--query text
--dial text
--help -
--version -
'

# Candidate lists hold one word a line.
_rlore_dos_switches='/C
/M
/N
/S
/I
/300
/1200
/2400
/9600'
_rlore_formats='vcf
csv'
_rlore_ports='COM1
COM2
COM3
COM4'

# What the long option $1 takes ("" for no such option).
_rlore_operand() {
  local name kind
  while IFS=' ' read -r name kind; do
    if [ -n "$name" ] && [ "$name" = "$1" ]; then
      printf '%s\n' "$kind"
      return
    fi
  done <<END
$_rlore_long_options
END
}

_rlore_option_names() {
  local name kind
  while IFS=' ' read -r name kind; do
    [ -n "$name" ] && printf '%s\n' "$name"
  done <<END
$_rlore_long_options
END
}

# Serial devices that exist: the ports of the machine, USB modems, Bluetooth
# serial links and the stable names of USB devices.
_rlore_serial_devices() {
  compgen -G '/dev/ttyS[0-9]*'
  compgen -G '/dev/ttyUSB[0-9]*'
  compgen -G '/dev/ttyACM[0-9]*'
  compgen -G '/dev/ttyAMA[0-9]*'
  compgen -G '/dev/rfcomm[0-9]*'
  compgen -G '/dev/serial/by-id/*'
  return 0
}

# The lines of $1 that begin with $2, each after $3. (compgen -W would
# expand each word as the shell does, $(...) included, and the names of
# devices are not ours.)
_rlore_matching() {
  local word
  while IFS= read -r word; do
    case $word in
      "$2"*) [ -n "$word" ] && printf '%s\n' "$3$word" ;;
    esac
  done <<END
$1
END
}

# Bash shows candidates as file names (a slash after a folder, special
# characters quoted) only when told so; zsh's bashcompinit is told once, at
# registration.
_rlore_as_files() {
  if [ -n "${BASH_VERSION-}" ]; then compopt -o filenames 2>/dev/null; fi
  return 0
}

# Offers the operands of kind $1 that begin with $2, each after $3 (the
# option and "=" where zsh completes both as one word).
_rlore_complete_operand() {
  case $1 in
    files | file)
      _rlore_as_files
      COMPREPLY=($(compgen -P "$3" -f -- "$2"))
      ;;
    dir)
      _rlore_as_files
      COMPREPLY=($(compgen -P "$3" -d -- "$2"))
      ;;
    device)
      _rlore_as_files
      COMPREPLY=($(_rlore_matching "$_rlore_ports
$(_rlore_serial_devices)" "$2" "$3"))
      ;;
    format) COMPREPLY=($(_rlore_matching "$_rlore_formats" "$2" "$3")) ;;
    *) COMPREPLY=() ;;
  esac
}

_rlore() {
  local IFS='
'
  local cur="${COMP_WORDS[COMP_CWORD]}" prev='' kind='' before=''
  [ "$COMP_CWORD" -gt 0 ] && prev="${COMP_WORDS[COMP_CWORD - 1]}"
  COMPREPLY=()

  # An operand joined to its option: bash makes "--format=c" three words
  # ("--format", "=", "c"), zsh keeps it one.
  if [ "$cur" = '=' ] && [ "$COMP_CWORD" -gt 1 ]; then
    _rlore_complete_operand "$(_rlore_operand "$prev")" '' ''
    return 0
  fi
  if [ "$prev" = '=' ] && [ "$COMP_CWORD" -gt 2 ]; then
    _rlore_complete_operand "$(_rlore_operand "${COMP_WORDS[COMP_CWORD - 2]}")" "$cur" ''
    return 0
  fi
  case $cur in
    --*=*)
      _rlore_complete_operand "$(_rlore_operand "${cur%%=*}")" "${cur#*=}" "${cur%%=*}="
      return 0
      ;;
  esac

  # The operand of the option before, or (after --import) one more file.
  kind=$(_rlore_operand "$prev")
  if [ -z "$kind" ]; then
    local i=$((COMP_CWORD - 1))
    while [ "$i" -gt 0 ]; do
      before="${COMP_WORDS[i]}"
      case $before in --*) break ;; esac
      i=$((i - 1))
    done
    [ "$(_rlore_operand "$before")" = files ] && kind=files
  fi
  case $kind in
    file | format | text)
      _rlore_complete_operand "$kind" "$cur" ''
      return 0
      ;;
    files | dir | device)
      # These may be followed by an option instead.
      case $cur in
        -?*) ;;
        *)
          _rlore_complete_operand "$kind" "$cur" ''
          return 0
          ;;
      esac
      ;;
  esac

  case $cur in
    -*) COMPREPLY=($(_rlore_matching "$(_rlore_option_names)" "$cur")) ;;
    /*) COMPREPLY=($(_rlore_matching "$_rlore_dos_switches" "$cur")) ;;
    '') COMPREPLY=($(_rlore_matching "$(_rlore_option_names)
$_rlore_dos_switches" "$cur")) ;;
  esac
  return 0
}

if [ -n "${ZSH_VERSION-}" ]; then
  complete -o filenames -F _rlore rlore
else
  complete -F _rlore rlore
fi
