#!/usr/bin/env python3
"""Checks the readable tables against the schema and packs them into the two files that the game loads."""

import argparse
import json
import sys
from dataclasses import dataclass
from pathlib import Path

import schema as table_schema

NOTE = "//"  # a member for the reader's eyes only
FLOAT_MAX = 3.4028234e38
DEFAULTS = {"int": 0, "long": 0, "float": 0, "string": ""}
FITS = {
    "int": lambda value: type(value) is int and -(2**31) <= value < 2**31,
    "long": lambda value: type(value) is int and -(2**63) <= value < 2**63,
    "float": lambda value: type(value) in (int, float) and abs(value) <= FLOAT_MAX,
    "string": lambda value: type(value) is str,
}


@dataclass
class Row:
    place: str
    values: dict


def to_json(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def fits(value, scalar, depth):
    if depth == 0:
        return FITS[scalar](value)
    return value is None or (type(value) is list and all(fits(element, scalar, depth - 1) for element in value))


def referenced_keys(value, column):
    """The keys that a value names. Zero and below stand for none."""
    arrays = [[[value]], [value], value][column.depth] or []
    return [key for array in arrays for key in (array or [])[column.positions] if key > 0]


def reject_repeated_members(pairs):
    members = dict(pairs)
    if len(members) < len(pairs):
        names = [name for name, _ in pairs]
        repeated = next(name for name in names if names.count(name) > 1)
        raise ValueError(f"the row that begins {to_json(dict(pairs[:1]))} has column {repeated} twice")
    return members


class Content:
    """The rows of every feature, merged by table, and everything found wrong with them."""

    def __init__(self, schema):
        self.schema = schema
        self.rows = {name: {} for name in schema.tables}
        self.errors = []

    def add_file(self, path):
        table = self.schema.tables.get(path.stem)
        if not table:
            self.errors.append(f"{path}: the schema has no table {path.stem}")
            return
        try:
            rows = json.loads(path.read_text(encoding="utf-8-sig"), object_pairs_hook=reject_repeated_members)
            if type(rows) is not list or any(type(row) is not dict for row in rows):
                raise ValueError("expected an array of objects")
        except ValueError as error:
            self.errors.append(f"{path}: {error}")
            return
        for number, values in enumerate(rows, 1):
            values.pop(NOTE, None)
            self.add_row(table, Row(f"{path}: row {number} ({table.key.name} {values.get(table.key.name)})", values))

    def add_row(self, table, row):
        for name, value in list(row.values.items()):
            column = table.columns.get(name)
            if column and fits(value, column.scalar, column.depth):
                continue
            problem = f"expected {column.type}, found {to_json(value)}" if column else f"not a column of {table.name}"
            self.report(row, name, problem)
            del row.values[name]
        key = row.values.get(table.key.name)
        if key is None:
            self.report(row, table.key.name, "the row has no key")
        elif (first := self.rows[table.name].setdefault(key, row)) is not row:
            self.report(row, table.key.name, f"the key is already used by {first.place}")

    def check_references(self):
        for table in self.schema.tables.values():
            for column in table.columns.values():
                if column.target:
                    self.check_column(table, column)

    def check_column(self, table, column):
        targets = [self.rows[name] for name in self.schema.targets(column)]
        for row in self.rows[table.name].values():
            for key in referenced_keys(row.values.get(column.name, default(column)), column):
                if not any(key in rows for rows in targets):
                    self.report(row, column.name, f"{column.target} has no row {key}")

    def report(self, row, column, problem):
        self.errors.append(f"{row.place}, column {column}: {problem}")

    def pack(self):
        """Returns the merged text, a row to a line, and its index of byte offsets."""
        text, index, offset = ["{\n"], [], 2
        for number, (name, table) in enumerate(self.schema.tables.items(), 1):
            lines = [row_line(table, row) for row in self.rows[name].values()]
            closing = "]\n" if number == len(self.schema.tables) else "],\n"
            block = f'"{name}":[\n' + ",\n".join(lines) + "\n" * bool(lines) + closing
            index.append(f"{name},{offset},{len(lines) + 2}\n")
            text.append(block)
            offset += len(block.encode("utf-8"))
        return "".join(text) + "}\n", "".join(index)


def default(column):
    return None if column.depth else DEFAULTS[column.scalar]


def row_line(table, row):
    return to_json([row.values.get(name, default(column)) for name, column in table.columns.items()])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("schema", type=Path)
    parser.add_argument("tables", type=Path)
    parser.add_argument("output", type=Path, nargs="?", help="leave out to check only")
    options = parser.parse_args()
    try:
        content = Content(table_schema.load(options.schema))
    except table_schema.ContentError as error:
        sys.exit(f"error: {error}")
    for path in sorted(options.tables.rglob("*.json")):
        content.add_file(path)
    content.check_references()
    if content.errors:
        sys.exit("\n".join(f"error: {error}" for error in content.errors))
    if options.output:
        for name, text in zip(("Tables.json", "TablesIndex.json"), content.pack()):
            table_schema.write_if_changed(options.output / name, text)


if __name__ == "__main__":
    main()
