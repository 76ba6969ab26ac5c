"""The content build's checks, run on a schema of three small tables."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools" / "content"
SCHEMA = """
table Monster
  ID    int
  Name  string
table Gem
  ID  int
table Level
  ID       int
  Speed    float
  Boss     int      -> Monster
  Stages   int[][]  -> Monster[2::2]
  Rewards  int[][]  -> Loot[0]
union Loot Gem Monster
"""


class ContentBuildTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = Path(folder.name)
        self.write("game.schema", SCHEMA)
        self.write("tables/a/Monster.json", '[{"ID": 1, "Name": "僵尸"}]')

    def write(self, name, text):
        (self.root / name).parent.mkdir(parents=True, exist_ok=True)
        (self.root / name).write_text(text, encoding="utf-8")

    def run_tool(self, tool, *arguments):
        command = [sys.executable, "-B", TOOLS / tool, ".", *arguments]
        return subprocess.run(command, cwd=self.root, capture_output=True, encoding="utf-8", check=False)

    def test_features_are_merged_and_the_index_counts_bytes(self):
        self.write("tables/b/Monster.json", '[{"ID": 2, "//": "a note"}]')
        self.write("tables/b/Level.json", '[{"Stages": [[0, 9, 1, 30, 2, 40]], "ID": 5}]')
        self.assertEqual(self.run_tool("pack_tables.py", "tables", "out").stderr, "")
        packed = (self.root / "out/Tables.json").read_bytes()
        self.assertEqual(json.loads(packed)["Monster"], [[1, "僵尸"], [2, ""]])
        _, offset, count = (self.root / "out/TablesIndex.json").read_text().splitlines()[-1].split(",")
        lines = packed[int(offset) :].splitlines()[: int(count)]
        self.assertEqual(lines, [b'"Level":[', b"[5,0,0,[[0,9,1,30,2,40]],null]", b"]"])

    def test_faults_name_file_row_and_column(self):
        for row, message in [
            ('{"ID": 7, "Boss": 1.5}', "row 2 (ID 7), column Boss: expected int, found 1.5"),
            ('{"ID": 7, "Boss": true}', "column Boss: expected int"),
            ('{"ID": 7, "Boss": 2147483648}', "column Boss: expected int"),
            ('{"ID": 7, "Speed": NaN}', "column Speed: expected float"),
            ('{"ID": 7, "Stages": [1]}', "column Stages: expected int[][]"),
            ('{"ID": 7, "Bos": 1}', "column Bos: not a column of Level"),
            ('{"ID": 7, "Boss": 3}', "column Boss: Monster has no row 3"),
            ('{"ID": 7, "Stages": [[0, 9, 1, 30, 3, 40]]}', "column Stages: Monster has no row 3"),
            ('{"ID": 7, "Rewards": [[1, 5], [3, 1]]}', "column Rewards: Loot has no row 3"),
            ('{"ID": 6}', "already used by tables/b/Level.json: row 1"),
            ('{"Boss": 1}', "the row has no key"),
            ('{"ID": 7, "Boss": 1, "Boss": 0}', "column Boss twice"),
            ('{"ID": 7,}', "line 1"),
        ]:
            with self.subTest(row):
                self.write("tables/b/Level.json", f'[{{"ID": 6}}, {row}]')
                result = self.run_tool("pack_tables.py", "tables", "out")
                self.assertEqual(result.returncode, 1)
                self.assertIn("tables/b/Level.json: ", result.stderr)
                self.assertIn(message, result.stderr)
                self.assertFalse((self.root / "out").exists())

    def test_a_schema_change_rewrites_only_its_own_header(self):
        self.run_tool("generate_tables.py", "out")
        before = {path: path.stat().st_mtime_ns for path in (self.root / "out/config/tables").iterdir()}
        self.write("game.schema", SCHEMA.replace("Name  string", "Title  string"))
        self.run_tool("generate_tables.py", "out")
        self.assertEqual([path.name for path, time in before.items() if path.stat().st_mtime_ns != time], ["monster.h"])


if __name__ == "__main__":
    unittest.main()
