#!/usr/bin/env python3
"""Adds texts to the built-in language files, or replaces them, from a table file.

    scripts/add-language-texts.py TABLE [TABLE...]

A table holds one block per text: a header naming the section and the key, then one line per
language code, for all ten languages (en-ca may be left out: it takes the English text).

    [TfmMain 19400]
    en=IMPORTANT! Please read below.
    de=WICHTIG! Bitte unten lesen.
    ...

Lines starting with # are comments. A line break inside a text is written as \\n; a text
cannot hold a "[" (the files' reader would take its line for a section header). Each
language file keeps its own byte-order mark and line ends; a key already in a file gets the new
text in its place, a new key goes to the end of its section. Running the same table twice
changes nothing.
"""

import re
import sys
from pathlib import Path

LANGUAGES = ["en", "en-ca", "de", "es", "fr", "it", "pl", "pt", "ru", "uk"]
FOLDER = Path(__file__).resolve().parent.parent / "src" / "localisation" / "languages"
HEADER = re.compile(r"^\[(\w+) (\d+)\]$")
PLACEHOLDER = re.compile(r"%\d|%s")


def read_table(path):
    """[(section, key, {language: text})] in the table's order."""
    entries = []
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        header = HEADER.match(line)
        if header:
            entries.append((header.group(1), int(header.group(2)), {}))
            continue
        language, separator, text = line.partition("=")
        if not separator or not entries or language not in LANGUAGES:
            sys.exit(f"{path}:{number}: neither [Section key] nor language=text: {line}")
        entries[-1][2][language] = text.strip()
    for section, key, texts in entries:
        texts.setdefault("en-ca", texts.get("en", ""))
        missing = [language for language in LANGUAGES if language not in texts]
        if missing:
            sys.exit(f"{path}: [{section} {key}] has no text for {', '.join(missing)}")
        for language, text in texts.items():
            # The language files' reader takes any line with a "[" for a section header.
            if "[" in text:
                sys.exit(f"{path}: [{section} {key}] {language} holds a [, which language files cannot: {text}")
        english = sorted(PLACEHOLDER.findall(texts["en"]))
        for language, text in texts.items():
            if sorted(PLACEHOLDER.findall(text)) != english:
                sys.exit(f"{path}: [{section} {key}] {language} has other placeholders than en: {text}")
    return entries


class LanguageFile:
    def __init__(self, path):
        self.path = path
        raw = path.read_bytes()
        self.bom = raw.startswith(b"\xef\xbb\xbf")
        text = raw.decode("utf-8-sig")
        self.newline = "\r\n" if "\r\n" in text else "\n"
        self.ends_with_newline = text.endswith(self.newline)
        self.lines = text.split(self.newline)
        if self.ends_with_newline:
            self.lines.pop()

    def set(self, section, key, text):
        start = next((i for i, line in enumerate(self.lines) if line.strip().lower() == f"[{section.lower()}]"), None)
        if start is None:
            sys.exit(f"{self.path.name}: no section [{section}]")
        end = next((i for i in range(start + 1, len(self.lines)) if self.lines[i].startswith("[")), len(self.lines))
        for i in range(start + 1, end):
            if self.lines[i].split("=", 1)[0].strip() == str(key):
                self.lines[i] = f"{key}={text}"
                return
        # After the section's last text, before the blank lines that part it from the next one.
        place = end
        while place > start + 1 and not self.lines[place - 1].strip():
            place -= 1
        self.lines.insert(place, f"{key}={text}")

    def write(self):
        text = self.newline.join(self.lines) + (self.newline if self.ends_with_newline else "")
        self.path.write_bytes((b"\xef\xbb\xbf" if self.bom else b"") + text.encode("utf-8"))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    entries = [entry for table in sys.argv[1:] for entry in read_table(table)]
    for language in LANGUAGES:
        file = LanguageFile(FOLDER / f"{language}.lng")
        for section, key, texts in entries:
            file.set(section, key, texts[language])
        file.write()
    print(f"{len(entries)} texts in {len(LANGUAGES)} language files")


if __name__ == "__main__":
    main()
