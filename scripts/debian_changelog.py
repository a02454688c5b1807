#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Writes the Debian changelog of the package from CHANGELOG.md.

  debian_changelog.py CHANGELOG.md PACKAGE VERSION "NAME <EMAIL>" OUT

Each "## VERSION - YYYY-MM-DD" section becomes one entry, its "- " items the
entry's "* " items. The "Unreleased" section is left out: it names no
release. Fails when VERSION, the version being packaged, has no section.
"""

import datetime
import re
import sys


def sections(text):
    """(heading, [item, ...]) for each "## " section, items unwrapped."""
    found = []
    for line in text.splitlines():
        if line.startswith("## "):
            found.append((line[3:].strip(), []))
        elif found and line.startswith("- "):
            found[-1][1].append(line[2:].strip())
        elif found and found[-1][1] and line.startswith("  ") and line.strip():
            found[-1][1][-1] += " " + line.strip()
    return found


def wrapped(item, width=79):
    lines, line = [], "  *"
    for word in item.split():
        if len(line) + 1 + len(word) > width and line.strip() not in ("*", ""):
            lines.append(line)
            line = "   "
        line += " " + word
    lines.append(line)
    return lines


def main():
    source, package, version, maintainer, out = sys.argv[1:]
    entries = []
    for heading, items in sections(open(source, encoding="utf-8").read()):
        match = re.fullmatch(r"(\S+) - (\d{4}-\d{2}-\d{2})", heading)
        if not match:
            continue  # "Unreleased"
        day = datetime.datetime.strptime(match[2], "%Y-%m-%d").replace(
            tzinfo=datetime.timezone.utc)
        lines = [f"{package} ({match[1]}) unstable; urgency=medium", ""]
        for item in items:
            lines += wrapped(item)
        lines += ["", f" -- {maintainer}  {day.strftime('%a, %d %b %Y %H:%M:%S %z')}"]
        entries.append((match[1], "\n".join(lines) + "\n"))
    if version not in (v for v, _ in entries):
        sys.exit(f"{source}: no section for version {version}")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(text for _, text in entries))


if __name__ == "__main__":
    main()
