#!/usr/bin/env python3
"""Kills the game at random moments, and checks that it starts again with every reward owned exactly once.

A run of `wallkeep-drive earn` repeats exactly from its seed and its saves. So each run is first rehearsed to its end on
a copy of the saves: that shows that the last kill left them usable, and tells which reward can be on its way at the next.
"""

import argparse
import json
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from collections import Counter
from contextlib import closing
from pathlib import Path

RUN_LIMIT = 120  # seconds
KILLS_PER_ACCOUNT = 10
LONGEST_REACTION = 0.02  # seconds from a line of output to a kill that is aimed at it


class Failure(Exception):
    pass


class Report:
    """What one run printed: the items owned at its start and end, and the (source, items) of each reward shown."""

    def __init__(self, output):
        self.owned, self.shown = [], []
        for words in map(str.split, output.splitlines()):
            if words[:1] == ["owned"]:
                self.owned.append(items(words[1:]))
            elif words[:1] == ["shown"]:
                self.shown.append((words[1], items(words[2:])))

    def owned_after(self, rewards):
        return sum((gained for _, gained in self.shown[:rewards]), self.owned[0])


def items(words):
    return Counter({item: int(count) for item, count in (word.split("=") for word in words)})


def check_storage(saves):
    for path in saves.rglob("*"):
        if ".damaged" in path.name:
            raise Failure(f"the game set {path.name} aside")
        if path.suffix == ".json":
            json.loads(path.read_text())
        if path.suffix == ".sqlite":
            with closing(sqlite3.connect(path)) as database:
                if (verdict := database.execute("PRAGMA integrity_check").fetchone()[0]) != "ok":
                    raise Failure(f"{path.name}: {verdict}")


class Trial:
    """One account, killed again and again."""

    def __init__(self, drive, folder, dice, tally):
        self.drive, self.dice, self.tally = drive, dice, tally
        self.saves, self.copy = folder / "saves", folder / "copy"
        self.saves.mkdir()
        self.allowed = None  # what may be owned at the next start: without and with the reward on its way
        self.claimed = set()

    def command(self, saves, seed):
        return [self.drive, "--data-dir", saves, "--seed", str(seed), "earn"]

    def rehearse(self, seed):
        shutil.rmtree(self.copy, ignore_errors=True)
        shutil.copytree(self.saves, self.copy)
        start = time.monotonic()
        run = subprocess.run(self.command(self.copy, seed), capture_output=True, text=True, timeout=RUN_LIMIT)
        seconds = time.monotonic() - start
        if run.returncode != 0:
            raise Failure(f"the next start failed (seed {seed}):\n{run.stdout}{run.stderr}")
        check_storage(self.copy)

        plan = Report(run.stdout)
        if self.allowed and plan.owned[0] not in self.allowed:
            raise Failure(f"owns {dict(plan.owned[0])}, but was shown enough for {dict(self.allowed[0])}")
        if self.allowed and plan.owned[0] != self.allowed[0]:
            self.tally["paid but not yet shown"] += 1
            if plan.shown and plan.shown[0][1] == self.allowed[1] - self.allowed[0]:
                # A purchase paid before the kill is shown when the game starts again, and is owned already then.
                plan.owned[0] = self.allowed[0]
        if plan.owned[1] != plan.owned_after(len(plan.shown)):
            raise Failure(f"the rewards shown do not add up to what is owned:\n{run.stdout}")
        if again := self.claimed.intersection(source for source, _ in plan.shown):
            raise Failure(f"paid a second time: {again}")
        return plan, seconds

    def kill(self, seed, plan, seconds):
        """What the run printed, and whether the kill came before its end."""
        with subprocess.Popen(self.command(self.saves, seed), stdout=subprocess.PIPE, text=True) as run:
            # Battles take most of the time, so half of the kills are aimed at the claims between them.
            aimed = self.dice.random() < 0.5
            lines = self.dice.randint(1, len(plan.shown) + 1) if aimed else 0
            output = "".join(run.stdout.readline() for _ in range(lines))
            time.sleep(self.dice.uniform(0, LONGEST_REACTION if aimed else seconds))
            run.kill()
            output += run.stdout.read()
        return Report(output), run.returncode == -signal.SIGKILL

    def play(self, kills):
        for _ in range(3 * kills + 3):
            seed = self.dice.randrange(1 << 31)
            plan, seconds = self.rehearse(seed)
            if kills == 0:
                return
            seen, was_killed = self.kill(seed, plan, seconds)
            count = len(seen.shown)
            if seen.shown != plan.shown[:count]:
                raise Failure(f"the run left its rehearsal (seed {seed})")
            self.allowed = [plan.owned_after(count), plan.owned_after(count + 1)]
            self.claimed.update(source for source, _ in seen.shown if source != "-")
            self.tally.update({"kills": int(was_killed), "rewards shown": count})
            kills -= was_killed
        raise Failure("the runs keep ending before they can be killed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("drive", type=Path, help="the wallkeep-drive program")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()

    dice, tally = random.Random(options.seed), Counter()
    while (left := options.kills - tally["kills"]) > 0:
        folder = Path(tempfile.mkdtemp(prefix="wallkeep-kill-"))
        try:
            Trial(options.drive.resolve(), folder, dice, tally).play(min(left, KILLS_PER_ACCOUNT))
        except (Failure, OSError, ValueError, sqlite3.Error, subprocess.TimeoutExpired) as error:
            sys.exit(f"after {tally['kills']} kills: {error}\nthe saves are in {folder}")
        shutil.rmtree(folder)
    print("kill check: " + ", ".join(f"{count} {what}" for what, count in tally.items()) + ", nothing lost")


if __name__ == "__main__":
    main()
