# fish completion for generate_registration_data
complete -c generate_registration_data -f
complete -c generate_registration_data -l family -x -d 'Family account SS58 address (parent that manages the miner)'
complete -c generate_registration_data -l child -x -d 'Child account SS58 address (receives rewards for this miner)'
complete -c generate_registration_data -l miner-id -x -d 'Miner ID for display purposes (e.g., 1 for miner-1)'
complete -c generate_registration_data -l keypair -r -F -d 'Path to miner keypair file (32-byte Ed25519 secret key)'
complete -c generate_registration_data -l nonce -x -d 'Node ID nonce for replay protection (usually 0 for first registration)'
complete -c generate_registration_data -l output-json -d 'Output as JSON instead of human-readable format (for scripted consumption)'
complete -c generate_registration_data -s h -l help -d 'Print help'
