# bash completion for generate_registration_data
_generate_registration_data() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  case $prev in
    --keypair)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --family | --child | --miner-id | --nonce)
      # A value is expected here, never another option.
      COMPREPLY=()
      return
      ;;
  esac
  mapfile -t COMPREPLY < <(compgen -W \
    "--family --child --miner-id --keypair --nonce --output-json --help -h" -- "$cur")
}
complete -F _generate_registration_data generate_registration_data
