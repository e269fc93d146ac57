#!/usr/bin/env python3
"""Counts the entries (one per sense) and distinct words of 2-5 letters of program folders'
dictionaries, and how many of those words are stems of the spelling dictionary (the "checked"
column); lists the words of the bundled lists (resources/words/*.tsv, resources/definitions/*.tsv)
that are neither such stems nor in not-in-hunspell.txt (the tests fail on those).
Usage: scripts/dev/short_words_counts.py PROGRAM_FOLDER [PROGRAM_FOLDER ...]
e.g. a folder staged before a change, then one staged after it (scripts/stage.sh FOLDER)."""
import collections, glob, os, sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, 'resources')
LENGTHS = range(2, 6)


def fold(w):
    return w.lower().replace('ё', 'е')


def counts(folder):
    entries, words = collections.Counter(), collections.defaultdict(set)
    for n in LENGTHS:
        path = os.path.join(folder, 'DICT', f'dict.{n}')
        if not os.path.exists(path):
            continue
        # newline='' keeps the CR LF pairs, so the split below sees two lines per entry.
        lines = open(path, encoding='cp1251', newline='').read().split('\r\n')
        for w in lines[0::2]:
            w = fold(w.strip())
            if w:
                entries[n] += 1
                words[n].add(w)
    return entries, words


def main():
    stems, lower = set(), collections.defaultdict(set)
    with open('/usr/share/hunspell/ru_RU.dic', encoding='utf-8') as f:
        f.readline()
        for line in f:
            raw = line.split('/')[0].strip()
            stems.add(fold(raw))
            if raw == raw.lower():
                lower[len(raw)].add(fold(raw))
    reviewed = {l.strip() for l in open(os.path.join(RES, 'words/not-in-hunspell.txt'), encoding='utf-8') if l.strip()}
    for path in sorted(glob.glob(os.path.join(RES, 'words/*.tsv')) + glob.glob(os.path.join(RES, 'definitions/*.tsv'))):
        for line in open(path, encoding='utf-8'):
            if not line.strip() or line.startswith('#'):
                continue
            w = line.split('\t')[0]
            if w not in stems and w not in reviewed:
                print(f'not in the spelling dictionary: {w} ({os.path.relpath(path, ROOT)})')
    supply = collections.Counter(len(s) for s in stems if s.isalpha())
    print('spelling dictionary stems (case and ё folded) / lower-case only:')
    print('  ' + '  '.join(f'{n}: {supply[n]}/{len(lower[n])}' for n in LENGTHS))
    for folder in sys.argv[1:]:
        entries, words = counts(folder)
        print(folder)
        print('  len  entries  words  checked')
        for n in LENGTHS:
            print(f'  {n:3} {entries[n]:8} {len(words[n]):6} {len(words[n] & stems):8}')


main()
