#!/usr/bin/env python3
"""Makes the "Jost Tabular" faces from the bundled Jost faces.

Qt (6.4 here) cannot switch on a font's OpenType features, so Jost's tabular figures ("tnum")
are out of reach of the text styles that ask for them. This writes a copy of a face in which the
digits 0-9 map straight to those tabular glyphs and the family is renamed "Jost Tabular": a
style that wants figures of equal width (a page number, a timer, a count in a column) asks for
that family first, and measures and draws with it like any other font. Everything else in the
face (outlines, metrics, kerning of the other glyphs) is left as it is.

Only the standard library is used. Usage:
    scripts/make_tabular_font.py SOURCE.ttf TARGET.ttf
The faces it made are kept in app/assets/fonts; run it again after replacing a Jost file.
"""
import struct
import sys

FAMILY = "Jost"
TABULAR_FAMILY = "Jost Tabular"
DIGITS = [ord(c) for c in "0123456789"]


def read_tables(data):
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _checksum, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode("latin-1")] = data[offset:offset + length]
    return tables


def coverage_glyphs(table, offset):
    fmt = struct.unpack(">H", table[offset:offset + 2])[0]
    count = struct.unpack(">H", table[offset + 2:offset + 4])[0]
    if fmt == 1:
        return list(struct.unpack(">%dH" % count, table[offset + 4:offset + 4 + 2 * count]))
    glyphs = []
    for i in range(count):
        start, end, _index = struct.unpack(">HHH", table[offset + 4 + 6 * i:offset + 10 + 6 * i])
        glyphs.extend(range(start, end + 1))
    return glyphs


def tabular_substitutions(gsub):
    """glyph -> its tabular form, from the single substitutions of the "tnum" feature."""
    _version, _scripts, features, lookups = struct.unpack(">IHHH", gsub[0:10])
    feature_count = struct.unpack(">H", gsub[features:features + 2])[0]
    lookup_indices = []
    for i in range(feature_count):
        record = features + 2 + 6 * i
        if gsub[record:record + 4] != b"tnum":
            continue
        table = features + struct.unpack(">H", gsub[record + 4:record + 6])[0]
        count = struct.unpack(">H", gsub[table + 2:table + 4])[0]
        lookup_indices.extend(struct.unpack(">%dH" % count, gsub[table + 4:table + 4 + 2 * count]))
    mapping = {}
    for index in lookup_indices:
        lookup = lookups + struct.unpack(">H", gsub[lookups + 2 + 2 * index:lookups + 4 + 2 * index])[0]
        kind, _flags, subtables = struct.unpack(">HHH", gsub[lookup:lookup + 6])
        if kind != 1:
            continue
        for s in range(subtables):
            sub = lookup + struct.unpack(">H", gsub[lookup + 6 + 2 * s:lookup + 8 + 2 * s])[0]
            fmt, cover = struct.unpack(">HH", gsub[sub:sub + 4])
            glyphs = coverage_glyphs(gsub, sub + cover)
            if fmt == 1:
                delta = struct.unpack(">h", gsub[sub + 4:sub + 6])[0]
                for g in glyphs:
                    mapping[g] = (g + delta) & 0xFFFF
            else:
                count = struct.unpack(">H", gsub[sub + 4:sub + 6])[0]
                targets = struct.unpack(">%dH" % count, gsub[sub + 6:sub + 6 + 2 * count])
                mapping.update(zip(glyphs, targets))
    return mapping


