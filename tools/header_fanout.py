#!/usr/bin/env python3
"""Lists the project's headers by the number of objects that a change to each would rebuild.

Reads the dependencies that ninja recorded, so build first: tools/header_fanout.py [build/dev] [count].
"""

import os
import subprocess
import sys
from collections import Counter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def fan_out(build):
    deps = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True, check=True).stdout
    objects, count, current = 0, Counter(), None
    for line in deps.splitlines():
        if line and not line.startswith(" "):
            current = line.split(":")[0]
            objects += 1
        elif line.strip().endswith((".h", ".inc")) and current:
            path = line.strip()
            # Objects are built with the tree at one fixed path; keep what follows the tree's root.
            for root in ("/tmp/wallkeep/", ROOT + "/"):
                path = path.removeprefix(root)
            if not path.startswith("/") and not path.startswith("cmake/"):
                count[path] += 1
    return objects, count


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/dev")
    shown = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    objects, count = fan_out(build)
    print(f"{objects} objects")
    for path, n in count.most_common(shown):
        print(f"{n:5d}  {path}")


if __name__ == "__main__":
    main()
