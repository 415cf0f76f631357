#!/usr/bin/env python3
"""Strict reader of the CAD text file that the conversion writes.

    tests/tools/jwc_strict.py FILE.TXT [FILE.TXT ...]

Independent of the program's writer: it reads the file as the format is
defined and fails on the first kind of every deviation it meets, naming the
line. Checked:

- every line ends with CR LF (no bare CR or LF, nothing after the last CR LF)
  and decodes as code page 932; no control characters;
- the header, line by line: the fixed settings lines, the default state, the
  layer groups with their names, and the title block with its positions;
- every later line is a state line of a known keyword with a value in range
  ("lg" 0 or 1, a layer digit 0-9, A-D or e, f, colours 1-9, line types 1-9,
  text kinds 1-10, reference points 0, 1, 3, 4, 5), or a record of its exact
  form: a line (four numbers), a circle, one of the arc forms, or a text
  ("ch" or "cs") with one of the three directions, fields joined by exactly
  two blanks;
- every number in the general number form: at most 15 significant digits, no
  plus sign, no leading or trailing zeros, no "-0", a point as decimal
  separator, the exponent form E+NN / E-NN exactly when the decimal exponent
  is below -4 or 15 and above;
- the pen selections: each group of state lines after a layer line is one of
  the pens (layer, line type and colour; or layer, reference point and text
  kind), a reference point written exactly when the header's title pen has
  one, the pens that take colour 1 or text kind 1 with the header's values;
- the material table in layer group 1 after the drawing, the sheet frame
  (pen on layer f, four edges of one rectangle) last, then the five closing
  lines with the header's default colour and text kind;
- every drawn point (line ends, circle and arc boxes, text anchors) of the
  drawing and of the table inside the frame.

Exit status 0 when every file passes; 1 with one message a line otherwise.
"""
import re
import sys
from decimal import Decimal

FIXED = [
    "hp",
    "hk 0",
    "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
    "hcw   2.0   2.5   3.5   4.0   5.0   6.0   7.0   8.0   9.0   3.5",
    "hch   2.0   2.5   3.5   4.0   5.0   6.0   7.0   8.0   9.0   3.5",
    "hcd   0.2   0.3   0.4   0.5   0.6   0.7   0.8   1.0   1.1   0.4",
    "hcc   3     3     3     3     3     5     5     5     8     9",
]
LAYER_NAMES = [
    ("ly1", "lyn 配管１"), ("ly2", "lyn 配管２"), ("ly3", "lyn 配管３"),
    ("ly4", "lyn 配管４"), ("ly5", "lyn 配管５"), ("ly6", "lyn 文字"),
    ("ly9", "lyn 寸法１"), ("lyA", "lyn 寸法２"), ("lyB", "lyn 寸法３"),
    ("lyC", "lyn 寸法４"), ("lyD", "lyn 寸法５"), ("lye", "lyn 補助線"),
    ("lyf", "lyn 旗揚げ"),
]
TABLE_GROUP = ["lg1", "lgn 材料表", "ly1", "lyn 罫線", "ly5", "lyn 外枠", "ly6", "lyn 文字", "lg0"]
TITLE = "鞘 並 詳 細 図"
NOTES = ("※　寸法表示：水平延長(管心長)", "※　寸法表示：管心長(水平延長)")
# The two drawing origins: the sheet's corner, or its centre.
ORIGINS = {(0.0, 0.0), (420.5, 297.0)}

LAYERS = set("0123456789ABCDef")
# Pens by layer: the line types of the line pens ("*" any, the existing-pipe
# line type), the reference points of the text pens.
LINE_PENS = {"1": {"1"}, "3": {"1"}, "4": {"1"}, "5": {"1", "*"}, "7": {"1"}, "8": {"1"},
             "e": {"9"}, "f": {"1"}}
TEXT_PENS = {"6": {"0", "1", "3", "4", "5"}, "7": {"1"}, "8": {"4"}}

