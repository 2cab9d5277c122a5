#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the version resource of a Windows program, as its file properties
show it: windows-version-check.py PROGRAM.exe VERSION

The strings of the StringFileInfo block are UTF-16 "key, NUL, padding to four
bytes, value, NUL" records; each one asked for must be there with its value.
"""
import re
import sys

program, version = sys.argv[1], sys.argv[2]
text = open(program, "rb").read()
wanted = {
    "ProductName": "Orvalen",
    "FileDescription": "Orvalen",
    "ProductVersion": version,
    "FileVersion": version,
    "OriginalFilename": "orvalen.exe",
}
failed = False
for key, value in wanted.items():
    record = re.compile(
        re.escape(key.encode("utf-16-le")) + b"(?:\x00\x00)+(.*?)\x00\x00", re.DOTALL
    )
    found = [
        m.group(1) + (b"\x00" if len(m.group(1)) % 2 else b"")
        for m in record.finditer(text)
    ]
    shown = [f.decode("utf-16-le", "replace") for f in found]
    if value not in shown:
        print(f"{program}: {key} is {shown or 'missing'}, not {value!r}", file=sys.stderr)
        failed = True
licence = re.search(
    re.escape("LegalCopyright".encode("utf-16-le")) + b"(?:\x00\x00)+((?:[^\x00].)*)", text, re.DOTALL
)
shown_licence = licence.group(1).decode("utf-16-le") if licence else ""
if "GPL-3.0-or-later" not in shown_licence:
    print(f"{program}: LegalCopyright is {shown_licence!r}, without the licence", file=sys.stderr)
    failed = True
if failed:
    sys.exit(1)
print(f"{program}: Orvalen {version}, {shown_licence}")
