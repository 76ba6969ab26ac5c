#!/usr/bin/env python3
"""Runs the monkey on many seeds and clock starts side by side, and sums up what it found, by kind.

Each seed at each clock start is a run of `wallkeep-drive monkey` of its own. A run finds an error that the client
logged and could not explain, a refused request of a kind not on the list of those that stay
(tools/drive/refusals.txt), a dead end (a screen that nothing changed for a minute of play), a crash (a signal), a
sanitizer's report, or a run that did not end in time. Every finding names its start and the command line that repeats
it, and the output of every run that found something is kept, to be read or repeated. The refusals that the runs met
are summed by kind, those on the list as well.
"""

import argparse
import datetime
import re
import shlex
import subprocess
import sys
import tempfile
import time
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

MOST_JOBS = 6
# The start that the driver takes when it is given none.
DEFAULT_START = "2025-06-11T04:00:00Z"
INSTANT = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)$")
STEP = re.compile(r"^(?:(\d+)d)?(?:(\d+)h)?(?:(\d+)m)?$")
FINDING = re.compile(r"^tap (\d+) \((.*?)\): (.*)$")
SUMMARY = re.compile(r"^monkey: (\d+) taps in (\d+) frames")
FAULTS = re.compile(r"^faults: (\d+) replies, (\d+) outages, (\d+) restarts")
REFUSALS = re.compile(r"^(unlisted )?refusal( after a lost reply)?: (\d+) (.*)$")
# A refusal that the census counts apart as a lost reply's consequence, summed beside the kinds on the list.
AFTER_LOSS = " (after a lost reply)"
UNLISTED = "a refusal not on the list of those that stay: "
EXAMPLES_SHOWN = 3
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
    start: str = DEFAULT_START
    # The command line that repeats the run, tap for tap.
    replay: str = ""


@dataclass
class Run:
    seed: int
    start: str = DEFAULT_START
    taps: int = 0
    faults: tuple[int, int, int] = (0, 0, 0)
    windows: set[str] = field(default_factory=set)
    panels: set[str] = field(default_factory=set)
    findings: list[Finding] = field(default_factory=list)
    # By kind ("UserShopping 60002 已达到购买上限"): how often it was refused, and whether the list allows it.
    refusals: dict[str, tuple[int, bool]] = field(default_factory=dict)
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


def instant(text):
    """An instant as the driver reads it: 2025-06-11T04:00:00Z, or with an offset such as +08:00."""
    try:
        if INSTANT.match(text):
            return datetime.datetime.fromisoformat(text)
    except ValueError:
        pass  # Such as a 29th of February in a common year: said below as any other.
    raise argparse.ArgumentTypeError(f"not an instant such as 2025-06-11T04:00:00Z or 2025-06-11T12:00:00+08:00: "
                                     f"{text!r}")


def written(moment):
    """In the zone that it was given in, "Z" for UTC, as the driver reads it."""
    text = moment.isoformat(timespec="seconds")
    return text[:-len("+00:00")] + "Z" if text.endswith("+00:00") else text


def parse_starts(text):
    """"2025-06-15T23:55:00+08:00,2025-12-31T23:55:00+08:00": the clock starts in the order given."""
    return [written(instant(part)) for part in text.split(",")]


def step(text):
    """"3d", "3d5h", "90m" or "1d2h30m": a positive span of time."""
    match = STEP.match(text)
    if not text or not match:
        raise argparse.ArgumentTypeError(f"not a step such as 3d, 3d5h or 90m: {text!r}")
    days, hours, minutes = (int(part or 0) for part in match.groups())
    length = datetime.timedelta(days=days, hours=hours, minutes=minutes)
    if not length:
        raise argparse.ArgumentTypeError(f"a step of no time: {text!r}")
    return length


def span_starts(span, length):
    """"FIRST..LAST" every `length`: the starts from the first, as far as the last."""
    first, separator, last = span.partition("..")
    if not separator:
        raise argparse.ArgumentTypeError(f"not a span such as 2025-01-01T00:00:00+08:00..2026-01-01T00:00:00+08:00: "
                                         f"{span!r}")
    moment, end = instant(first), instant(last)
    if end < moment:
        raise argparse.ArgumentTypeError(f"a span that ends before it begins: {span!r}")
    starts = []
    while moment <= end:
        starts.append(written(moment))
        moment += length
    return starts


def pairs(seeds, starts, spread):
    """Every seed at every start or, spread, the n-th seed at the n-th start, the shorter list taken again from its
    first as often as the longer needs."""
    if spread:
        return [(seeds[n % len(seeds)], starts[n % len(starts)]) for n in range(max(len(seeds), len(starts)))]
    return [(seed, start) for start in starts for seed in seeds]