NUM = r"-?[0-9][0-9.E+-]*"
STATE = re.compile(r"(lg|ly|lc|lt|cn|cc)(.+)")
SLANT = "2.67949192431122"  # the number field of 10 x tan 15 degrees, as written
TEXT = re.compile(r"(ch|cs)  (%s)  (%s)  (10  0|0  10|10  %s)  \"(.*)" % (NUM, NUM, re.escape(SLANT)))
CIRCLE = re.compile(r"ci  (%s)  (%s)(   ?)(%s)" % (NUM, NUM, NUM))
ARC = re.compile(r"ci  (%s)  (%s)  (%s)  ([0-9]+)  ([0-9]+)" % (NUM, NUM, NUM))
ARC_FLAT = re.compile(r"ci  (%s)  (%s)  1  (0  180|180  0)  0  0" % (NUM, NUM))
ARC_TILTED = re.compile(r"ci  (%s)  (%s)  (1\.25  270  90|1\.25  90  270|1\.25  225  135|"
                        r"1\.25  45  315|2  270  90)  1 (%s)" % (NUM, NUM, NUM))
LINE = re.compile(r"(%s)  (%s)  (%s)  (%s)" % (NUM, NUM, NUM, NUM))


def canonical(value):
    """The general number form of a decimal value (15 significant digits)."""
    if value == 0:
        return "0"
    d = Decimal(value)
    d = Decimal(format(d, ".14e"))  # 15 significant digits
    sign = "-" if d < 0 else ""
    digits = format(abs(d), ".14e")
    mantissa, exponent = digits.split("e")
    exponent = int(exponent)
    mantissa = mantissa.replace(".", "").rstrip("0") or "0"
    if exponent < -4 or exponent >= 15:
        body = mantissa[0] + ("." + mantissa[1:] if len(mantissa) > 1 else "")
        return "%s%sE%s%02d" % (sign, body, "-" if exponent < 0 else "+", abs(exponent))
    if exponent < 0:
        return sign + "0." + "0" * (-exponent - 1) + mantissa
    whole = mantissa[:exponent + 1].ljust(exponent + 1, "0")
    fraction = mantissa[exponent + 1:]
    return sign + whole + ("." + fraction if fraction else "")


