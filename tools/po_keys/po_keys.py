#!/usr/bin/env python3
"""Resource strings of the program and the catalogues that translate them.

Every user-visible text is a qv::TResString declared as
    TResString name{"unit.ident", "built-in text"};
(the text may be split into adjacent literals over several lines). This
tool reads them from the sources and compares a catalogue against them.

  po_keys.py list [--root DIR]                 key<TAB>text, one a line (escaped)
  po_keys.py missing CATALOGUE [--root DIR]    keys the catalogue lacks or leaves empty
  po_keys.py stale CATALOGUE [--root DIR]      msgctxt naming no key; msgid differing
                                               from the built-in text
  po_keys.py template [--root DIR] [--only-missing CATALOGUE]
                                               .po entries with empty msgstr, to fill in
  po_keys.py literals [--root DIR]             source lines that hold Chinese text
                                               outside resource strings

Sources are the .h and .cpp files under the program folders (not tests/,
tools/, build*/). Exit status: 0, or 1 when missing/stale found something.
"""
import argparse
import os
import re
import sys

SOURCE_DIRS = ("platform", "frame", "controls", "link", "analysis", "process", "report", "app")
DECL = re.compile(r'\bTResString\s+(\w+)\s*\{\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+),\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)\}')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
CJK = re.compile(r'[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]')


def root_of(args):
    if args.root:
        return args.root
    return os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def source_files(root):
    for top in SOURCE_DIRS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(folder, name)


def c_unescape(body):
    """The text of a C string literal's body (universal names included)."""
    simple = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "a": "\a", "b": "\b",
              "f": "\f", "v": "\v", "?": "?"}
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 >= len(body):
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in "uU":
            width = 4 if e == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif e == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(chr(int(m.group(0), 8)))
            i += 1 + len(m.group(0))
        else:
            out.append(simple.get(e, e))
            i += 2
    return "".join(out)


def joined(literals):
    return "".join(c_unescape(m.group(1)) for m in LITERAL.finditer(literals))


def strip_comments(text):
    # Blank out comments but keep line breaks and string literals.
    def repl(m):
        s = m.group(0)
        return s if s.startswith('"') else re.sub(r"[^\n]", " ", s)
    return re.sub(r'"(?:[^"\\\n]|\\.)*"|//[^\n]*|/\*.*?\*/', repl, text, flags=re.S)


def resource_strings(root):
    """[(key, text, path, line)] in source order; a key declared twice appears once."""
    seen, result = {}, []
    for path in source_files(root):
        with open(path, encoding="utf-8") as f:
            text = strip_comments(f.read())
        for m in DECL.finditer(text):
            key, value = joined(m.group(2)), joined(m.group(3))
            line = text.count("\n", 0, m.start()) + 1
            rel = os.path.relpath(path, root)
            if key in seen:
                if seen[key] != value:
                    print(f"{rel}:{line}: {key} declared again with another text", file=sys.stderr)
                continue
            seen[key] = value
            result.append((key, value, rel, line))
    return result


def po_unquote(s):
    s = s.strip()
    if len(s) < 2 or s[0] != '"' or s[-1] != '"':
        raise ValueError("not a quoted string: " + s)
    return c_unescape(s[1:-1])


def read_catalogue(path):
    """[{ctxt, id, str, fuzzy, line}] without the header entry."""
    entries, cur, field = [], None, None

    def flush():
        nonlocal cur, field
        if cur is not None and cur.get("id") is not None and cur["id"] != "":
            entries.append(cur)
        cur, field = None, None

    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line:
                flush()
                continue
            if line.startswith("#"):
                if field == "str":
                    flush()
                if line.startswith("#,") and "fuzzy" in line:
                    cur = cur or {"line": number}
                    cur["fuzzy"] = True
                continue
            if line.startswith('"'):
                cur[field] += po_unquote(line)
                continue
            word, _, rest = line.partition(" ")
            name = {"msgctxt": "ctxt", "msgid": "id", "msgstr": "str"}.get(word)
            if name is None:
                raise ValueError(f"{path}:{number}: unexpected {word}")
            if name in ("ctxt", "id") and field == "str":
                flush()
            cur = cur or {"line": number}
            cur.setdefault("line", number)
            cur[name] = po_unquote(rest)
            field = name
    flush()
    return entries


def po_quote(text):
    text = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if "\n" not in text:
        return '"' + text + '"'
    parts = text.split("\n")
    lines = ['""'] + ['"' + p + '\\n"' for p in parts[:-1]] + (['"' + parts[-1] + '"'] if parts[-1] else [])
    return "\n".join(lines)


def escaped(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def translated_keys(entries):
    return {e.get("ctxt") for e in entries if e.get("str") and not e.get("fuzzy")}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=("list", "missing", "stale", "template", "literals"))
    parser.add_argument("catalogue", nargs="?")
    parser.add_argument("--root", help="repository folder (default: two levels above this script)")
    parser.add_argument("--only-missing", metavar="CATALOGUE")
    args = parser.parse_args()
    root = root_of(args)
    strings = resource_strings(root)

    if args.command == "list":
        for key, text, _, _ in strings:
            print(f"{key}\t{escaped(text)}")
        return 0

    if args.command == "literals":
        for path in source_files(root):
            with open(path, encoding="utf-8") as f:
                text = strip_comments(f.read())
            declared = set()
            for m in DECL.finditer(text):
                declared.update(range(text.count("\n", 0, m.start()), text.count("\n", 0, m.end()) + 1))
            for number, line in enumerate(text.split("\n")):
                if number in declared:
                    continue
                if any(CJK.search(m.group(1)) for m in LITERAL.finditer(line)):
                    print(f"{os.path.relpath(path, root)}:{number + 1}: {line.strip()}")
        return 0

    if args.command == "template":
        skip = translated_keys(read_catalogue(args.only_missing)) if args.only_missing else set()
        for key, text, path, line in strings:
            if key in skip:
                continue
            print(f"#: {path}:{line}\nmsgctxt {po_quote(key)}\nmsgid {po_quote(text)}\nmsgstr \"\"\n")
        return 0

    if not args.catalogue:
        parser.error("the command needs a catalogue")
    entries = read_catalogue(args.catalogue)
    found = False
    if args.command == "missing":
        have = translated_keys(entries)
        for key, text, path, line in strings:
            if key not in have:
                print(f"{path}:{line}: {key}\t{escaped(text)}")
                found = True
    else:
        builtin = {key: text for key, text, _, _ in strings}
        for e in entries:
            ctxt = e.get("ctxt")
            if ctxt not in builtin:
                print(f"{args.catalogue}:{e['line']}: msgctxt {ctxt!r} names no resource string")
                found = True
            elif builtin[ctxt] != e["id"]:
                print(f"{args.catalogue}:{e['line']}: {ctxt}: msgid {escaped(e['id'])!r} "
                      f"is not the built-in text {escaped(builtin[ctxt])!r}")
                found = True
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