def jobs(text):
    count = int(text)
    if not 1 <= count <= MOST_JOBS:
        raise argparse.ArgumentTypeError(f"between 1 and {MOST_JOBS} jobs")
    return count


def levels(text):
    count = int(text)
    if count < 1:
        raise argparse.ArgumentTypeError("at least one level")
    return count


def stack_of(lines, start):
    frames = []
    for line in lines[start:]:
        if match := FRAME.match(line):
            frames.append(match.group(1))
            if len(frames) == FRAMES_SHOWN:
                break
    return frames


def read_run(seed, start, output, returncode):
    run = Run(seed, start)
    lines = output.splitlines()
    for number, line in enumerate(lines):
        if match := FINDING.match(line):
            tap, message = int(match.group(1)), match.group(3)
            run.findings.append(Finding(finding_kind(message), seed, tap, message))
        elif match := REFUSALS.match(line):
            kind = match.group(4) + (AFTER_LOSS if match.group(2) else "")
            run.refusals[kind] = (int(match.group(3)), not match.group(1))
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
    for finding in run.findings:
        finding.start = start
    return run


def finding_kind(message):
    if message.startswith("no way on from here"):
        return "dead end"
    return "unlisted refusal" if message.startswith(UNLISTED) else "error"


def command_of(options, seed, start):
    grown = ["--grown-levels", str(options.grown_levels)] if options.grown_levels else []
    return [options.drive, "--seed", str(seed), "--clock-start", start, *options.driver_options, "monkey", *grown,
            "--taps", str(options.taps)] + (["--faults"] if options.faults else [])


