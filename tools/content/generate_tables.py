#!/usr/bin/env python3
"""Writes the C++ side of the table schema: a header for each table and a source file for each domain."""

import argparse
import re
import sys
from pathlib import Path

import schema as table_schema

SCALARS = {"int": "int32_t", "long": "int64_t", "float": "float", "string": "std::string"}


def header_path(table):
    words = re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", table.name)
    return f"config/tables/{words.lower()}.h"


def cpp_type(column):
    return "Array<" * column.depth + SCALARS[column.scalar] + ">" * column.depth


def table_type(table):
    return f"Table<{cpp_type(table.key)}, {table.name}Item>"


def cpp_file(includes, body, is_header=True):
    lines = ["// Generated from src/config/schema. Do not edit."] + ["#pragma once"] * is_header
    lines += [f"#include {path}" if path.startswith("<") else f'#include "{path}"' for path in includes]
    return "\n".join(lines) + f"\n\nnamespace wk::Configs {{\n\n{body}\n\n}}  // namespace wk::Configs\n"


def field(column):
    note = " ".join(filter(None, [column.target and f"-> {column.target}", column.comment]))
    return f"  {cpp_type(column)} {column.name}{{}};" + (f"  ///< {note}" if note else "")


# A table's row is `Configs::<Table>Item` (`Configs::SetSkillTypeItem` for `SetSkillType`), keyed by its first column.
def table_header(table):
    fields = "\n".join(map(field, table.columns.values()))
    body = f"""/// {table.comment}
struct {table.name}Item {{
{fields}

  const {cpp_type(table.key)}& GetIndex() const {{ return {table.key.name}; }}
}};"""
    if table.has_accessor:
        body += f"\n\nconst {table_type(table)}& {table.name}();"
    return cpp_file(["config/table.h"], body)


def columns_name(table):
    return f"k{table.name}Columns"


def reader_name(table):
    return f"Read{table.name}Row"


# Each accessor keeps its table in a static named after it, `_GuideMother` for `GuideMother()`, `_ShopConfig` for
# `ShopConfig()`, made on first use.
def accessor(table):
    return f"""const {table_type(table)}& {table.name}() {{
  static {table_type(table)}* _{table.name} = nullptr;
  return LoadOnce(_{table.name}, "{table.name}", readers::{columns_name(table)}, readers::{reader_name(table)});
}}"""


def reader(table):
    fields = ", ".join(f"row.{name}" for name in table.columns)
    return f"""void {reader_name(table)}(RowReader& reader, {table.name}Item& row) {{
  reader.ReadRow({fields});
}}"""


def reading_header(tables):
    """Each table's columns and line reader, shared by its accessor and the list of readers."""
    lines = []
    for table in tables:
        names = ", ".join(f'"{name}"' for name in table.columns)
        lines.append(f"inline constexpr std::string_view {columns_name(table)}[] = {{{names}}};")
        lines.append(f"void {reader_name(table)}(RowReader& reader, {table.name}Item& row);")
    body = "class RowReader;\n\nnamespace readers {\n\n" + "\n".join(lines) + "\n\n}  // namespace readers"
    return cpp_file(["<string_view>", "config/rows.h"], body)


def readers_list(tables):
    def entry(table):
        read = f"ReadAndDrop<{table.name}Item, readers::{reader_name(table)}>"
        return f'    {{"{table.name}", readers::{columns_name(table)}, {read}}},\n'

    entries = "".join(map(entry, tables))
    body = f"""namespace {{

template <class Row, void (*read)(RowReader&, Row&)>
void ReadAndDrop(RowReader& reader) {{
  Row row;
  read(reader, row);
}}

constexpr TableReader kReaders[] = {{
{entries}}};

}}  // namespace

std::span<const TableReader> TableReaders() {{ return kReaders; }}"""
    includes = ["config/table_readers.h", "config/row_reader.h", "config/row_reading.h", *map(header_path, tables)]
    return cpp_file(includes, body, is_header=False)


READERS_HEADER = """/// A table's name, its columns and the reading of one line into a row that is then dropped: enough to try any line
/// against any table without loading it, as the tables' fuzzer does.
struct TableReader {
  std::string_view name;
  ConfigLoader::ColumnNames columns;
  void (*readLine)(RowReader& reader);
};

/// Every table's, in the schema's order.
std::span<const TableReader> TableReaders();"""


def files(schema):
    tables = list(schema.tables.values())
    for table in tables:
        yield header_path(table), table_header(table)
    for domain in sorted({table.domain for table in tables}):
        members = [table for table in tables if table.domain == domain]
        includes = ["config/load_once.h", "config/row_reading.h", *map(header_path, members)]
        readers = "namespace readers {\n\n" + "\n\n".join(map(reader, members)) + "\n\n}  // namespace readers\n\n"
        body = readers + "\n\n".join(accessor(table) for table in members if table.has_accessor)
        yield f"config/{domain}_tables.cpp", cpp_file(includes, body, is_header=False)
    yield "config/rows.h", cpp_file([], "\n".join(f"struct {table.name}Item;" for table in tables))
    names = "".join(f'    "{table.name}",\n' for table in tables)
    yield "config/names.h", cpp_file([], f"inline constexpr const char* ConfigNamesList[] = {{\n{names}}};")
    yield "config/row_reading.h", reading_header(tables)
    readers_includes = ["<span>", "<string_view>", "config/config_loader.h"]
    yield "config/table_readers.h", cpp_file(readers_includes, "class RowReader;\n\n" + READERS_HEADER)
    yield "config/table_readers.cpp", readers_list(tables)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("schema", type=Path)
    parser.add_argument("output", type=Path)
    options = parser.parse_args()
    try:
        wanted = {options.output / name: text for name, text in files(table_schema.load(options.schema))}
    except table_schema.ContentError as error:
        sys.exit(f"error: {error}")
    for path, text in wanted.items():
        table_schema.write_if_changed(path, text)
    for path in list((options.output / "config").rglob("*.*")):
        if path not in wanted:
            path.unlink()


if __name__ == "__main__":
    main()