def read_cmap4(cmap):
    count = struct.unpack(">H", cmap[2:4])[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if (platform, encoding) not in ((3, 1), (0, 3)) or struct.unpack(">H", cmap[offset:offset + 2])[0] != 4:
            continue
        segments = struct.unpack(">H", cmap[offset + 6:offset + 8])[0] // 2
        at = offset + 14
        ends = struct.unpack(">%dH" % segments, cmap[at:at + 2 * segments])
        at += 2 * segments + 2
        starts = struct.unpack(">%dH" % segments, cmap[at:at + 2 * segments])
        at += 2 * segments
        deltas = struct.unpack(">%dh" % segments, cmap[at:at + 2 * segments])
        at += 2 * segments
        range_offsets_at = at
        range_offsets = struct.unpack(">%dH" % segments, cmap[at:at + 2 * segments])
        mapping = {}
        for k in range(segments):
            for code in range(starts[k], ends[k] + 1):
                if code == 0xFFFF:
                    continue
                if range_offsets[k] == 0:
                    glyph = (code + deltas[k]) & 0xFFFF
                else:
                    where = range_offsets_at + 2 * k + range_offsets[k] + 2 * (code - starts[k])
                    glyph = struct.unpack(">H", cmap[where:where + 2])[0]
                    glyph = (glyph + deltas[k]) & 0xFFFF if glyph else 0
                if glyph:
                    mapping[code] = glyph
        return mapping
    raise SystemExit("no Unicode BMP cmap (format 4) in the face")


def write_cmap4(mapping):
    codes = sorted(c for c in mapping if c < 0xFFFF)
    segments = []  # (start, end, delta): runs of codes whose glyphs follow them one for one
    for code in codes:
        delta = (mapping[code] - code) & 0xFFFF
        if segments and segments[-1][1] == code - 1 and segments[-1][2] == delta:
            segments[-1] = (segments[-1][0], code, delta)
        else:
            segments.append((code, code, delta))
    segments.append((0xFFFF, 0xFFFF, 1))
    n = len(segments)
    search = 1
    while search * 2 <= n:
        search *= 2
    selector = search.bit_length() - 1
    body = struct.pack(">HHHH", 2 * n, 2 * search, selector, 2 * n - 2 * search)
    body += struct.pack(">%dH" % n, *[s[1] for s in segments]) + b"\0\0"
    body += struct.pack(">%dH" % n, *[s[0] for s in segments])
    body += struct.pack(">%dH" % n, *[s[2] for s in segments])
    body += struct.pack(">%dH" % n, *([0] * n))
    subtable = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    header = struct.pack(">HH", 0, 2) + struct.pack(">HHI", 0, 3, 20) + struct.pack(">HHI", 3, 1, 20)
    return header + subtable


def renamed(text, name_id):
    if name_id == 6:  # the PostScript name has no spaces
        return text.replace(FAMILY, TABULAR_FAMILY.replace(" ", ""), 1)
    if name_id in (1, 3, 4, 16, 18, 21):
        return text.replace(FAMILY, TABULAR_FAMILY, 1)
    return text


def write_name(name):
    _fmt, count, strings = struct.unpack(">HHH", name[0:6])
    records = []
    for i in range(count):
        platform, encoding, language, name_id, length, offset = struct.unpack(">6H", name[6 + 12 * i:18 + 12 * i])
        raw = name[strings + offset:strings + offset + length]
        codec = "latin-1" if platform == 1 else "utf-16-be"
        raw = renamed(raw.decode(codec), name_id).encode(codec)
        records.append((platform, encoding, language, name_id, raw))
    head = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    pool = b""
    for platform, encoding, language, name_id, raw in records:
        head += struct.pack(">6H", platform, encoding, language, name_id, len(raw), len(pool))
        pool += raw
    return head + pool


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def write_font(tables):
    tags = sorted(tables)
    n = len(tags)
    search = 1
    while search * 2 <= n:
        search *= 2
    selector = search.bit_length() - 1
    header = struct.pack(">IHHHH", 0x00010000, n, search * 16, selector, n * 16 - search * 16)
    offset = 12 + 16 * n
    directory = b""
    body = b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag.encode("latin-1"), checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    # The whole file sums to the magic number through head.checkSumAdjustment.
    head_at = offset + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[:tags.index("head")])
    adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_at + 8:head_at + 12] = struct.pack(">I", adjustment)
    return bytes(font)


def main(source, target):
    data = open(source, "rb").read()
    tables = read_tables(data)
    substitutions = tabular_substitutions(tables["GSUB"])
    mapping = read_cmap4(tables["cmap"])
    for code in DIGITS:
        glyph = mapping.get(code)
        if glyph not in substitutions:
            raise SystemExit("digit %s has no tabular form in %s" % (chr(code), source))
        mapping[code] = substitutions[glyph]
    tables["cmap"] = write_cmap4(mapping)
    tables["name"] = write_name(tables["name"])
    tables.pop("DSIG", None)  # a signature of the original no longer holds
    head = bytearray(tables["head"])
    head[8:12] = b"\0\0\0\0"
    tables["head"] = bytes(head)
    open(target, "wb").write(write_font(tables))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
