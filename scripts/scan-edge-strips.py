#!/usr/bin/env python3
# Research tool, not part of the build: finds the edge strips of src/scanword/ScanTileEdges.cpp with
# scripts/scan-torus-search.cpp and prints the table.
#
#   g++ -O2 -o /tmp/scan-torus-search scripts/scan-torus-search.cpp
#   scripts/scan-edge-strips.py /tmp/scan-torus-search TILE... > strips.json
#   scripts/scan-edge-strips.py --cpp strips.json   (the table for ScanTileEdges.cpp)
#
# For every side and every place where that side can cut the pattern (6 columns, 12 rows) it sets up
# a window: 14 lines of the pattern, fixed, beside K free lines that end at the grid's edge. The
# window repeats along the side (12 rows or 6 columns) and the 9 pattern lines farthest from the
# edge do not count (the window's own cut falls there). Widths and the four-letter words allowed per
# repetition are tried in the order of ORDER. Words are at most MAXLEN_<side> letters (environment,
# default 16): the delivered right strips were found with MAXLEN_R=10, because right strips with
# longer words stack long across words that the filler could not fill.
import json, os, subprocess, sys, tempfile

TILES = [
    ["D.DD.D", "....D.", "....D.", ".D....", "....D.", ".D....", "DD.D.D", ".....D", ".....D", "..D...", ".....D", "..D..."],
    ["...D..", "...D..", "D.....", "...D..", "D.....", "DD.DD.", ".....D", "..D...", ".....D", "..D...", ".....D", ".DD.DD"],
    [".....D", "..D...", ".....D", "..D...", ".....D", "DDD.D.", "...D..", "D.....", "...D..", "D.....", "...D..", "DD.DD."],
]
FIXED, IGNORED = 14, 9
ORDER = {"L": [(5, 0), (6, 0), (7, 0), (8, 0), (5, 1), (4, 1), (6, 1), (7, 1), (7, 2), (8, 2)],
         "T": [(3, 0), (4, 0), (5, 0), (6, 0), (4, 1), (5, 1), (5, 2), (6, 2)]}
ORDER["R"], ORDER["B"] = ORDER["L"], ORDER["T"]


def cell(t, x, y):
    return "#" if TILES[t][y % 12][x % 6] == "D" else "o"


def search(tool, side, t, phase, k, allow4, seed=1):
    """The strip of width k for `side` at `phase` (see ScanTileEdges.h), or None."""
    env = dict(os.environ, MAXLEN=os.environ.get("MAXLEN_" + side, "16"), MINLEN="5", ALLOW4=str(allow4),
               RESTARTS=os.environ.get("RESTARTS", "2"), ITERS=os.environ.get("ITERS", "80000"))
    if side in "LR":
        p, q, bx, by = FIXED + k, 12, 1, 0
        if side == "L":
            rows = ["".join("." if x < k else cell(t, x + phase, y) for x in range(p)) for y in range(q)]
            env["IGNORE_R"] = str(IGNORED)
        else:  # the column past the edge has pattern column `phase`
            r = phase - k - FIXED
            rows = ["".join("." if x >= FIXED else cell(t, x + r, y) for x in range(p)) for y in range(q)]
            env["IGNORE_L"] = str(IGNORED)
    else:
        p, q, bx, by = 6, FIXED + k, 0, 1
        if side == "T":
            rows = ["".join("." if y < k else cell(t, x, y + phase) for x in range(p)) for y in range(q)]
            env["IGNORE_B"] = str(IGNORED)
        else:
            s = phase - k - FIXED
            rows = ["".join("." if y >= FIXED else cell(t, x, y + s) for x in range(p)) for y in range(q)]
            env["IGNORE_T"] = str(IGNORED)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("\n".join(rows) + "\n")
    try:
        run = subprocess.run([tool, str(p), str(q), str(bx), str(by), str(seed), f.name],
                             capture_output=True, text=True, env=env)
    finally:
        os.unlink(f.name)
    if run.returncode != 0:
        return None
    out = [line for line in run.stdout.splitlines() if not line.startswith("words")]
    strip = {"L": [r[:k] for r in out], "R": [r[FIXED:] for r in out], "T": out[:k], "B": out[FIXED:]}[side]
    return ["".join("." if c == "." else "D" for c in r) for r in strip]


DIGITS = str.maketrans("0123456789", "DDDDDDDDDD")  # the search prints each definition by its code


def table(found):
    lines = []
    for t in range(len(TILES)):
        if not any(found.get(f"{t}{side}{phase}") for side in "LRTB" for phase in range(12)):
            continue  # patterns without strips are left out of the table
        lines.append("    {")
        for side in "LRTB":
            lines.append("        { // " + {"L": "left", "R": "right", "T": "top", "B": "bottom"}[side])
            for phase in range(12):
                strip = found.get(f"{t}{side}{phase}") if phase < (6 if side in "LR" else 12) else None
                lines.append("            " + ('"' + "/".join(strip).translate(DIGITS) + '"' if strip else "nullptr") + ",")
            lines.append("        },")
        lines.append("    },")
    return "\n".join(lines)


def main():
    if sys.argv[1] == "--cpp":
        print(table(json.load(open(sys.argv[2]))))
        return
    tool, tiles = sys.argv[1], [int(a) for a in sys.argv[2:]]
    found = {}
    for t in tiles:
        for side in "LRTB":
            for phase in range(6 if side in "LR" else 12):
                strip = None
                for k, allow4 in ORDER[side]:
                    strip = search(tool, side, t, phase, k, allow4)
                    if strip:
                        break
                found[f"{t}{side}{phase}"] = strip
                print(t, side, phase, strip, file=sys.stderr, flush=True)
    print(json.dumps(found))


if __name__ == "__main__":
    main()
