#!/usr/bin/env python3
"""Runs the monkey on many seeds side by side, and sums up what it found, by kind.

Each seed is a run of `wallkeep-drive monkey` of its own. A run finds an error that the client logged and could not
explain, a dead end (a screen that nothing changed for a minute of play), a crash (a signal), a sanitizer's report, or
a run that did not end in time. The output of every run that found something is kept, to be read or repeated.
"""

import argparse
import re
import subprocess
import sys
import tempfile
import time
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

MOST_JOBS = 4
FINDING = re.compile(r"^tap (\d+) \((.*?)\): (.*)$")
SUMMARY = re.compile(r"^monkey: (\d+) taps in (\d+) frames")
FAULTS = re.compile(r"^faults: (\d+) replies, (\d+) outages, (\d+) restarts")
SANITIZER = re.compile(r"ERROR: (\w+Sanitizer): ([\w-]+)")
UNDEFINED = re.compile(r"runtime error: (.*)")
FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ in (\S+)")
FRAMES_SHOWN = 4


@dataclass
class Finding:
    kind: str
    seed: int
    tap: int | None
    message: str
    stack: list[str] = field(default_factory=list)


@dataclass
class Run:
    seed: int
    taps: int = 0
    faults: tuple[int, int, int] = (0, 0, 0)
    windows: set[str] = field(default_factory=set)
    panels: set[str] = field(default_factory=set)
    findings: list[Finding] = field(default_factory=list)
    seconds: float = 0


def parse_seeds(text):
    """"1-500", "3,7,11" or "1-10,20": the seeds in the order given."""
    seeds = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        if not first.isdigit() or (last and not last.isdigit()):
            raise argparse.ArgumentTypeError(f"not a seed or a range of seeds: {part!r}")
        seeds.extend(range(int(first), int(last or first) + 1))
    if not seeds:
        raise argparse.ArgumentTypeError("no seeds")
    return seeds


def jobs(text):
    count = int(text)
    if not 1 <= count <= MOST_JOBS:
        raise argparse.ArgumentTypeError(f"between 1 and {MOST_JOBS} jobs")
    return count


def stack_of(lines, start):
    frames = []
    for line in lines[start:]:
        if match := FRAME.match(line):
            frames.append(match.group(1))
            if len(frames) == FRAMES_SHOWN:
                break
    return frames


def read_run(seed, output, returncode):
    run = Run(seed)
    lines = output.splitlines()
    for number, line in enumerate(lines):
        if match := FINDING.match(line):
            tap, message = int(match.group(1)), match.group(3)
            kind = "dead end" if message.startswith("no way on from here") else "error"
            run.findings.append(Finding(kind, seed, tap, message))
        elif match := SUMMARY.match(line):
            run.taps = int(match.group(1))
        elif match := FAULTS.match(line):
            run.faults = tuple(map(int, match.groups()))
        elif line.startswith("windows seen:"):
            run.windows.update(line.split()[2:])
        elif line.startswith("panels seen:"):
            run.panels.update(line.split()[2:])
        elif match := SANITIZER.search(line):
            run.findings.append(Finding(f"{match.group(1)}: {match.group(2)}", seed, None, line[match.start():],
                                        stack_of(lines, number + 1)))
        elif match := UNDEFINED.search(line):
            run.findings.append(Finding("undefined behaviour", seed, None, match.group(1), stack_of(lines, number + 1)))
    if returncode < 0:
        run.findings.append(Finding("crash", seed, run.taps or None, f"ended by signal {-returncode}"))
    elif returncode != 0 and not run.findings:
        run.findings.append(Finding("exit status", seed, None, f"ended with status {returncode}"))
    return run


