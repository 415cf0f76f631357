#!/usr/bin/env python3
"""Writes the item-code page of the manual from the bundled catalogues.

    python3 scripts/make_manual_codes.py [data-folder [output-file]]

Reads every master catalogue of the data folder (default data/: the files
"鞘並図*.DAT" that the settings dialog lists, in the same order) and writes
data/manual/codes.html: per catalogue and pipe kind the codes a user types in
the 名称 column, the item names and the sizes each item is made in. A kind
whose table is the same as in a catalogue listed before it refers to that
table instead of repeating it; every kind links back to its catalogue's list
of kinds, and the kinds stand side by side where the page is wide enough
(manual.css). Run it again whenever a catalogue changes; the
tests compare the page with what this script writes. Standard library only.
"""

import csv
import html
import io
import os
import sys

SCRIPT = "scripts/make_manual_codes.py"


# --------------------------------------------------------------------------
# Reading a catalogue (the program's data-set file layout)
# --------------------------------------------------------------------------

class Kind:
    def __init__(self, name, code, label):
        self.name = name
        self.code = code
        self.label = label
        self.sizes = []   # nominal diameters, from item 1
        self.items = []   # (category, name, code, [(first, second) per size])


def fields_of(path):
    """The fields of a data-set file in order: quoted texts and numbers,
    separated by commas and line ends (code page 932)."""
    with open(path, encoding="cp932", newline="") as f:
        text = f.read()
    for row in csv.reader(io.StringIO(text)):
        for field in row:
            yield field


def number(text):
    return float(text.strip() or "0")


def read_catalogue(path):
    it = fields_of(path)
    count = int(number(next(it)))
    next(it)  # the general help lines
    next(it)
    kinds = []
    for _ in range(count):
        name, code = next(it), next(it).strip()
        items, sizes = int(number(next(it))), int(number(next(it)))
        kind = Kind(name, code, next(it))
        next(it)  # the kind's two help lines
        next(it)
        for j in range(1, items + 1):
            category = int(number(next(it)))
            item_name, item_code = next(it), next(it).strip()
            values = [(number(next(it)), number(next(it))) for _ in range(sizes)]
            if j == 1:
                kind.sizes = [v[0] for v in values]
            kind.items.append((category, item_name, item_code, values))
        kinds.append(kind)
    return kinds


def catalogue_files(folder):
    """The catalogue files of a program folder, as the settings dialog lists them."""
    names = [n for n in os.listdir(folder)
             if n.startswith("鞘並図") and n.upper().endswith(".DAT") and "鞘並数量" not in n]
    return sorted(names)


# --------------------------------------------------------------------------
# Writing the page
# --------------------------------------------------------------------------

def num(v):
    return str(int(v)) if v == int(v) else repr(v)


def runs(indices):
    """Consecutive runs of size indices, as (first, last) pairs."""
    out = []
    for i in indices:
        if out and out[-1][1] == i - 1:
            out[-1][1] = i
        else:
            out.append([i, i])
    return out


def size_text(kind, made):
    """The sizes an item is made in: 全口径, or ranges of the kind's size list."""
    if len(made) == len(kind.sizes):
        return "全口径"
    if not made:
        return "—"
    parts = []
    for first, last in runs(made):
        if first == last:
            parts.append(num(kind.sizes[first]))
        elif last == first + 1:
            parts.append(num(kind.sizes[first]) + ", " + num(kind.sizes[last]))
        else:
            parts.append(num(kind.sizes[first]) + "～" + num(kind.sizes[last]))
    return ", ".join(parts)


def standard_lengths(kind):
    """The straight pipe's standard length by size (item 2, code 1)."""
    if len(kind.items) < 2 or kind.items[1][2] != "1":
        return ""
    lengths = [v[1] for v in kind.items[1][3]]
    groups = []
    for i, length in enumerate(lengths):
        if groups and groups[-1][2] == length:
            groups[-1][1] = i
        else:
            groups.append([i, i, length])
    parts = []
    for first, last, length in groups:
        sizes = num(kind.sizes[first])
        if last > first:
            sizes += "～" + num(kind.sizes[last])
        parts.append(sizes + " は " + num(length) + " mm")
    return "、".join(parts)


def kind_body(kind):
    """The heading and table of one kind, without its anchor."""
    e = html.escape
    lines = ['<h3><span class="kindcode">' + e(kind.code) + "</span> " + e(kind.name)
             + ' <span class="label">' + e(kind.label) + "</span></h3>"]
    lines.append('<p class="sizes">口径: ' + ", ".join(num(s) for s in kind.sizes) + "</p>")
    lengths = standard_lengths(kind)
    if lengths:
        lines.append('<p class="sizes">直管の定尺長: ' + e(lengths) + "</p>")
    lines.append('<table class="codes">')
    lines.append("<thead><tr><th>入力記号</th><th>名称</th><th>口径</th></tr></thead>")
    lines.append("<tbody>")
    for category, name, code, values in kind.items[1:]:
        if category == 0:
            continue
        made = [m for m, v in enumerate(values) if v[1] != -1]
        lines.append('<tr><td class="code">' + e(code) + "</td><td>" + e(name) + "</td><td>"
                     + e(size_text(kind, made)) + "</td></tr>")
    lines.append("</tbody>")
    lines.append("</table>")
    return "\n".join(lines)


