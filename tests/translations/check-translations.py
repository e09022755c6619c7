#!/usr/bin/env python3
"""Checks the translations of the interface's texts.

Usage: check-translations.py LUPDATE SOURCE_DIR [LUPDATE_OPTION...]

- lupdate, run over the sources as the build runs it, finds every text in the context "platform" (a call
  written platform::localizedString("...")) or in the context of an interface file's scene. Any other context
  means a call that lupdate cannot tie to the context the program looks the text up in.
- Every .ts file under translations/ holds the same texts, each with a finished translation that keeps the
  source's placeholders (%1, ...) and its closing ellipsis, and one text has one translation in every context
  (the preferences tell their checkboxes apart by their translated titles).
Prints one line per fault and exits 1 when there is any.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%\d")
# The Arabic texts are embedded right to left; the marks are not part of the words.
EMBEDDING = str.maketrans("", "", "\u202a\u202b\u202c\u202d\u202e")


def messages(path):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            yield name, message.find("source").text, message.find("translation")


def scene_contexts(source_dir):
    names = set()
    for path in glob.glob(os.path.join(source_dir, "src", "resources", "ui", "*.ui")):
        found = ET.parse(path).getroot().find("class")
        if found is not None and found.text:
            names.add(found.text)
    return names


def check_extraction(lupdate, source_dir, options, faults):
    allowed = {"platform"} | scene_contexts(source_dir)
    with tempfile.TemporaryDirectory() as folder:
        extracted = os.path.join(folder, "extracted.ts")
        subprocess.run([lupdate, *options, os.path.join(source_dir, "src"), "-ts", extracted],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for context, source, _ in messages(extracted):
            if context not in allowed:
                faults.append(f"{source!r} is in the context {context!r}: write platform::localizedString(\"...\"), "
                              "qualified, so that the translation is found")


def check_files(source_dir, faults):
    files = sorted(glob.glob(os.path.join(source_dir, "translations", "velmora_*.ts")))
    if not files:
        faults.append("no .ts files under translations/")
    texts = {}
    for path in files:
        name = os.path.basename(path)
        by_source = {}
        keys = set()
        for context, source, translation in messages(path):
            keys.add((context, source))
            where = f"{name}: {context}: {source!r}"
            text = (translation.text or "") if translation is not None else ""
            kind = translation.get("type") if translation is not None else None
            if kind or not text:
                faults.append(f"{where} has no finished translation ({kind or 'empty'})")
                continue
            words = text.translate(EMBEDDING)
            if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(words)):
                faults.append(f"{where}: the translation {text!r} changes the placeholders")
            if source.endswith(("...", "…")) and not words.endswith(("...", "…")):
                faults.append(f"{where}: the translation {text!r} lost the closing ellipsis")
            if by_source.setdefault(source, text) != text:
                faults.append(f"{where}: translated as {by_source[source]!r} and as {text!r} in another context")
        texts[name] = keys
    names = list(texts)
    for name in names[1:]:
        for context, source in sorted(texts[name] ^ texts[names[0]]):
            faults.append(f"{name} and {names[0]} differ in {context}: {source!r}; run the update_translations target")


def main():
    lupdate, source_dir, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    faults = []
    check_extraction(lupdate, source_dir, options, faults)
    check_files(source_dir, faults)
    for fault in faults:
        print(f"check-translations: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
