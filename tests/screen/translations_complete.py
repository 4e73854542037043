#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The English translation is complete and current.

lupdate reads app/ and host/ into a copy of translations/morvelo_en.ts: every
text the code shows must be in the tree's file with its English (none left
unfinished, none missing, none the code no longer has), each English keeping
the source's %1..%9 and %n. And every Chinese text in the code is written
through qsTr()/translate()/QT_TR_NOOP(), so none is shown untranslated.

usage: translations_complete.py SOURCE_DIR LUPDATE
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Shown in both languages as they are: the language choice's heading and the
# name of Chinese in Chinese (app/settings/LanguageChoice.qml).
BOTH_LANGUAGES = {"语言 / Language", "中文"}
CHINESE = re.compile(r"[\u3000-\u9fff\uff00-\uffef]")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
WRAPPED = re.compile(r'\b(qsTr|QT_TR_NOOP|tr)\(\s*$|\b(translate|qsTranslate|QT_TRANSLATE_NOOP)\(\s*"[^"]*"\s*,\s*$')


def messages(ts_path):
    """{(context, source): message element}"""
    found = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"))] = message
    return found


def markers(text):
    return sorted(set(re.findall(r"%(?:[1-9]|n)", text or "")))


def translation_faults(current, tree):
    faults = []
    for key, message in sorted(current.items()):
        where = f"{key[0]}: {key[1]!r}"
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "missing"
        if key not in tree:
            faults.append(f"not in the tree's .ts (run scripts/update-translations.sh): {where}")
        elif kind == "unfinished":
            faults.append(f"no English: {where}")
        elif kind in ("vanished", "obsolete"):
            faults.append(f"no longer in the code: {where}")
        else:
            forms = [f.text for f in translation.findall("numerusform")] or [translation.text]
            for form in forms:
                if not form:
                    faults.append(f"an empty English: {where}")
                elif markers(form) != markers(key[1]):
                    faults.append(f"English {form!r} does not keep the markers {markers(key[1])}: {where}")
    for key in sorted(set(tree) - set(current)):
        faults.append(f"the tree's .ts has a text the code no longer shows: {key[0]}: {key[1]!r}")
    return faults


def untranslated_texts(source):
    faults = []
    files = [p for d in ("app", "host") for p in (source / d).rglob("*") if p.suffix in (".qml", ".cpp", ".h")]
    for path in sorted(files):
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            # A comment starts at a // outside a literal.
            inside, cut = False, len(line)
            i = 0
            while i < len(line):
                if line[i] == "\\" and inside:
                    i += 2
                    continue
                if line[i] == '"':
                    inside = not inside
                elif not inside and line.startswith("//", i):
                    cut = i
                    break
                i += 1
            code = line[:cut]
            for literal in LITERAL.finditer(code):
                text = literal.group(1)
                if not CHINESE.search(text) or text in BOTH_LANGUAGES:
                    continue
                if not WRAPPED.search(code[: literal.start()]):
                    faults.append(f"{path.relative_to(source)}:{number}: shown untranslated: \"{text}\"")
    return faults


def main(argv):
    source, lupdate = pathlib.Path(argv[1]), argv[2]
    ts = source / "translations" / "morvelo_en.ts"
    with tempfile.TemporaryDirectory() as folder:
        copy = pathlib.Path(folder) / "morvelo_en.ts"
        shutil.copy(ts, copy)
        result = subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete", "-source-language",
                                 "zh_CN", "-target-language", "en", "app", "host", "-ts", str(copy)],
                                cwd=source, capture_output=True, text=True)
        if result.returncode != 0:
            print("lupdate failed:\n" + result.stdout + result.stderr)
            return 1
        faults = translation_faults(messages(copy), messages(ts))
    faults += untranslated_texts(source)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} fault(s)" if faults else "the English translation is complete")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