HEAD = """<!DOCTYPE html>
<!-- Written by scripts/make_manual_codes.py from the bundled catalogues; do not edit by hand. -->
<html lang="ja">
<head>
<meta charset="utf-8">
<title>管種ごとの入力記号 - 鞘並図の自動作図</title>
<link rel="stylesheet" href="manual.css">
</head>
<body class="wide">
<nav class="pages"><a href="index.html">目次</a> | <a href="start.html">起動とファイル</a> | <a href="first.html">はじめての作図</a> | <a href="input.html">入力画面</a> | 入力記号 | <a href="commands.html">メニューとボタン</a> | <a href="settings.html">設定</a> | <a href="outputs.html">出力</a></nav>
<h1>管種ごとの入力記号</h1>
<p>名称欄に入力する記号は、使っているデータファイル（設定の「鞘並図設定」タブ、「鞘並図変換データファイル名」）に入っています。
名称欄に入ると、画面下の「入力記号」「名　　称」の欄にその行の管種の主な記号が表示されます。
ここでは、同梱のデータファイルごとに、全部の記号を管種別の表にしています。</p>
<ul>
<li>入力記号: 名称欄に入力する文字です。小文字や全角で入力しても、半角の大文字として読みます。</li>
<li>名称: データファイルの名称です。画面では、Ｔ字管の分岐径、片落管の小径、曲管の角度、乙字管の高さが後ろに付きます（例: 曲管45ﾟ、二受Ｔ字管75）。</li>
<li>口径: その記号がある口径です。この欄にない口径の行に入力すると「名称コード( <var>記号</var> )は管種( <var>管種</var> )の口径( <var>口径</var> )に有りません、確認してください。　口径 = [ <var>その記号がある口径</var> ]」と表示します。管種の表にない記号は「名称コード( <var>記号</var> )は管種( <var>管種</var> )に有りません、確認してください。」と表示します。どちらも行は変わらず、入力欄に打った文字が選択されて残ります。</li>
<li>乙字管の脚長（W…）、挿し口リング（SKR）、継ぎ輪用接合部品（TOS）のように、データファイルにあっても計算や材料表が内部で使うだけの項目は載せていません。</li>
</ul>
<p>表の寸法（脚長や定尺）はデータファイルの値です。同梱の値には推定値があります。実際の設計に使う前に、メーカーの寸法表と照らしてください。</p>
"""

TAIL = """</body>
</html>
"""


def write_page(folder):
    e = html.escape
    out = [HEAD.rstrip("\n")]
    files = catalogue_files(folder)
    out.append('<p class="toc">データファイル: '
               + " | ".join('<a href="#c%d">%s</a>' % (n + 1, e(f)) for n, f in enumerate(files))
               + "</p>")
    shown = {}  # kind body -> (catalogue file, anchor) of its first table
    for n, name in enumerate(files):
        kinds = read_catalogue(os.path.join(folder, name))
        cid = "c%d" % (n + 1)
        out.append('<section class="catalogue" id="%s">' % cid)
        out.append("<h2>%s（%d 管種）</h2>" % (e(name), len(kinds)))
        out.append('<p class="toc" id="%s-toc">' % cid + " ".join(
            '<a href="#%s-%s">%s</a>' % (cid, e(k.code), e(k.code)) for k in kinds) + "</p>")
        out.append('<div class="kinds">')
        back = '<p class="back"><a href="#%s-toc">%s の管種一覧へ戻る</a></p>' % (cid, e(name))
        for kind in kinds:
            anchor = "%s-%s" % (cid, kind.code)
            body = kind_body(kind)
            out.append('<section class="kind" id="%s">' % e(anchor))
            if body in shown:
                first_file, first_anchor = shown[body]
                out.append('<h3><span class="kindcode">' + e(kind.code) + "</span> " + e(kind.name)
                           + ' <span class="label">' + e(kind.label) + "</span></h3>")
                out.append('<p class="same">表は <a href="#%s">%s の %s</a> と同じです。</p>'
                           % (e(first_anchor), e(first_file), e(kind.code)))
            else:
                shown[body] = (name, anchor)
                out.append(body)
            out.append(back)
            out.append("</section>")
        out.append("</div>")
        out.append("</section>")
    out.append(TAIL.rstrip("\n"))
    return "\n".join(out) + "\n"


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = argv[1] if len(argv) > 1 else os.path.join(root, "data")
    target = argv[2] if len(argv) > 2 else os.path.join(folder, "manual", "codes.html")
    page = write_page(folder)
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
