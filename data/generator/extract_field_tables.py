#!/usr/bin/env python3
"""Transcribes the field tables of the stored records into the generator's
description files, mechanically, so that no field is retyped.

Usage: extract_field_tables.py RECORDS.md OUT_DIR KEYS_FIXTURE

RECORDS.md is the reference of the data model's records, in Markdown: a
section for each record family (a heading "# <number>: <title>"), whose tables
list every field of a record class with its type and, where it has one, the
key it is streamed under; the section of the record generator names the
description class and the modules of each record class.

Writes one OUT_DIR/<RecordClass>.desc per record class and KEYS_FIXTURE, the
streamed keys of every class as the tables give them (their Key column where
they have one), which the record tests compare with what the records write.

Description file format, one item per line:
  class <RecordClass>
  meta <DescriptionClass>
  module <ModuleName>
  basemodule <BaseModuleName>
  sdp                                  (records tied to a statement)
  field <Name> <Kind> [<Type>] [nostream]
Kinds: Integer Int64 String Boolean TDateTime enum set list placeholder.
"""
import os
import re
import sys

ELEMENTARY = {"Integer", "Int64", "String", "Boolean", "TDateTime"}
SETS = {"TSurseDeVenituri": "TSurseDeVenit"}
# Record classes whose records belong to one payroll statement.
SDP = {"TAngajatV2", "TTStructuraConfigurareV2", "TIncadrareDidacticaCompletataV2",
       "TIncadrareDidacticaSimplaV2", "TIncadrareNondidacticaV2", "TPersoanaInIntretinere2V2",
       "TLunaCurentaV2"}
# The sections that hold field tables, by their titles: the record
# generator's (description classes and modules), one for each record family,
# and that of the records the program carries without using them.
SECTIONS = {
    "Record generator": "generator",
    "Employee record": "employee",
    "Configuration record": "configuration",
    "Bonus and bonus-method records": "bonuses",
    "Deduction record": "deduction",
    "Employment records": "employments",
    "Dependant records": "dependants",
    "Records without run-time use": "unused",
}
# The record class of a section's first tables, where no class heading
# precedes them.
FIRST_CLASS = {"employee": "TAngajatV2", "configuration": "TTStructuraConfigurareV2",
               "deduction": "TRetinereV2"}


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def unquote(s):
    s = s.strip()
    m = re.fullmatch(r"`([^`]*)`", s)
    if m:
        return m.group(1)
    return s


def parse_type(text):
    """(kind, type name) of a table's type cell."""
    t = text.strip()
    m = re.match(r"list of `(\w+)`", t)
    if m:
        return "list", m.group(1)
    m = re.match(r"placeholder \(?`(\w+)`\)?", t)
    if m:
        return "placeholder", m.group(1)
    t = unquote(t.split(",")[0].strip())
    if t in ELEMENTARY:
        return t, t
    if t in SETS:
        return "set", t
    if re.fullmatch(r"T\w+", t):
        return "enum", t
    raise ValueError("unknown type cell: " + text)


def key_of(cls, cell):
    """The streamed key a table gives, or None for a field that is not streamed."""
    c = cell.strip()
    if c.startswith("not streamed") or c.startswith("none"):
        return None
    c = c.strip('"')
    if "." not in c:
        c = cls.lower() + "." + c + ".1"
    return c


class Record:
    def __init__(self, cls):
        self.cls = cls
        self.fields = []  # (name, kind, type, streamed)
        self.keys = []    # keys given by the table, in order

    def add(self, name, kind, typ, key, nostream=False):
        streamed = kind not in ("list", "placeholder") and not nostream
        self.fields.append((name, kind, typ, streamed))
        if streamed:
            self.keys.append(key if key else "%s.%s.1" % (self.cls.lower(), name.lower()))


