#!/usr/bin/env python3
"""Makes the ground textures the terrain shader blends: grass, dirt, rock and mud
(NAME.png in OUT, assets/textures/terrain/ unless given), each 128 x 128, tiling seamlessly.
Deterministic: the same bytes every run:
python3 tools/make_terrain_textures.py [OUT]
"""
import math
import os
import sys

sys.dont_write_bytecode = True
from hhgen import cli  # noqa: E402
from hhgen.lattice import hash32  # noqa: E402
from hhgen.png import byte, write_png  # noqa: E402

SIZE = 128


def hash01(x, y, seed):
    """A repeatable pseudo-random number in 0..1 for a lattice point (of 24 bits)."""
    return (hash32(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF)


def value_noise(u, v, period, seed):
    """Smooth noise over the unit square that repeats at its edges; `period` cells a side."""
    x, y = u * period, v * period
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    tx, ty = x - x0, y - y0
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    a = hash01(x0 % period, y0 % period, seed)
    b = hash01((x0 + 1) % period, y0 % period, seed)
    c = hash01(x0 % period, (y0 + 1) % period, seed)
    d = hash01((x0 + 1) % period, (y0 + 1) % period, seed)
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty


def fbm(u, v, base, octaves, seed):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(u, v, base << o, seed + o)
        norm += amp
        amp *= 0.5
    return total / norm


def texture(path, colour_at):
    """An RGB texture; `colour_at(u, v, i, j)` gives each texel's 0..1 colour."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            row += [byte(c) for c in colour_at((i + 0.5) / SIZE, (j + 0.5) / SIZE, i, j)]
        rows.append(row)
    write_png(path, SIZE, SIZE, rows, channels=3)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def grass(u, v, i, j):
    patches = fbm(u, v, 4, 3, 11)
    blades = hash01(i, j, 12)
    c = mix((0.23, 0.36, 0.12), (0.40, 0.50, 0.19), patches)
    c = mix(c, (0.16, 0.27, 0.09), 0.45 * max(0.0, blades - 0.55) / 0.45)
    c = mix(c, (0.52, 0.60, 0.28), 0.5 * max(0.0, blades - 0.92) / 0.08)
    return c


def dirt(u, v, i, j):
    base = fbm(u, v, 4, 4, 21)
    c = mix((0.36, 0.27, 0.18), (0.52, 0.41, 0.28), base)
    pebble = fbm(u, v, 16, 3, 22)
    if pebble > 0.66:
        c = mix(c, (0.60, 0.55, 0.47), min(1.0, (pebble - 0.66) * 10))
    return mix(c, (0.30, 0.22, 0.15), 0.3 * hash01(i, j, 23))


def rock(u, v, i, j):
    base = fbm(u, v, 2, 5, 31)
    ridge = 1 - abs(2 * fbm(u, v, 4, 3, 32) - 1)
    c = mix((0.38, 0.37, 0.35), (0.62, 0.60, 0.57), base)
    c = mix(c, (0.26, 0.25, 0.24), 0.7 * max(0.0, ridge - 0.9) / 0.1)
    return mix(c, (0.45, 0.44, 0.42), 0.25 * hash01(i, j, 33))


def mud(u, v, i, j):
    base = fbm(u, v, 4, 3, 41)
    wet = fbm(u, v, 2, 2, 42)
    c = mix((0.22, 0.16, 0.10), (0.33, 0.25, 0.16), base)
    c = mix(c, (0.14, 0.11, 0.08), max(0.0, wet - 0.55) * 2.0)
    return mix(c, (0.26, 0.20, 0.13), 0.15 * hash01(i, j, 43))


def main(argv=None):
    out = cli.parse(cli.parser(__file__, __doc__, "textures/terrain"), argv).out
    for name, fn in (("grass", grass), ("dirt", dirt), ("rock", rock), ("mud", mud)):
        texture(os.path.join(out, name + ".png"), fn)
    print("wrote", ", ".join(sorted(os.listdir(out))), "to", out)


if __name__ == "__main__":
    main()
