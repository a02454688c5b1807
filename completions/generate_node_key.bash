# bash completion for generate_node_key
_generate_node_key() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  if [ "$prev" = --keypair ]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
  fi
  mapfile -t COMPREPLY < <(compgen -W "--keypair --show --output-json --help -h" -- "$cur")
}
complete -F _generate_node_key generate_node_key
