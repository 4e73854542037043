#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Folds the English of new texts into translations/morvelo_en.ts.

Each translations/en_*.tsv holds one text a line: the source text (as the code
writes it, Chinese), a TAB, the English; "\\n" stands for a line break and "\\t"
for a TAB. Where one source text needs two Englishes, a line may start with the
context (the QML file's name, or the C++ translate() context) and a TAB. A text
counted with %n takes its English forms separated by "|" ("%n video|%n videos");
one form serves both.

First the .ts is brought up to date with the code (scripts/update-translations.sh),
then every line fills the entries of its source text that have no English yet
(a line with a context fills that context's entry in any case), and a file whose every
line was used is deleted. Lines that match no text stay in their file, are
listed, and the script ends with 1.
"""
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
TS = ROOT / "translations" / "morvelo_en.ts"


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in "nt\\":
            out.append({"n": "\n", "t": "\t", "\\": "\\"}[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def read_lines(path):
    """(line, context or None, source, english) for each line of a .tsv file."""
    entries = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip():
            continue
        fields = line.split("\t")
        if len(fields) == 2:
            entries.append((line, None, unescape(fields[0]), unescape(fields[1])))
        elif len(fields) == 3:
            entries.append((line, fields[0], unescape(fields[1]), unescape(fields[2])))
        else:
            entries.append((line, None, None, None))
    return entries


def finished(message):
    translation = message.find("translation")
    if translation is None or translation.get("type") is not None:
        return False
    forms = translation.findall("numerusform")
    if forms:
        return all((f.text or "").strip() for f in forms)
    return bool((translation.text or "").strip())


def fill(message, english):
    translation = message.find("translation")
    if translation is None:
        translation = ET.SubElement(message, "translation")
    translation.attrib.pop("type", None)
    if message.get("numerus") == "yes":
        forms = english.split("|")
        for child in list(translation):
            translation.remove(child)
        translation.text = None
        for i in range(2):  # English has two forms
            form = ET.SubElement(translation, "numerusform")
            form.text = forms[min(i, len(forms) - 1)]
    else:
        translation.text = english


def main():
    subprocess.run([str(ROOT / "scripts" / "update-translations.sh")], check=True)
    lists = sorted((ROOT / "translations").glob("en_*.tsv"))
    if not lists:
        print("no translations/en_*.tsv to fold")
        return 0
    tree = ET.parse(TS)
    messages = []  # (context, source, element)
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            messages.append((name, message.findtext("source"), message))
    unused = {}
    for path in lists:
        for line, context, source, english in read_lines(path):
            hits = [m for c, s, m in messages if source is not None and s == source and context in (None, c)]
            # A line for every context fills only what has no English yet: the same
            # Chinese may already read differently where it stands elsewhere.
            for message in hits:
                if context is not None or not finished(message):
                    fill(message, english)
            if not hits:
                unused.setdefault(path, []).append(line)
    # Lines for one context win over lines for every context: apply them last.
    for path in lists:
        for line, context, source, english in read_lines(path):
            if context is not None:
                for c, s, m in messages:
                    if s == source and c == context:
                        fill(m, english)
    tree.write(TS, encoding="utf-8", xml_declaration=True)
    subprocess.run([str(ROOT / "scripts" / "update-translations.sh")], check=True)  # lupdate's layout
    for path in lists:
        if path in unused:
            path.write_text("\n".join(unused[path]) + "\n", encoding="utf-8")
            print(f"{path.relative_to(ROOT)}: no such text in the code:")
            for line in unused[path]:
                print("  " + line)
        else:
            path.unlink()
            print(f"folded and removed {path.relative_to(ROOT)}")
    return 1 if unused else 0


if __name__ == "__main__":
    sys.exit(main())
