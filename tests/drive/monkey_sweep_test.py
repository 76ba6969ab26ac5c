"""The monkey's sweep over seeds and clock starts, run against a stand-in driver that finds what it is told to."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SWEEP = Path(__file__).resolve().parents[2] / "tools" / "monkey_sweep.py"
# Plays the monkey's output: a finding only for the seed and the start named in FIND, as "SEED@START".
DRIVE = """#!/bin/sh
echo "$@" >> "$0.calls"
case "$FIND" in "$2@$4")
    echo "tap 4024 ($(echo "$@" | sed 's/ --windows$//')): 初始化武器错误，武器ID: 102010" ;;
esac
echo "refusal: 2 UpdateRole 10007 该昵称已被使用"
case "$REFUSE" in "$2")
    echo "tap 7 ($(echo "$@" | sed 's/ --windows$//')): a refusal not on the list of those that stay: OperateBuild 98003 (no text)"
    echo "unlisted refusal: 1 OperateBuild 98003 (no text)" ;;
esac
echo "monkey: 5000 taps in 9000 frames, 3 windows and 1 panels seen, 0 errors"
"""


class MonkeySweepTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = Path(folder.name)
        self.drive = self.root / "drive"
        self.drive.write_text(DRIVE)
        self.drive.chmod(self.drive.stat().st_mode | stat.S_IEXEC)

    def sweep(self, *arguments, find="", refuse=""):
        command = [sys.executable, "-B", SWEEP, self.drive, "--keep", self.root / "found", *arguments]
        return subprocess.run(command, capture_output=True, encoding="utf-8", check=False,
                              env={**os.environ, "FIND": find, "REFUSE": refuse})

    def calls(self):
        return [line.split()[1:4:2] for line in (self.root / "drive.calls").read_text().splitlines()]

    def test_a_span_steps_through_the_calendar_each_start_at_another_hour(self):
        result = self.sweep("--seeds", "1-3", "--spread", "--span",
                            "2025-12-28T22:00:00+08:00..2026-01-04T00:00:00+08:00", "--step", "3d1h")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(sorted(self.calls()), [["1", "2025-12-28T22:00:00+08:00"], ["2", "2025-12-31T23:00:00+08:00"],
                                                ["3", "2026-01-04T00:00:00+08:00"]])
        self.assertIn("3 clock starts from 2025-12-28T22:00:00+08:00 to 2026-01-04T00:00:00+08:00", result.stdout)

    def test_every_seed_runs_at_every_start_unless_spread(self):
        june, december = "2025-06-15T23:55:00+08:00", "2025-12-31T15:55:00Z"
        self.assertEqual(self.sweep("--seeds", "5,6", "--starts", f"{june},{december}").returncode, 0)
        self.assertEqual(sorted(self.calls()), [["5", june], ["5", december], ["6", june], ["6", december]])
        (self.root / "drive.calls").unlink()
        self.assertEqual(self.sweep("--seeds", "5-9", "--spread", "--starts", f"{june},{december}").returncode, 0)
        self.assertEqual(sorted(self.calls()), [["5", june], ["6", december], ["7", june], ["8", december], ["9", june]])

    def test_a_finding_names_its_start_and_the_whole_line_that_repeats_it(self):
        result = self.sweep("--seeds", "9811", "--starts", "2025-06-11T04:00:00Z,2025-06-15T23:55:00+08:00", "--faults",
                            "--grown-levels", "20", "--", "--platform", "QQGame", find="9811@2025-06-15T23:55:00+08:00")
        self.assertEqual(result.returncode, 1)
        replay = (f"{self.drive} --seed 9811 --clock-start 2025-06-15T23:55:00+08:00 --platform QQGame monkey "
                  "--grown-levels 20 --taps 5000 --faults")
        self.assertIn(f"seed 9811 at 2025-06-15T23:55:00+08:00: error, tap 4024: 初始化武器错误，武器ID: 102010\n"
                      f"    {replay}\n", result.stdout)
        self.assertIn(f"the first again: {replay}\n", result.stdout)
        kept = (self.root / "found/seed-9811-2025-06-15T235500+0800.log").read_text()
        self.assertTrue(kept.startswith(replay + "\n"))

    def test_refusals_are_summed_by_kind_and_one_off_the_list_fails_the_sweep(self):
        self.assertIn("6 refusals of 1 kinds, 0 of them not on the list:\n"
                      "         6 in    3 runs: UpdateRole 10007 该昵称已被使用\n", self.sweep("--seeds", "1-3").stdout)
        result = self.sweep("--seeds", "1-3", refuse="2")
        self.assertEqual(result.returncode, 1)
        self.assertIn("7 refusals of 2 kinds, 1 of them not on the list:", result.stdout)
        self.assertIn("1 in    1 runs, unlisted: OperateBuild 98003 (no text)\n      e.g. seeds 2 at 2025-06-11T04:00:00Z",
                      result.stdout)
        self.assertIn("unlisted refusal: 1\n    a refusal not on the list of those that stay: OperateBuild 98003 (no "
                      "text)\n      seeds 2 at 2025-06-11T04:00:00Z (tap 7)", result.stdout)

    def test_bad_options_are_refused_before_any_run(self):
        for arguments, message in [
            (["--starts", "2025-02-29T00:00:00Z"], "not an instant"),
            (["--starts", "2025-06-11T04:00:00"], "not an instant"),
            (["--span", "2025-06-11T04:00:00Z..2025-06-01T04:00:00Z", "--step", "1d"], "ends before it begins"),
            (["--span", "2025-06-11T04:00:00Z", "--step", "1d"], "not a span"),
            (["--span", "2025-06-11T04:00:00Z..2025-06-12T04:00:00Z"], "needs a --step"),
            (["--span", "2025-06-11T04:00:00Z..2025-06-12T04:00:00Z", "--step", "0d"], "a step of no time"),
            (["--span", "2025-06-11T04:00:00Z..2025-06-12T04:00:00Z", "--step", "3x"], "not a step"),
            (["--", "--clock-start", "2025-06-11T04:00:00Z"], "the sweep's own"),
            (["--grown-levels", "0"], "at least one level"),
        ]:
            with self.subTest(arguments):
                result = self.sweep(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)
                self.assertFalse((self.root / "drive.calls").exists())


if __name__ == "__main__":
    unittest.main()