def main():
    doc, outdir, keysfile = sys.argv[1:4]
    lines = open(doc, encoding="utf-8").read().split("\n")

    records = {}
    order = []

    def rec(cls):
        if cls not in records:
            records[cls] = Record(cls)
            order.append(cls)
        return records[cls]

    modules = {}  # record class -> (meta, module, base module)
    section = None
    current = None
    block = None  # pending expansion of a numbered block of the configuration
    i = 0
    while i < len(lines):
        line = lines[i]
        m = re.match(r"# [^:]*: (.+)$", line)
        if m:
            section = SECTIONS.get(m.group(1).strip())
            current = FIRST_CLASS.get(section)
            i += 1
            continue
        if section is None:
            i += 1
            continue
        m = re.match(r"\*`(T\w+V2)`\*", line)
        if m:
            current = m.group(1)
        if section == "generator":
            m = re.match(r'The trial modules are "(\w+)" \(base "(\w+)", description `(\w+)`\) and '
                         r'"(\w+)" \(base "(\w+)", description `(\w+)`\)', line)
            if m:
                modules["TModDeCalculV2"] = (m.group(3), m.group(1), m.group(2))
                modules["TMetodaCalculSporProcentBazaV2"] = (m.group(6), m.group(4), m.group(5))
        if section == "configuration" and line.startswith("*Fields 77 to 236"):
            block = ("UserPco", 20)
        if section == "configuration" and line.startswith("*Fields 245 to 264"):
            block = ("Dif", 4)
        if section == "unused" and line.startswith("Fields of `TLunaCurentaV2`"):
            current = "TLunaCurentaV2"
        if not line.startswith("|"):
            i += 1
            continue
        # A table: header, rule, rows.
        header = cells(line)
        rows = []
        i += 2
        while i < len(lines) and lines[i].startswith("|"):
            rows.append(cells(lines[i]))
            i += 1
        h = [x.lower() for x in header]
        if section == "generator" and h[:2] == ["description class", "record class"]:
            for r in rows:
                meta, cls = unquote(r[0]), unquote(r[1])
                modules.setdefault(cls, (meta, r[2].strip('"'), r[3].strip('"')))
            continue
        if section == "unused" and h[0] == "record class":
            for r in rows:
                cls = unquote(r[0])
                if "next table" in r[4]:
                    continue
                R = rec(cls)
                for item in r[4].split(";"):
                    name, typ = [x.strip() for x in item.split(":")]
                    kind, tname = parse_type(typ)
                    R.add(unquote(name), kind, tname, None)
            continue
        if h[:2] == ["k", "suffix"] and block:
            prefix, count = block
            R = rec(current)
            for n in range(1, count + 1):
                for r in rows:
                    kind, tname = parse_type(r[2])
                    name = "%s%d%s" % (prefix, n, unquote(r[1]))
                    R.add(name, kind, tname, None)
            block = None
            continue
        if "field" not in h or not any(x in h for x in ("type", "kind")):
            continue
        fi = h.index("field")
        ti = h.index("type") if "type" in h else h.index("kind")
        ki = h.index("key") if "key" in h else None
        R = rec(current)
        for r in rows:
            name = r[fi]
            kind, tname = parse_type(r[ti])
            nostream = "NuGenerezStreamReadWrite" in r[ti] or (
                ki is not None and key_of(R.cls, r[ki]) is None and kind not in ("list", "placeholder"))
            m = re.fullmatch(r"`(\w*?)(\d+)(\w*)` to `(\w*?)(\d+)(\w*)`", name)
            if m:  # a numbered run of fields written as one row
                for n in range(int(m.group(2)), int(m.group(5)) + 1):
                    nm = "%s%d%s" % (m.group(1), n, m.group(3))
                    R.add(nm, kind, tname, None, nostream)
                continue
            name = unquote(name)
            key = key_of(R.cls, r[ki]) if ki is not None else None
            R.add(name, kind, tname, key, nostream)

    os.makedirs(outdir, exist_ok=True)
    with open(keysfile, "w", encoding="utf-8") as kf:
        kf.write("# Streamed keys of every record class, in table order.\n")
        for cls in order:
            R = records[cls]
            meta, module, base = modules[cls]
            with open(os.path.join(outdir, cls + ".desc"), "w", encoding="utf-8") as f:
                f.write("class %s\nmeta %s\nmodule %s\nbasemodule %s\n" % (cls, meta, module, base))
                if cls in SDP:
                    f.write("sdp\n")
                for name, kind, tname, streamed in R.fields:
                    extra = ""
                    if kind in ("enum", "set", "list", "placeholder"):
                        extra = " " + tname
                    if kind not in ("list", "placeholder") and not streamed:
                        extra += " nostream"
                    f.write("field %s %s%s\n" % (name, kind, extra))
            for k in R.keys:
                kf.write("%s %s\n" % (cls, k))
            print("%-36s %3d fields %3d keys" % (cls, len(R.fields), len(R.keys)))


if __name__ == "__main__":
    main()