class Reader:
    def __init__(self, name):
        self.name = name
        self.errors = []
        self.lines = []
        self.index = 0  # the next line to read (0-based)

    def fail(self, line_no, message):
        if len(self.errors) < 50:
            self.errors.append("%s:%d: %s" % (self.name, line_no + 1, message))

    def number(self, text, line_no, what="number"):
        try:
            value = Decimal(text)
        except Exception:
            self.fail(line_no, "%s %r is not a number" % (what, text))
            return 0.0
        if not value.is_finite() or canonical(value) != text:
            self.fail(line_no, "%s %r is not in the number form (%r)"
                      % (what, text, canonical(value) if value.is_finite() else "?"))
        return float(value)

    # -- lines -----------------------------------------------------------
    def split(self, data):
        if not data.endswith(b"\r\n"):
            self.fail(data.count(b"\n"), "the file does not end with CR LF")
        raw_lines = data.split(b"\r\n")
        if raw_lines and raw_lines[-1] == b"":
            raw_lines.pop()
        for n, raw in enumerate(raw_lines):
            if b"\r" in raw or b"\n" in raw:
                self.fail(n, "a bare CR or LF inside the line")
            try:
                text = raw.decode("cp932")
            except UnicodeDecodeError as e:
                self.fail(n, "not code page 932: %s" % e)
                text = raw.decode("cp932", errors="replace")
            if any(ord(c) < 32 or ord(c) == 127 for c in text):
                self.fail(n, "a control character in the line")
            self.lines.append(text)

    def take(self):
        if self.index >= len(self.lines):
            self.fail(self.index, "the file ends early")
            return ""
        line = self.lines[self.index]
        self.index += 1
        return line

    def expect(self, wanted):
        line = self.take()
        if line != wanted:
            self.fail(self.index - 1, "expected %r, found %r" % (wanted, line))
        return line

    def state_value(self, key, low, high):
        """A state line of the keyword with a whole value in low..high."""
        line = self.take()
        m = re.fullmatch(key + r"(0|[1-9][0-9]*)", line)
        if not m:
            self.fail(self.index - 1, "expected %r and a whole number, found %r" % (key, line))
            return None
        value = int(m.group(1))
        if not low <= value <= high:
            self.fail(self.index - 1, "%s value %d out of %d..%d" % (key, value, low, high))
        return value

    def line_record(self):
        line = self.take()
        m = LINE.fullmatch(line)
        if not m:
            self.fail(self.index - 1, "expected a line record, found %r" % line)
            return None
        return [self.number(v, self.index - 1) for v in m.groups()]

    def text_record(self, keyword="ch"):
        line = self.take()
        m = TEXT.fullmatch(line)
        if not m or m.group(1) != keyword or m.group(4) != "10  0":
            self.fail(self.index - 1, "expected a horizontal %r text record, found %r" % (keyword, line))
            return None, None, None
        return self.number(m.group(2), self.index - 1), self.number(m.group(3), self.index - 1), m.group(5)

    # -- header ----------------------------------------------------------
    def header(self):
        for fixed in FIXED:
            self.expect(fixed)
        self.expect("lg0")
        self.expect("ly0")
        self.colour1 = self.state_value("lc", 1, 9)
        self.expect("lt1")
        self.expect("pn1")
        self.kind1 = self.state_value("cn", 1, 10)
        self.expect("#")
        self.expect("lg0")
        self.expect("lgn 配管図")
        for layer, name in LAYER_NAMES:
            self.expect(layer)
            self.expect(name)
        for line in TABLE_GROUP:
            self.expect(line)
        # Title block: two rules, the title, the scale and the note.
        self.expect("ly5")
        self.state_value("lc", 1, 9)
        rule = self.line_record()
        self.expect("ly0")
        if self.state_value("lc", 1, 9) != self.colour1:
            self.fail(self.index - 1, "the second title rule is not in colour 1 of the header")
        rule2 = self.line_record()
        self.expect("ly6")
        self.reference = self.lines[self.index] == "cc0" if self.index < len(self.lines) else False
        if self.reference:
            self.expect("cc0")
        self.state_value("cn", 1, 10)
        title = self.text_record()
        self.expect("ly6")
        if self.reference:
            self.expect("cc0")
        self.state_value("cn", 1, 10)
        scale = self.text_record()
        note = self.text_record()
        if rule is None or rule2 is None or None in (title[0], scale[0], note[0]):
            return
        x0, y0 = rule[0], rule[1]
        if (370 - x0, 560 - y0) not in ORIGINS:
            self.fail(self.index - 1, "the title block stands at (%g, %g), not at a drawing origin" % (x0, y0))
        self.origin = (370 - x0, 560 - y0)
        want = [
            (rule, [x0, y0, x0 + 100, y0], "first title rule"),
            (rule2, [x0, y0 - 1, x0 + 100, y0 - 1], "second title rule"),
            (list(title[:2]), [x0 + 5, y0 + 1], "title position"),
            (list(scale[:2]), [x0 + 80, y0 + 1], "scale position"),
            (list(note[:2]), [x0 + 5, y0 - 10], "note position"),
        ]
        for got, expected, what in want:
            if any(abs(a - b) > 1e-9 for a, b in zip(got, expected)):
                self.fail(self.index - 1, "%s %s, expected %s" % (what, got, expected))
        if title[2] != TITLE:
            self.fail(self.index - 1, "title %r" % title[2])
        if scale[2] != "S=Free":
            self.fail(self.index - 1, "scale text %r" % scale[2])
        if note[2] not in NOTES:
            self.fail(self.index - 1, "dimension note %r" % note[2])

    # -- body ------------------------------------------------------------
    def pen_group(self, start):
        """Checks the state lines from a layer line up to the next layer line
        or record; returns the index after them."""
        layer = self.lines[start][2:]
        keys, values = [], []
        n = start + 1
        while n < len(self.lines):
            m = STATE.fullmatch(self.lines[n])
            if not m or m.group(1) in ("ly", "lg"):
                break
            keys.append(m.group(1))
            values.append(m.group(2))
            n += 1
        where = start
        if layer in LINE_PENS and keys == ["lt", "lc"]:
            if "*" not in LINE_PENS[layer] and values[0] not in LINE_PENS[layer]:
                self.fail(where, "line type %s on layer %s is no pen" % (values[0], layer))
            if layer in ("7", "8") and values[1] != str(self.colour1):
                self.fail(where, "pen on layer %s does not take colour 1 (%s)" % (layer, values[1]))
            return n
        if layer in TEXT_PENS and keys in (["cc", "cn"], ["cn"]):
            if (keys[0] == "cc") != self.reference:
                self.fail(where, "a text pen %s a reference point"
                          % ("without" if self.reference else "with"))
            if keys[0] == "cc":
                if values[0] not in TEXT_PENS[layer]:
                    self.fail(where, "reference point %s on layer %s is no pen" % (values[0], layer))
                if (layer in ("7", "8") or values[0] in ("3", "5")) and values[1] != str(self.kind1):
                    self.fail(where, "pen on layer %s does not take text kind 1 (%s)" % (layer, values[1]))
            return n
        if layer == "6" and keys == [] and not self.reference:
            return n  # a mark text without reference points
        self.fail(where, "no pen: %s" % " ".join([self.lines[start]] + self.lines[start + 1:n]))
        return n

    def state_line(self, n, key, value):
        ranges = {"lc": (1, 9), "lt": (1, 9), "cn": (1, 10)}
        if key == "lg":
            if value not in ("0", "1"):
                self.fail(n, "layer group %r" % value)
        elif key == "ly":
            if value not in LAYERS:
                self.fail(n, "layer %r" % value)
        elif key == "cc":
            if value not in ("0", "1", "3", "4", "5"):
                self.fail(n, "reference point %r" % value)
        else:
            if not re.fullmatch(r"0|[1-9][0-9]*", value):
                self.fail(n, "%s value %r is not a whole number" % (key, value))
                return
            low, high = ranges[key]
            if not low <= int(value) <= high:
                self.fail(n, "%s value %s out of %d..%d" % (key, value, low, high))

    def record(self, n, line, points):
        """Reads one drawing record; adds its points to the list."""
        num = lambda text: self.number(text, n)
        m = TEXT.fullmatch(line)
        if m:
            points.append((num(m.group(2)), num(m.group(3))))
            if m.group(5).strip(" ") == "":
                self.fail(n, "a text record with a blank text")
            return
        if line.startswith("ci  "):
            for form in (ARC_FLAT, ARC_TILTED):
                m = form.fullmatch(line)
                if m:
                    r = 2.0 if form is ARC_TILTED and m.group(3).startswith("2") else \
                        1.25 if form is ARC_TILTED else 1.0
                    if form is ARC_TILTED:
                        num(m.group(4))
                    self.circle_box(num(m.group(1)), num(m.group(2)), r, points)
                    return
            m = ARC.fullmatch(line)
            if m:
                r = num(m.group(3))
                for angle in (m.group(4), m.group(5)):
                    if str(int(angle)) != angle or int(angle) > 360:
                        self.fail(n, "arc angle %r" % angle)
                if r <= 0:
                    self.fail(n, "arc radius %g" % r)
                self.circle_box(num(m.group(1)), num(m.group(2)), r, points)
                return
            m = CIRCLE.fullmatch(line)
            if m:
                r = num(m.group(4))
                if m.group(3) == "   " and m.group(4) != "1.5":
                    self.fail(n, "three blanks before a radius other than 1.5")
                if r <= 0:
                    self.fail(n, "circle radius %g" % r)
                self.circle_box(num(m.group(1)), num(m.group(2)), r, points)
                return
            self.fail(n, "not a circle or arc record: %r" % line)
            return
        m = LINE.fullmatch(line)
        if m:
            x1, y1, x2, y2 = (num(v) for v in m.groups())
            points.extend([(x1, y1), (x2, y2)])
            return
        self.fail(n, "not a record: %r" % line)

    @staticmethod
    def circle_box(x, y, r, points):
        points.extend([(x - r, y - r), (x + r, y + r)])

    def body(self):
        if len(self.lines) - self.index < 10:
            self.fail(self.index, "no drawing, table or closing lines")
            return
        trailer_at = len(self.lines) - 5
        trailer = self.lines[trailer_at:]
        want = ["lg0", "ly0", "lc%s" % self.colour1, "lt1", "cn%s" % self.kind1]
        if trailer != want:
            self.fail(trailer_at, "closing lines %r, expected %r" % (trailer, want))
        # The frame: pen on layer f, then four lines, just before the trailer.
        frame_at = trailer_at - 7
        frame_pen = self.lines[frame_at:frame_at + 3]
        if len(frame_pen) != 3 or frame_pen[0] != "lyf" or frame_pen[1] != "lt1" \
                or not re.fullmatch(r"lc[1-9]", frame_pen[2]):
            self.fail(frame_at, "the sheet frame's pen is missing: %r" % frame_pen)
        edges = []
        for n in range(frame_at + 3, trailer_at):
            m = LINE.fullmatch(self.lines[n])
            if not m:
                self.fail(n, "a frame edge is not a line record")
                return
            edges.append([self.number(v, n) for v in m.groups()])
        top, bottom, left, right = edges
        fx, fy = bottom[0], bottom[1]
        fw, fh = bottom[2] - fx, top[1] - fy
        expected = [[fx, fy + fh, fx + fw, fy + fh], [fx, fy, fx + fw, fy],
                    [fx, fy, fx, fy + fh], [fx + fw, fy, fx + fw, fy + fh]]
        if fw <= 0 or fh <= 0 or any(abs(a - b) > 1e-9 for e, w in zip(edges, expected) for a, b in zip(e, w)):
            self.fail(frame_at + 3, "the four frame edges are not one rectangle: %s" % edges)
        self.frame = (fx, fy, fx + fw, fy + fh)
        # Drawing (group 0), then the table (group 1) up to the frame.
        group = "0"
        table_start = None
        points = {"drawing": [], "table": []}
        n = self.index
        while n < frame_at:
            line = self.lines[n]
            m = STATE.fullmatch(line)
            if m:
                key, value = m.groups()
                self.state_line(n, key, value)
                if key == "lg":
                    if group == "0" and value == "1" and table_start is None:
                        table_start = n
                    elif value != group:
                        self.fail(n, "layer group %s after the table's group" % value)
                    group = value
                    n += 1
                    continue
                if key == "ly":
                    n = self.pen_group(n)
                    continue
                self.fail(n, "a %r line outside a pen" % key)
                n += 1
                continue
            if line in ("pn1", "#") or line.startswith(("lgn ", "lyn ", "h")):
                self.fail(n, "a header line after the header: %r" % line)
                n += 1
                continue
            self.record(n, line, points["drawing" if table_start is None else "table"])
            n += 1
        if table_start is None:
            self.fail(frame_at, "no material table (layer group 1)")
        self.counts = {k: len(v) for k, v in points.items()}
        for part, pts in points.items():
            if not pts:
                continue
            xs, ys = [p[0] for p in pts], [p[1] for p in pts]
            box = (min(xs), min(ys), max(xs), max(ys))
            fx1, fy1, fx2, fy2 = self.frame
            if box[0] < fx1 - 1e-9 or box[1] < fy1 - 1e-9 or box[2] > fx2 + 1e-9 or box[3] > fy2 + 1e-9:
                self.fail(frame_at, "the %s's extent (%g, %g)-(%g, %g) leaves the frame (%g, %g)-(%g, %g)"
                          % ((part,) + box + self.frame))
            setattr(self, part + "_box", box)

    def read(self, data):
        self.split(data)
        self.header()
        if not self.errors:
            self.body()
        return self.errors


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2].strip())
        return 2
    failed = False
    for path in argv[1:]:
        with open(path, "rb") as f:
            data = f.read()
        reader = Reader(path)
        errors = reader.read(data)
        if errors:
            failed = True
            print("\n".join(errors))
        else:
            print("%s: %d lines, drawing %s, table %s, frame %s" % (
                path, len(reader.lines), "(%g, %g)-(%g, %g)" % reader.drawing_box
                if hasattr(reader, "drawing_box") else "empty",
                "(%g, %g)-(%g, %g)" % reader.table_box, "(%g, %g)-(%g, %g)" % reader.frame))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