def sweep_one(options, seed):
    command = [options.drive, "--seed", str(seed), *options.driver_options, "monkey", "--taps", str(options.taps),
               "--windows"] + (["--faults"] if options.faults else [])
    started = time.monotonic()
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace",
                              timeout=options.limit)
        run = read_run(seed, done.stdout, done.returncode)
        output = done.stdout
    except subprocess.TimeoutExpired as expired:
        output = expired.stdout.decode(errors="replace") if isinstance(expired.stdout, bytes) else expired.stdout or ""
        run = read_run(seed, output, 0)
        run.findings.append(Finding("time-out", seed, None, f"did not end within {options.limit} s"))
    run.seconds = time.monotonic() - started
    if run.findings:
        (options.keep / f"seed-{seed}.log").write_text(" ".join(command) + "\n" + output)
        for finding in run.findings:
            print(f"seed {seed}: {describe(finding)}", flush=True)
    return run


def describe(finding):
    where = f"tap {finding.tap}: " if finding.tap is not None else ""
    text = f"{finding.kind}, {where}{finding.message.splitlines()[0]}"
    return text + (f"\n    at {' < '.join(finding.stack)}" if finding.stack else "")


def summarise(options, runs):
    windows = set().union(*(run.windows for run in runs))
    panels = set().union(*(run.panels for run in runs))
    taps = sum(run.taps for run in runs)
    mode = "with faults" if options.faults else "plain"
    print(f"\nmonkey sweep: {len(runs)} runs of {options.taps} taps, {mode}, seeds {options.seeds}")
    print(f"  {taps} taps made, {len(windows)} windows and {len(panels)} panels seen, "
          f"{sum(run.seconds for run in runs):.0f} s of runs, the longest {max(run.seconds for run in runs):.0f} s")
    if options.faults:
        replies, outages, restarts = (sum(run.faults[i] for run in runs) for i in range(3))
        print(f"  the stand-in misbehaved in {replies} replies, went away {outages} times and restarted {restarts}")
    by_kind = defaultdict(lambda: defaultdict(list))
    for run in runs:
        for finding in run.findings:
            # Ports, ids and counts differ from run to run.
            by_kind[finding.kind][re.sub(r"\d+", "N", finding.message.splitlines()[0])].append(finding)
    if not by_kind:
        print("  no findings")
        return 0
    total = sum(len(found) for messages in by_kind.values() for found in messages.values())
    print(f"  {total} findings in {sum(1 for run in runs if run.findings)} runs:")
    for kind, messages in sorted(by_kind.items()):
        print(f"  {kind}: {sum(len(found) for found in messages.values())}")
        for found in sorted(messages.values(), key=len, reverse=True):
            message = found[0].message.splitlines()[0]
            places = ", ".join(f"{f.seed}" + (f" (tap {f.tap})" if f.tap is not None else "") for f in found)
            print(f"    {message}\n      seeds {places}")
            if found[0].stack:
                print(f"      at {' < '.join(found[0].stack)}")
    print(f"  the output of each: {options.keep}/seed-N.log")
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("drive", help="the wallkeep-drive program of the build to sweep")
    parser.add_argument("--seeds", default="1-20", help="such as 1-500 or 2,5,9")
    parser.add_argument("--taps", type=int, default=5000)
    parser.add_argument("--faults", action="store_true", help="have the stand-in misbehave too")
    parser.add_argument("--jobs", type=jobs, default=MOST_JOBS, help=f"runs side by side, at most {MOST_JOBS}")
    parser.add_argument("--limit", type=int, default=900, help="seconds that one run may take")
    parser.add_argument("--keep", type=Path, help="where the output of runs with findings goes (default: a new folder)")
    parser.epilog = "Options after -- go to every run of the driver, such as --clock-start."
    arguments = sys.argv[1:]
    ours, driver_options = (arguments[:arguments.index("--")], arguments[arguments.index("--") + 1:]) if (
        "--" in arguments) else (arguments, [])
    options = parser.parse_args(ours)
    options.driver_options = driver_options
    try:
        seeds = parse_seeds(options.seeds)
    except argparse.ArgumentTypeError as error:
        parser.error(str(error))
    options.keep = options.keep or Path(tempfile.mkdtemp(prefix="monkey-sweep-"))
    options.keep.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        runs = list(pool.map(lambda seed: sweep_one(options, seed), seeds))
    return summarise(options, runs)


if __name__ == "__main__":
    sys.exit(main())