def sweep_one(options, seed, start):
    command = command_of(options, seed, start)
    started = time.monotonic()
    try:
        done = subprocess.run(command + ["--windows"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              errors="replace", timeout=options.limit)
        run = read_run(seed, start, done.stdout, done.returncode)
        output = done.stdout
    except subprocess.TimeoutExpired as expired:
        output = expired.stdout.decode(errors="replace") if isinstance(expired.stdout, bytes) else expired.stdout or ""
        run = read_run(seed, start, output, 0)
        run.findings.append(Finding("time-out", seed, None, f"did not end within {options.limit} s", start=start))
    run.seconds = time.monotonic() - started
    if run.findings:
        replay = shlex.join(command)
        (options.keep / log_name(seed, start)).write_text(replay + "\n" + output)
        for finding in run.findings:
            finding.replay = replay
            print(f"seed {seed} at {start}: {describe(finding)}\n    {replay}", flush=True)
    return run


def log_name(seed, start):
    return f"seed-{seed}-{re.sub(r'[^0-9TZ+-]', '', start)}.log"


def describe(finding):
    where = f"tap {finding.tap}: " if finding.tap is not None else ""
    text = f"{finding.kind}, {where}{finding.message.splitlines()[0]}"
    return text + (f"\n    at {' < '.join(finding.stack)}" if finding.stack else "")


def summarise(options, runs):
    windows = set().union(*(run.windows for run in runs))
    panels = set().union(*(run.panels for run in runs))
    taps = sum(run.taps for run in runs)
    mode = "with faults" if options.faults else "plain"
    if options.grown_levels:
        mode += f", on accounts grown through {options.grown_levels} levels"
    starts = sorted({run.start for run in runs})
    print(f"\nmonkey sweep: {len(runs)} runs of {options.taps} taps, {mode}, seeds {options.seeds}, "
          f"{len(starts)} clock starts from {starts[0]} to {starts[-1]}")
    print(f"  {taps} taps made, {len(windows)} windows and {len(panels)} panels seen, "
          f"{sum(run.seconds for run in runs):.0f} s of runs, the longest {max(run.seconds for run in runs):.0f} s, "
          f"{options.wall_seconds:.0f} s in all at {options.jobs} side by side")
    if options.faults:
        replies, outages, restarts = (sum(run.faults[i] for run in runs) for i in range(3))
        print(f"  the stand-in misbehaved in {replies} replies, went away {outages} times and restarted {restarts}")
    by_kind = defaultdict(lambda: defaultdict(list))
    for run in runs:
        for finding in run.findings:
            # Ports, ids and counts differ from run to run; a refusal's status is part of its kind.
            message = finding.message.splitlines()[0]
            by_kind[finding.kind][message if finding.kind == "unlisted refusal" else re.sub(r"\d+", "N", message)
                                  ].append(finding)
    summarise_refusals(runs)
    if not by_kind:
        print("  no findings")
        return 0
    total = sum(len(found) for messages in by_kind.values() for found in messages.values())
    print(f"  {total} findings in {sum(1 for run in runs if run.findings)} runs:")
    for kind, messages in sorted(by_kind.items()):
        print(f"  {kind}: {sum(len(found) for found in messages.values())}")
        for found in sorted(messages.values(), key=len, reverse=True):
            message = found[0].message.splitlines()[0]
            places = ", ".join(f"{f.seed} at {f.start}" + (f" (tap {f.tap})" if f.tap is not None else "")
                               for f in found)
            print(f"    {message}\n      seeds {places}")
            if found[0].stack:
                print(f"      at {' < '.join(found[0].stack)}")
            print(f"      the first again: {found[0].replay}")
    print(f"  the output of each: {options.keep}/seed-N-START.log")
    return 1


def summarise_refusals(runs):
    """Every kind of refusal met, the most met first, with the runs that met it and the first of them."""
    kinds = defaultdict(list)
    for run in runs:
        for kind, (times, listed) in run.refusals.items():
            kinds[kind].append((times, listed, run))
    if not kinds:
        print("  no refusals")
        return
    total = sum(times for met in kinds.values() for times, _, _ in met)
    unlisted = sum(1 for met in kinds.values() if not met[0][1])
    print(f"  {total} refusals of {len(kinds)} kinds, {unlisted} of them not on the list:")
    for kind, met in sorted(kinds.items(), key=lambda item: (-sum(times for times, _, _ in item[1]), item[0])):
        examples = ", ".join(f"{run.seed} at {run.start}" for _, _, run in met[:EXAMPLES_SHOWN])
        print(f"    {sum(times for times, _, _ in met):6} in {len(met):4} runs{'' if met[0][1] else ', unlisted'}: "
              f"{kind}\n      e.g. seeds {examples}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("drive", help="the wallkeep-drive program of the build to sweep")
    parser.add_argument("--seeds", default="1-20", help="such as 1-500 or 2,5,9")
    parser.add_argument("--starts", help="clock starts, such as 2025-06-15T23:55:00+08:00,2025-12-31T15:55:00Z "
                        f"(default, without a --span: the driver's, {DEFAULT_START})")
    parser.add_argument("--span", help="the first and the last clock start, such as "
                        "2025-01-01T00:00:00+08:00..2025-12-31T23:59:00+08:00, a --step apart (after the --starts)")
    parser.add_argument("--step", type=step, help="between the starts of a --span, such as 3d1h or 90m")
    parser.add_argument("--spread", action="store_true",
                        help="the n-th seed at the n-th start, rather than every seed at every start")
    parser.add_argument("--taps", type=int, default=5000)
    parser.add_argument("--faults", action="store_true", help="have the stand-in misbehave too")
    parser.add_argument("--grown-levels", type=levels, metavar="N",
                        help="start each run on a new account that the campaign has grown through N levels")
    parser.add_argument("--jobs", type=jobs, default=4, help=f"runs side by side, at most {MOST_JOBS}")
    parser.add_argument("--limit", type=int, default=900, help="seconds that one run may take")
    parser.add_argument("--keep", type=Path, help="where the output of runs with findings goes (default: a new folder)")
    parser.epilog = "Options after -- go to every run of the driver, such as --platform QQGame."
    arguments = sys.argv[1:]
    ours, driver_options = (arguments[:arguments.index("--")], arguments[arguments.index("--") + 1:]) if (
        "--" in arguments) else (arguments, [])
    options = parser.parse_args(ours)
    options.driver_options = driver_options
    if any(option.startswith("--clock-start") for option in driver_options):
        parser.error("the clock starts are the sweep's own: --starts or --span")
    if bool(options.span) != bool(options.step):
        parser.error("a --span needs a --step, and a --step a --span")
    try:
        seeds = parse_seeds(options.seeds)
        starts = (parse_starts(options.starts) if options.starts else []) + (
            span_starts(options.span, options.step) if options.span else []) or [DEFAULT_START]
    except argparse.ArgumentTypeError as error:
        parser.error(str(error))
    options.keep = options.keep or Path(tempfile.mkdtemp(prefix="monkey-sweep-"))
    options.keep.mkdir(parents=True, exist_ok=True)
    began = time.monotonic()
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        runs = list(pool.map(lambda pair: sweep_one(options, *pair), pairs(seeds, starts, options.spread)))
    options.wall_seconds = time.monotonic() - began
    return summarise(options, runs)


if __name__ == "__main__":
    sys.exit(main())
