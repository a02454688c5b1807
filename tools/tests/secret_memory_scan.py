# SPDX-License-Identifier: Apache-2.0
"""Runs inside gdb: starts the program, stops it at its exit_group system
call, reads every writable mapping and reports each place that still holds
16 bytes in a row of the secret seed, the clamped scalar or the nonce prefix.

  gdb -q -batch -nx -x secret_memory_scan.py --args PROGRAM ARG...

Environment: SCAN_SEED (the seed as hex), SCAN_STDOUT (a file to send the
program's standard output to), SCAN_GROW (a key file to grow to 64 bytes when
the program starts reading it). Prints "exit N" and one "found ..." line per
hit, or "clean".
"""

import hashlib
import os

import gdb

seed = bytes.fromhex(os.environ["SCAN_SEED"])
digest = bytearray(hashlib.sha512(seed).digest())
digest[0] &= 248
digest[31] &= 127
digest[31] |= 64
needles = {
    "seed": seed,
    "clamped scalar": bytes(digest[:32]),
    "nonce prefix": bytes(digest[32:]),
}


WINDOW = 16


class GrowOnRead(gdb.Breakpoint):
    """Grows the key file between the status check and the read."""

    def stop(self):
        with open(os.environ["SCAN_GROW"], "ab") as key:
            key.write(bytes(32))
        return False


gdb.execute("set pagination off")
gdb.execute("set confirm off")
if os.environ.get("SCAN_GROW"):
    GrowOnRead("veska::bin::SystemKeyFileAccess::read",
               internal=True)
gdb.execute("catch syscall exit_group")
# "run" with words replaces the arguments, so they are given again (from
# 'show args', between its quotes); the redirections go through gdb's
# start-up shell.
shown = gdb.execute("show args", to_string=True)
args = shown[shown.index('"') + 1:shown.rindex('"')]
stdout = os.environ.get("SCAN_STDOUT", "/dev/null")
gdb.execute(f"run {args} > {stdout} 2>/dev/null")

inferior = gdb.selected_inferior()
hits = []
scanned = 0
with open(f"/proc/{inferior.pid}/maps") as maps:
    for line in maps:
        fields = line.split()
        if "w" not in fields[1]:
            continue
        start, end = (int(x, 16) for x in fields[0].split("-"))
        name = fields[5] if len(fields) > 5 else "[anonymous]"
        try:
            memory = bytes(inferior.read_memory(start, end - start))
        except gdb.MemoryError:
            continue
        scanned += len(memory)
        # Any 16 bytes in a row count: a freed heap block keeps its data but
        # for the allocator's pointers at its start.
        for what, needle in needles.items():
            for offset in range(len(needle) - WINDOW + 1):
                window = needle[offset:offset + WINDOW]
                at = memory.find(window)
                while at >= 0:
                    hits.append(f"found {what} bytes {offset}-{offset + WINDOW - 1} "
                                f"at {start + at:#x} in {name}")
                    at = memory.find(window, at + 1)

gdb.execute("continue")
print("exit", int(gdb.parse_and_eval("$_exitcode")))
print("scanned", scanned)
print("\n".join(hits) if hits else "clean")
