#!/usr/bin/env python3
"""The strict reader of the CAD text file passes the held small route's file
and fails each deliberate fault put into a copy of it, on the right line.

usage: jwc_strict_test.py CAD_FILE
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jwc_strict  # noqa: E402


def errors_of(data):
    return jwc_strict.Reader("case").read(data)


def main(path):
    with open(path, "rb") as f:
        good = f.read()
    failures = []
    base = errors_of(good)
    if base:
        failures.append("the held file fails: %s" % base[:3])
    lines = good.split(b"\r\n")
    line_at = next(i for i, l in enumerate(lines) if jwc_strict.LINE.fullmatch(l.decode("cp932"))
                   and i > 60)
    text_at = next(i for i, l in enumerate(lines)
                   if l.startswith(b"ch  ") and b"  10  0  " in l and i > 70)
    x1 = lines[line_at].split(b"  ")[0]

    def replaced(index, new):
        copy = list(lines)
        copy[index] = new
        return b"\r\n".join(copy)

    cases = [
        ("bare LF line end", good.replace(b"\r\n", b"\n", 1), 1),
        ("no CR LF at the end", good[:-2], None),
        ("not code page 932", replaced(text_at, lines[text_at] + b"\x81"), text_at + 1),
        ("a header line changed", replaced(3, b"hcw   2.0"), 4),
        ("trailing zero", replaced(line_at, lines[line_at].replace(x1, x1 + b".0", 1)), line_at + 1),
        ("minus zero", replaced(line_at, b"-0  " + lines[line_at].split(b"  ", 1)[1]), line_at + 1),
        ("plus sign", replaced(line_at, b"+" + lines[line_at]), line_at + 1),
        ("sixteen digits", replaced(line_at, b"1.234567890123456  " + lines[line_at].split(b"  ", 1)[1]),
         line_at + 1),
        ("exponent form of a plain number", replaced(line_at, b"1E+01  " + lines[line_at].split(b"  ", 1)[1]),
         line_at + 1),
        ("comma decimal", replaced(line_at, b"1,5  " + lines[line_at].split(b"  ", 1)[1]), line_at + 1),
        ("one blank between fields", replaced(line_at, lines[line_at].replace(b"  ", b" ", 1)), line_at + 1),
        ("layer out of range", replaced(line_at - 1, b"lyg"), line_at),
        ("colour out of range", replaced(3 + 7 + 2, b"lc12"), 13),
        ("a text direction of none of the three", replaced(
            text_at, lines[text_at].replace(b"  10  0  ", b"  10  1  ", 1)), text_at + 1),
        ("a point outside the frame", replaced(line_at, b"5000  0  0  0"), None),
        ("closing lines cut", b"\r\n".join(lines[:-2]), None),
    ]
    for what, data, line_no in cases:
        errors = errors_of(data)
        if not errors:
            failures.append("%s: passed" % what)
        elif line_no is not None and not any(e.startswith("case:%d:" % line_no) for e in errors):
            failures.append("%s: not reported on line %d: %s" % (what, line_no, errors[:2]))
    for f in failures:
        print(f)
    if not failures:
        print("ok: the held file passes, %d faults found" % len(cases))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
