#!/usr/bin/env python3
"""Checks that a picture PDF holds every definition of a document (Windows-1251 text).

usage: check-pdf-definitions.py DOCUMENT PDF
Lines broken with a hyphen are joined and blanks ignored; exit 0 when every definition is found.
"""
import re
import subprocess
import sys

doc, pdf = sys.argv[1], sys.argv[2]
lines = open(doc, 'rb').read().decode('cp1251').splitlines()
rows = int(lines[0][6:9])
defs = [d for d in lines[1 + rows:] if d.strip() not in ('', '.', '-')]
text = subprocess.run(['pdftotext', '-raw', pdf, '-'], capture_output=True, text=True, check=True).stdout
norm = lambda s: re.sub(r'\s+', '', s)
flat = norm(re.sub(r'-\n', '', text))
missing = [d for d in defs if norm(d) not in flat]
print(f'{len(defs)} definitions, {len(missing)} missing')
for d in missing:
    print('  missing:', d)
sys.exit(1 if missing else 0)
