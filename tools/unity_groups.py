#!/usr/bin/env python3
"""Groups a target's sources into unity units whose files define no name in common.

Usage: unity_groups.py SIZE OUTPUT SOURCE...

Writes OUTPUT, a CMake script that gives each source that can share a unit a UNITY_GROUP. A unity unit is one
translation unit, so two files may share one only when neither mentions a name that the other declares at namespace
scope (in an unnamed namespace or not): the helpers of both would clash, or a call of one would find the other's. The
declarations are read loosely, taking more names than are declared; a file that defines macros or opens a namespace
with `using namespace` at namespace scope is compiled on its own. The words of the project's headers that a file includes,
directly or not, count as used by it: a header that one file brings into the unit must not meet a name that another
declares for itself.
"""

import re
import sys
from pathlib import Path

KEYWORDS = set("""
alignas alignof asm auto bool break case catch char char8_t char16_t char32_t class co_await co_return co_yield concept
const consteval constexpr constinit const_cast continue decltype default delete do double dynamic_cast else enum
explicit export extern false float for friend goto if inline int long mutable namespace new noexcept nullptr operator
private protected public register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while final override
""".split())

TOKEN = re.compile(r"""
    (?P<skip>//[^\n]*|/\*.*?\*/|R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|\s+)
  | (?P<directive>^[ \t]*\#[^\n]*(?:\\\n[^\n]*)*)
  | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<punct>::|->|.)
""", re.VERBOSE | re.DOTALL | re.MULTILINE)

ROOT = Path(__file__).resolve().parent.parent
INCLUDE_ROOTS = [ROOT / "src", ROOT]
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)
header_words = {}

DECLARATOR_ENDS = {"(", "=", "{", "[", ";", ",", ":"}
TAG_KEYWORDS = {"struct", "class", "union", "enum"}


def tokens(text):
    for match in TOKEN.finditer(text):
        if match.group("skip") is not None or match.group("number") is not None:
            continue
        if match.group("directive") is not None:
            yield ("directive", match.group("directive").strip())
        elif match.group("word") is not None:
            yield ("word", match.group("word"))
        else:
            yield ("punct", match.group("punct"))


def included_words(path, seen):
    """The words of the project's headers that the file includes, and of those that they include."""
    words = set()
    for name in INCLUDE.findall(Path(path).read_text(encoding="utf-8", errors="replace")):
        header = next((root / name for root in INCLUDE_ROOTS if (root / name).is_file()), None)
        if header is None or header in seen:
            continue
        seen.add(header)
        if header not in header_words:
            text = header.read_text(encoding="utf-8", errors="replace")
            header_words[header] = {t for kind, t in tokens(text) if kind == "word"}
        words |= header_words[header]
        words |= included_words(header, seen)
    return words


def names_of(path):
    """The names that the file declares at namespace scope and every word that it uses, or None if it must be
    compiled on its own."""
    toks = list(tokens(Path(path).read_text(encoding="utf-8", errors="replace")))
    used = {text for kind, text in toks if kind == "word"} | included_words(path, set())
    names = set()
    braces = []  # "namespace", "enum" or "other" for each open brace
    parens = 0
    for i, (kind, text) in enumerate(toks):
        if kind == "directive":
            if re.match(r"#\s*define\b", text):
                return None
            continue
        prev = toks[i - 1][1] if i else ""
        after = toks[i + 1][1] if i + 1 < len(toks) else ""
        at_namespace = all(b == "namespace" for b in braces)
        if text == "{":
            braces.append(opened_by(toks, i))
        elif text == "}":
            if braces:
                braces.pop()
        elif text in "([":
            parens += 1
        elif text in ")]":
            parens = max(0, parens - 1)
        elif kind == "word" and braces and braces[-1] == "enum" and after in {"=", ",", "}"}:
            # An unscoped enumeration's values are names of the scope around it.
            if all(b == "namespace" for b in braces[:-1]):
                names.add(text)
        elif kind == "word" and at_namespace and parens == 0:
            if text == "using" and after == "namespace":
                return None
            if text in KEYWORDS or prev in {"::", ".", "->", "namespace", "public", "protected", "private"} or after == "::":
                continue
            if text.isupper() and after == "(":
                continue  # a macro's call
            if prev in TAG_KEYWORDS and i >= 2 and toks[i - 2][1] in {"<", ","}:
                continue  # a template's parameter
            if after in DECLARATOR_ENDS or prev in TAG_KEYWORDS:
                names.add(text)
    return names, used


def opened_by(toks, i):
    """What the brace at toks[i] opens, from the words before it back to the end of the last statement."""
    j = i - 1
    words = []
    while j >= 0 and toks[j][1] not in {";", "{", "}"} and toks[j][0] != "directive":
        words.append(toks[j][1])
        j -= 1
    words.reverse()
    if words and (words[0] == "namespace" or words[:2] == ["inline", "namespace"]):
        return "namespace"
    if words[:1] == ["extern"] and len(words) == 1:
        return "namespace"
    if words and words[0] == "enum" and (len(words) < 2 or words[1] not in {"class", "struct"}):
        return "enum"
    return "other"


def main():
    size, output, sources = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    groups = []  # [names declared, words used, sources]
    for source in sorted(sources):
        found = names_of(source)
        if found is None:
            continue
        names, used = found
        for group in groups:
            # A name that one file declares may not even be mentioned by another: where it is, the other file would
            # find two of it, or call the wrong one.
            if len(group[2]) < size and not (group[1] & names) and not (group[0] & used):
                group[0].update(names)
                group[1].update(used)
                group[2].append(source)
                break
        else:
            groups.append([set(names), set(used), [source]])
    lines = ["# Generated by tools/unity_groups.py."]
    for index, (_, _, members) in enumerate(groups):
        if len(members) < 2:
            continue
        listed = " ".join(f'"{m}"' for m in members)
        lines.append(f"set_source_files_properties({listed} PROPERTIES UNITY_GROUP unit{index})")
    text = "\n".join(lines) + "\n"
    Path(output).parent.mkdir(parents=True, exist_ok=True)
    if not Path(output).exists() or Path(output).read_text() != text:
        Path(output).write_text(text)


if __name__ == "__main__":
    main()
