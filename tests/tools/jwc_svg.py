#!/usr/bin/env python3
"""Renders a CAD text file of the conversion as SVG, to look at a drawing.

    tests/tools/jwc_svg.py INPUT.TXT OUTPUT.svg

A test aid, not a feature: lines, circles, arcs and texts are drawn (y grows
upwards on the sheet, so it is turned over); the line colour follows the
"lc" records, a line type other than 1 is dashed. Every other record is
skipped.
"""
import math
import sys

COLOURS = {1: "#000000", 2: "#1f4fbf", 3: "#1f8f1f", 4: "#bf1f1f", 5: "#bf7f00",
           6: "#8f1fbf", 7: "#1f8f8f", 8: "#7f7f7f", 9: "#3f3f9f"}


def number(field):
    try:
        return float(field)
    except ValueError:
        return None


def render(lines):
    shapes = []
    xs, ys = [], []
    colour, dashed = COLOURS[1], False

    def point(x, y):
        xs.append(x)
        ys.append(y)

    for raw in lines:
        line = raw.rstrip("\r\n")
        fields = line.split()
        if not fields:
            continue
        head = fields[0]
        if head.startswith("lc") and head[2:].isdigit():
            colour = COLOURS.get(int(head[2:]), "#000000")
            continue
        if head.startswith("lt") and head[2:].isdigit():
            dashed = head[2:] != "1"
            continue
        style = 'stroke="%s" stroke-width="0.25" fill="none"%s' % (
            colour, ' stroke-dasharray="2 1"' if dashed else "")
        if head in ("ch", "cs"):
            quote = line.find('"')
            values = [number(f) for f in line[:quote].split()[1:3]] if quote >= 0 else []
            if len(values) == 2 and None not in values:
                x, y = values
                text = line[quote + 1:].replace("&", "&amp;").replace("<", "&lt;")
                point(x, y)
                shapes.append('<text x="%g" y="%g" font-size="3" fill="%s">%s</text>'
                              % (x, -y, colour, text))
            continue
        if head == "ci":
            values = [number(f) for f in fields[1:]]
            if len(values) >= 3 and None not in values[:3]:
                x, y, r = values[:3]
                point(x - r, y - r)
                point(x + r, y + r)
                if len(values) >= 5 and None not in values[3:5] and values[3] != values[4]:
                    a, b = math.radians(values[3]), math.radians(values[4])
                    if b < a:
                        b += 2 * math.pi
                    x1, y1 = x + r * math.cos(a), y + r * math.sin(a)
                    x2, y2 = x + r * math.cos(b), y + r * math.sin(b)
                    large = 1 if b - a > math.pi else 0
                    shapes.append('<path d="M %g %g A %g %g 0 %d 0 %g %g" %s/>'
                                  % (x1, -y1, r, r, large, x2, -y2, style))
                else:
                    shapes.append('<circle cx="%g" cy="%g" r="%g" %s/>' % (x, -y, r, style))
            continue
        values = [number(f) for f in fields]
        if len(values) == 4 and None not in values:
            x1, y1, x2, y2 = values
            point(x1, y1)
            point(x2, y2)
            shapes.append('<line x1="%g" y1="%g" x2="%g" y2="%g" %s/>'
                          % (x1, -y1, x2, -y2, style))
    if not xs:
        xs, ys = [0, 1], [0, 1]
    left, right = min(xs) - 10, max(xs) + 10
    bottom, top = min(ys) - 10, max(ys) + 10
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%g %g %g %g" '
            'width="%d" height="%d" style="background:white">\n%s\n</svg>\n'
            % (left, -top, right - left, top - bottom, int((right - left) * 4),
               int((top - bottom) * 4), "\n".join(shapes)))


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(sys.argv[1], encoding="cp932", errors="replace", newline="") as f:
        svg = render(f.read().split("\r\n"))
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n' + svg)
    return 0


if __name__ == "__main__":
    sys.exit(main())
