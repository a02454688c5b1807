# fish completion for generate_node_key
complete -c generate_node_key -f
complete -c generate_node_key -l keypair -r -F -d 'Path of the miner keypair file to create (32 random bytes, mode 600)'
complete -c generate_node_key -l show -d 'Read the existing keypair file instead, and show its node ID'
complete -c generate_node_key -l output-json -d 'Output as JSON instead of human-readable format (for scripted consumption)'
complete -c generate_node_key -s h -l help -d 'Print help'
