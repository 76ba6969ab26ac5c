"""Reads the table schema (src/config/schema/*.schema). The format is described in docs/TABLES.md."""

import re
from dataclasses import dataclass, field
from pathlib import Path

COLUMN = re.compile(
    r"(?P<name>\w+)\s+(?P<scalar>int|long|float|string)(?P<depth>(?:\[\]){0,2})"
    r"(?:\s+->\s+(?P<target>\w+)(?:\[(?P<first>\d+)(?:::(?P<step>\d+))?\])?)?"
)


class ContentError(Exception):
    """A fault in the schema or the rows, worded for whoever has to mend the file."""


@dataclass
class Column:
    name: str
    scalar: str
    depth: int  # 0 a value, 1 an array, 2 an array of arrays
    comment: str
    target: str | None  # the table or union whose keys this column holds
    positions: slice  # where in the innermost array those keys stand

    @property
    def type(self):
        return self.scalar + "[]" * self.depth


@dataclass
class Table:
    name: str
    domain: str
    comment: str
    has_accessor: bool = True
    columns: dict[str, Column] = field(default_factory=dict)

    @property
    def key(self):
        return next(iter(self.columns.values()))


@dataclass
class Schema:
    tables: dict[str, Table] = field(default_factory=dict)
    unions: dict[str, list[str]] = field(default_factory=dict)

    def targets(self, column):
        return self.unions.get(column.target, [column.target])


def parse_column(text, comment):
    match = COLUMN.fullmatch(text)
    if not match:
        raise ContentError(f"expected 'Name type [-> Table]', found '{text}'")
    positions = slice(None)
    if match["first"]:
        first = int(match["first"])
        positions = slice(first, None, int(match["step"])) if match["step"] else slice(first, first + 1)
    return Column(match["name"], match["scalar"], len(match["depth"]) // 2, comment, match["target"], positions)


def add_unique(items, item):
    if items.setdefault(item.name, item) is not item:
        raise ContentError(f"{item.name} is declared twice")
    return item


def parse_file(path, schema):
    table, heading = None, ""
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        text, _, comment = (part.strip() for part in line.partition("#"))
        try:
            match text.split():
                case []:
                    heading = f"{heading} {comment}".strip() if comment else ""
                case ["table", name]:
                    table = add_unique(schema.tables, Table(name, path.stem, heading))
                case ["table", name, "no-accessor"]:
                    table = add_unique(schema.tables, Table(name, path.stem, heading, has_accessor=False))
                case ["union", name, *members]:
                    schema.unions.setdefault(name, []).extend(members)
                case _ if table:
                    add_unique(table.columns, parse_column(text, comment))
                case _:
                    raise ContentError("a column outside a table")
        except ContentError as error:
            raise ContentError(f"{path}:{number}: {error}") from None


def load(directory):
    schema = Schema()
    for path in sorted(Path(directory).glob("*.schema")):
        parse_file(path, schema)
    for table in schema.tables.values():
        if not table.columns or table.key.type not in ("int", "string"):
            raise ContentError(f"{table.domain}.schema: {table.name} must begin with an int or string key")
        for column in table.columns.values():
            if column.target and not set(schema.targets(column)) <= schema.tables.keys():
                raise ContentError(f"{table.domain}.schema: {table.name}.{column.name} refers to an unknown table")
    return schema


def write_if_changed(path, text):
    """Leaves an unchanged file alone, so that nothing that depends on it is rebuilt."""
    data = text.encode("utf-8")
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
