"""The shared PNG writer gives a file any reader takes: signature, chunks with their CRCs,
the header of its kind, and the rows unfiltered under the compression."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from hhgen.png import write_png  # noqa: E402


def read_png(path):
    """The header's fields (width, height, depth, colour type, compression, filter,
    interlace), the chunks' kinds and the rows, each after its filter byte."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    kinds, idat, at = [], b"", 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert zlib.crc32(kind + body) == crc, "bad CRC on %s" % kind
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        kinds.append(kind)
        at += 12 + length
    width, height, depth, colour = header[:4]
    channels = {0: 1, 2: 3, 6: 4}[colour]
    stride = 1 + width * channels * depth // 8
    raw = zlib.decompress(idat)
    assert len(raw) == stride * height, "the pixels do not fill the picture"
    rows = [raw[i:i + stride] for i in range(0, len(raw), stride)]
    assert all(r[0] == 0 for r in rows), "a row is filtered"
    return header, kinds, [r[1:] for r in rows]


class PngWriter(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def test_each_kind_reads_back(self):
        cases = [
            ("grey16", 1, 16, 0, [struct.pack(">3H", 0, 1, 65535), struct.pack(">3H", 256, 7, 9)]),
            ("rgb", 3, 8, 2, [bytes([1, 2, 3, 250, 251, 252])]),
            ("rgba", 4, 8, 6, [bytes([0, 0, 0, 0]), bytes([255, 128, 64, 1])]),
        ]
        for name, channels, depth, colour, rows in cases:
            with self.subTest(name):
                # In a folder not made yet, as a generator writes into a fresh OUT.
                path = os.path.join(self.folder.name, "new", name + ".png")
                width = len(rows[0]) // (channels * depth // 8)
                write_png(path, width, len(rows), rows, channels=channels, depth=depth)
                header, kinds, read = read_png(path)
                self.assertEqual(header, (width, len(rows), depth, colour, 0, 0, 0))
                self.assertEqual(kinds, [b"IHDR", b"IDAT", b"IEND"])
                self.assertEqual(read, rows)

    def test_rows_that_do_not_fit_are_refused_before_writing(self):
        path = os.path.join(self.folder.name, "bad.png")
        cases = [
            ("a short row", dict(width=2, height=2, rows=[b"\0" * 8, b"\0" * 7]), "row 1 holds 7"),
            ("a row missing", dict(width=2, height=2, rows=[b"\0" * 8]), "1 rows for a height of 2"),
            ("two channels", dict(width=1, height=1, rows=[b"\0\0"], channels=2), "2 channels"),
        ]
        for case, args, message in cases:
            with self.subTest(case):
                with self.assertRaisesRegex(ValueError, message):
                    write_png(path, **args)
                self.assertFalse(os.path.exists(path))


if __name__ == "__main__":
    unittest.main()
