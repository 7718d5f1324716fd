"""PNG pictures written by hand (no filter, the strongest deflate), so that the same pixels
always give the same bytes."""
import os
import struct
import zlib

# Colour types by channels a pixel: grey, RGB, RGBA.
COLOUR_TYPES = {1: 0, 3: 2, 4: 6}


def byte(v):
    """A 0..1 channel as 0..255, clamped."""
    return max(0, min(255, round(v * 255)))


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_png(path, width, height, rows, channels=4, depth=8):
    """`rows`: `height` rows top first, each the bytes of `width` pixels of `channels`
    channels of `depth` bits (16-bit channels big-endian)."""
    if channels not in COLOUR_TYPES or depth not in (8, 16):
        raise ValueError("no PNG of %d channels of %d bits" % (channels, depth))
    rows = [bytes(r) for r in rows]
    stride = width * channels * depth // 8
    if len(rows) != height:
        raise ValueError("%s: %d rows for a height of %d" % (path, len(rows), height))
    for i, r in enumerate(rows):
        if len(r) != stride:
            raise ValueError("%s: row %d holds %d bytes, not %d" % (path, i, len(r), stride))
    head = struct.pack(">IIBBBBB", width, height, depth, COLOUR_TYPES[channels], 0, 0, 0)
    raw = b"".join(b"\x00" + r for r in rows)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", head) +
                _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))
