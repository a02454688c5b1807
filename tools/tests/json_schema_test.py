# SPDX-License-Identifier: Apache-2.0
"""The JSON line of the built tool against docs/registration.schema.json.

  json_schema_test.py TOOL SCHEMA
"""
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

FAMILY = "5GrwvaEF5zXb26Fz9rcQpDWS57CtERHpNehXCPcNoHGKutQY"
CHILD_PREFIX_2 = "FJaco77EJ99VtBmVFibuBJR3x5Qq9KQrgQJvWjqScCcCCae"


def main(tool, schema_path):
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    with tempfile.TemporaryDirectory() as folder:
        key = os.path.join(folder, "node.key")
        with open(key, "wb") as f:
            f.write(bytes(range(32)))
        os.chmod(key, 0o600)
        for miner_id in ("0", "18446744073709551615"):
            line = subprocess.run(
                [tool, "--family", FAMILY, "--child", CHILD_PREFIX_2, "--miner-id", miner_id,
                 "--keypair", key, "--output-json"],
                check=True, capture_output=True, env={}).stdout.decode()
            assert line.endswith("}\n") and line.count("\n") == 1, line
            pairs = json.loads(line, object_pairs_hook=lambda p: p)
            assert [k for k, _ in pairs] == schema["required"], pairs
            value = dict(pairs)
            validator.validate(value)
            assert value["miner_id"] == int(miner_id)
    # The schema is strict enough to catch a wrong rendering.
    good = dict(value)
    for key, bad in (("node_id", good["node_id"].upper()), ("node_sig", good["node_sig"][:-2]),
                     ("child", CHILD_PREFIX_2), ("miner_id", -1), ("miner_id", 2**64)):
        broken = dict(good, **{key: bad})
        assert not validator.is_valid(broken), (key, bad)
    assert not validator.is_valid(dict(good, extra=1))
    print("schema: real output validates; malformed variants are rejected")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
