#!/usr/bin/env python3
"""Fails when an include points up the layers, or when a feature includes another feature's window. docs/ARCHITECTURE.md
describes both rules and lists the shared window bases that any feature may include."""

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


FEATURES = {"battle", *LAYERS[-2]} - {"battle/view"}
WINDOW_ROOTS = {"UIWindowBase", "UIPanel"}
CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:([^{;]+)\{")
SHARED_SECTION = "### Windows that several features share"
SHARED_PATH = re.compile(r"`src/([\w/]+\.h)`")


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


def window_headers(headers):
    """The headers under src/ that declare a window or a panel, however far down from the two bases."""
    # Every declaration counts: two features may each have a class of the same name.
    classes = [(name, header, set(re.findall(r"\w+", parents)))
               for header in headers for name, parents in CLASS.findall(header.read_text(encoding="utf-8"))]
    windows = set(WINDOW_ROOTS)
    while grown := {name for name, _, parents in classes if name not in windows and parents & windows}:
        windows |= grown
    return {header.relative_to(ROOT / "src") for _, header, parents in classes if parents & windows}


def shared_window_bases():
    text = (ROOT / "docs/ARCHITECTURE.md").read_text(encoding="utf-8")
    section = text.split(SHARED_SECTION, 1)[1].split("\n#", 1)[0]
    return {Path(path) for path in SHARED_PATH.findall(section)}


def feature_of(path):
    return path.parts[0] if path.parts[0] in FEATURES else None


def sees_window(source, target, windows, shared):
    """A feature opens another's windows by id; it includes only the shared bases."""
    if source.parts[0] != "src" or target not in windows or target in shared:
        return True
    feature = feature_of(source.relative_to("src"))
    return feature is None or feature_of(target) in (None, feature)


def main():
    paths = sorted([*(ROOT / "src").rglob("*"), *(ROOT / "standin").rglob("*")])
    windows = window_headers([path for path in paths if path.suffix == ".h" and path.is_relative_to(ROOT / "src")])
    shared = shared_window_bases()
    faults = [f"docs/ARCHITECTURE.md: no header src/{path}" for path in sorted(shared) if not (ROOT / "src" / path).exists()]
    for path in paths:
        if path.suffix not in (".h", ".cpp"):
            continue
        source = path.relative_to(ROOT)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and not allowed(source, Path(match[1])):
                faults.append(f"{source}:{number}: may not include {match[1]}")
            elif match and not sees_window(source, Path(match[1]), windows, shared):
                faults.append(f"{source}:{number}: may not include another feature's window {match[1]}")
    print("\n".join(faults) or "all includes point down, and no feature includes another's window")
    return bool(faults)


if __name__ == "__main__":
    sys.exit(main())
