#!/usr/bin/env python3
"""Fails when an include points up the layers. docs/ARCHITECTURE.md describes them."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LAYERS = [
    ["engine"],
    ["proto", "config"],
    ["core"],
    ["ui", "net"],
    ["battle"],
    ["battle/view", "lobby", "modes", "growth", "base", "social", "commerce", "activities", "debug", "demo"],
    ["app"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
STANDIN_SEES = {"standin", "engine", "proto", "config"}
INCLUDE = re.compile(r'\s*#\s*include\s+"((\w+)/[^"]+)"')
# The battle's interface sees the lobby; the rest of the battle, its core, sees neither.
BATTLE_VIEWS = Path("battle/view")


def layer_of(path):
    """The folder of a path under src/ that ranks it: a feature, or the battle's core or views."""
    return "battle/view" if path.is_relative_to(BATTLE_VIEWS) else path.parts[0]


def allowed(source, target):
    folder = target.parts[0]
    if source.parts[0] == "standin":
        return folder in STANDIN_SEES
    if folder == "standin":
        return source == Path("src/app/main.cpp")  # The program embeds the stand-in; the client never sees it.
    layer = layer_of(target)
    return layer in RANK and RANK[layer] <= RANK[layer_of(source.relative_to("src"))]


def main():
    faults = []
    for path in sorted([*(ROOT / "src").rglob("*"), *(ROOT / "standin").rglob("*")]):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = path.relative_to(ROOT)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and not allowed(source, Path(match[1])):
                faults.append(f"{source}:{number}: may not include {match[1]}")
    print("\n".join(faults) or "all includes point down")
    return bool(faults)


if __name__ == "__main__":
    sys.exit(main())
