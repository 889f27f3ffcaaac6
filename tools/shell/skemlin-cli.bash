# Bash completion for skemlin-cli: its commands, their options and values, and DXF
# files (any letter case). The commands and kinds come from skemlin-cli itself, so the
# completion never falls behind the tool.

_skemlin_cli_dxf_files() {
  local cur=$1 f
  local IFS=$'\n'
  COMPREPLY=()
  for f in $(compgen -f -- "$cur"); do
    if [[ -d $f ]]; then
      COMPREPLY+=("$f/")
    elif [[ ${f,,} == *dxf ]]; then
      COMPREPLY+=("$f")
    fi
  done
  # A directory alone should not end the word: let the user go on into it.
  if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == */ ]]; then
    compopt -o nospace 2>/dev/null
  fi
}

_skemlin_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=""
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local tool=${COMP_WORDS[0]}
  COMPREPLY=()

  if ((COMP_CWORD == 1)); then
    local cmds
    cmds=$("$tool" --commands 2>/dev/null)
    COMPREPLY=($(compgen -W "$cmds --help --version --commands --list-kinds" -- "$cur"))
    return 0
  fi

  local cmd=${COMP_WORDS[1]}
  local common="--read= --kinds="
  local opts=""
  case $cmd in
    info | dump) opts="$common" ;;
    curve) opts="--read= --scale=" ;;
    render) opts="$common -o --size --view --markers= --style= --paper --landscape --scale --colours -j" ;;
    trace) opts="$common --size --view --markers= --style=" ;;
    replay) opts="$common --size --view --flags --raster -o --markers= --style=" ;;
    thumbnail) opts="" ;;
  esac

  # Values of options written as --name=value.
  case $cur in
    --kinds=*)
      local value=${cur#--kinds=}
      local done_part="" last=$value
      if [[ $value == *,* ]]; then
        done_part=${value%,*},
        last=${value##*,}
      fi
      local kinds k
      kinds=$("$tool" --list-kinds 2>/dev/null)
      for k in $(compgen -W "$kinds" -- "${last^^}"); do
        COMPREPLY+=("--kinds=$done_part$k")
      done
      compopt -o nospace 2>/dev/null
      return 0
      ;;
    --markers=*)
      COMPREPLY=($(compgen -P --markers= -W "all selected none" -- "${cur#--markers=}"))
      return 0
      ;;
    --read=*)
      COMPREPLY=($(compgen -P --read= -W "tokens lines auto" -- "${cur#--read=}"))
      return 0
      ;;
    --style=*)
      COMPREPLY=($(compgen -P --style= -W "workshop drawn" -- "${cur#--style=}"))
      return 0
      ;;
  esac

  # Values of options written as a separate word.
  case $prev in
    --paper)
      COMPREPLY=($(compgen -W "A4 A3 A2 A1 A0 letter legal tabloid" -- "$cur"))
      return 0
      ;;
    --colours)
      COMPREPLY=($(compgen -W "paper black screen" -- "$cur"))
      return 0
      ;;
    --scale)
      COMPREPLY=($(compgen -W "fit 1:1 1:2 1:5 1:10 2:1" -- "$cur"))
      return 0
      ;;
    --size | --view | -j) return 0 ;;
    -o)
      local IFS=$'\n'
      COMPREPLY=($(compgen -f -- "$cur"))
      return 0
      ;;
  esac

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$opts" -- "$cur"))
    [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    return 0
  fi
  _skemlin_cli_dxf_files "$cur"
  return 0
}

complete -F _skemlin_cli skemlin-cli
