#!/usr/bin/env python3
"""Unpacks a WOFF 1.0 font into the plain TrueType/OpenType file it wraps.

The font loader would otherwise inflate every table of a WOFF file each time the
program starts. The result is TrueType (.ttf) or, for CFF outlines, OpenType (.otf),
as the WOFF file wrapped. Usage: woff_to_sfnt.py input.woff output.otf
"""
import struct
import sys
import zlib


def unpack(data: bytes) -> bytes:
    if data[:4] != b"wOFF":
        raise ValueError("not a WOFF 1.0 file")
    flavor, _length, num_tables = struct.unpack(">IIH", data[4:14])
    tables = []
    for i in range(num_tables):
        tag, offset, comp_length, orig_length, checksum = struct.unpack(
            ">4sIIII", data[44 + 20 * i:64 + 20 * i])
        body = data[offset:offset + comp_length]
        if comp_length < orig_length:
            body = zlib.decompress(body)
        if len(body) != orig_length:
            raise ValueError(f"table {tag!r} has {len(body)} bytes, not {orig_length}")
        tables.append((tag, checksum, body))
    tables.sort(key=lambda t: t[0])
    power = 1
    while power * 2 <= num_tables:
        power *= 2
    search_range = power * 16
    entry_selector = power.bit_length() - 1
    header = struct.pack(">IHHHH", flavor, num_tables, search_range, entry_selector,
                         num_tables * 16 - search_range)
    offset = 12 + 16 * num_tables
    records, bodies = [], []
    for tag, checksum, body in tables:
        records.append(struct.pack(">4sIII", tag, checksum, offset, len(body)))
        padded = body + b"\0" * (-len(body) % 4)
        bodies.append(padded)
        offset += len(padded)
    return header + b"".join(records) + b"".join(bodies)


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as source:
        sfnt = unpack(source.read())
    with open(sys.argv[2], "wb") as target:
        target.write(sfnt)
