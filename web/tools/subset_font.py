#!/usr/bin/python3
"""Subsets the game font for the page to the characters the game can show, as WOFF2.

The characters are those of every string in the game's sources (its data, dialogue, story and
screens), of the pages served beside it, plus a safe set of numbers, kana and punctuation, so a
number or a text put together at play still finds its glyphs. It also writes every text it found,
one JSON list, for the test that lays each of them out with the subset.

Usage: subset_font.py FONT.ttf OUT.woff2 TEXTS.json ROOT
"""
import json
import logging
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def cpp_strings(code, quotes='"'):
    """The string literals of C++ (or JavaScript) source, comments and character literals left
    out; quotes are the marks that open a string rather than a character."""
    out, i, n = [], 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith('//', i):
            i = code.find('\n', i)
            i = n if i < 0 else i
        elif code.startswith('/*', i):
            j = code.find('*/', i + 2)
            i = n if j < 0 else j + 2
        elif c == 'R' and code.startswith('"', i + 1) and not (i and (code[i - 1].isalnum() or code[i - 1] == '_') and code[i - 1] not in 'u8LU'):
            delim_end = code.find('(', i + 2)
            delim = code[i + 2:delim_end]
            end = code.find(')' + delim + '"', delim_end)
            end = n if end < 0 else end
            out.append(code[delim_end + 1:end])
            i = end + len(delim) + 2
        elif c in '"\'`':
            j, text = i + 1, []
            while j < n and code[j] != c and (code[j] != '\n' or c == '`'):
                if code[j] == '\\' and j + 1 < n:
                    esc = code[j + 1]
                    text.append({'n': '\n', 't': '\t', '\\': '\\', '"': '"', "'": "'"}.get(esc, ''))
                    j += 2
                else:
                    text.append(code[j])
                    j += 1
            if c in quotes:
                out.append(''.join(text))
            i = j + 1
        else:
            i += 1
    return out


def page_texts(text):
    """A page's words: everything between its tags (its scripts and styles too, which is safe)."""
    out, depth, cur = [], 0, []
    for ch in text:
        if ch == '<':
            depth += 1
            if cur:
                out.append(''.join(cur))
                cur = []
        elif ch == '>' and depth:
            depth -= 1
        elif not depth:
            cur.append(ch)
    if cur:
        out.append(''.join(cur))
    return [t.strip() for t in out if t.strip()]


def safe_set():
    chars = set(chr(c) for c in range(0x20, 0x7F))           # ASCII
    chars |= set(chr(c) for c in range(0xFF01, 0xFF5F))      # full-width ASCII
    chars |= set(chr(c) for c in range(0x3000, 0x3040))      # Japanese punctuation
    chars |= set(chr(c) for c in range(0x3041, 0x3097))      # hiragana
    chars |= set(chr(c) for c in range(0x309B, 0x30FF))      # katakana
    chars |= set(chr(c) for c in range(0x2010, 0x2028))      # dashes, quotes, ellipses
    chars |= set('×÷±°¥￥・…‥〜～♪★☆♡♥○●◎△▲▽▼□■◆◇→←↑↓〇一二三四五六七八九十百千万円個匹枚回')
    return chars


def main():
    font_in, woff2_out, texts_out, root = sys.argv[1:5]
    root = pathlib.Path(root)
    texts = set()
    for f in sorted((root / 'src').rglob('*')):
        if f.suffix in ('.cpp', '.h'):
            texts.update(t for t in cpp_strings(f.read_text(encoding='utf-8')) if any(ord(ch) > 127 for ch in t))
    for f in sorted((root / 'site').rglob('*')):
        if f.suffix == '.html':
            texts.update(page_texts(f.read_text(encoding='utf-8')))
        elif f.suffix == '.js':
            texts.update(cpp_strings(f.read_text(encoding='utf-8'), '"\'`'))
    texts = set(t for t in texts if any(ord(ch) > 127 for ch in t))
    shown = set()
    for t in texts:
        shown.update(t)
    shown -= set('\n\t')
    chars = safe_set() | shown

    logging.getLogger('fontTools').setLevel(logging.ERROR)
    font = TTFont(font_in)
    cmap = font.getBestCmap()
    lacking = sorted(ch for ch in shown if ord(ch) not in cmap)
    options = subset.Options()
    options.flavor = 'woff2'
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.hinting = True
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(ch) for ch in chars])
    sub.subset(font)
    subset.save_font(font, woff2_out, options)
    pathlib.Path(texts_out).write_text(json.dumps(sorted(texts), ensure_ascii=False, indent=0), encoding='utf-8')
    kept = len(TTFont(woff2_out).getBestCmap())
    print(f'subset_font: {len(texts)} texts, {len(chars)} characters, {kept} in the font'
          + (f'; the font lacks {"".join(lacking)}' if lacking else ''))


if __name__ == '__main__':
    main()
