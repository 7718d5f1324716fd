#!/usr/bin/env python3
"""Writes the visible models of the trucks and trailers of tools/make_trucks.py into OUT
(assets/models/ unless given) as binary glTF 2.0 files (.glb):
python3 tools/make_truck_models.py [OUT]

Each body model is one mesh whose primitives are drawn with the template's materials in
this order: paint, chassis, glass (the trailer: deck, chassis). Wheels are models of their
own, a treaded tyre then a rim, rolling about x with the rim's face on +x; the light lenses
are small models apart so that their materials can glow. The models are built in the game's
axes (x right, y up, z forward, metres, the truck's origin at its body collider's centre)
and written in the file format's own right-handed axes (x mirrored), as any reader expects.
The output is the same, byte for byte, on every run.
"""
import json
import math
import os
import struct
import sys

sys.dont_write_bytecode = True
from hhgen import cli  # noqa: E402


# --- building meshes in the game's axes -------------------------------------------------
def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def span(a, b):
    """The two numbers in order (for boxes given by one side's coordinates)."""
    return (a, b) if a <= b else (b, a)


class Part:
    """Triangles of one material: each wound so that (b - a) x (c - a) points out."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def vertex(self, p, n, uv):
        self.positions.append(p)
        self.normals.append(n)
        self.uvs.append(uv)
        return len(self.positions) - 1

    def triangle(self, a, b, c, out):
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        if dot(cross(sub(pb, pa), sub(pc, pa)), out) >= 0:
            self.indices += [a, b, c]
        else:
            self.indices += [a, c, b]

    def quad(self, corner, u, v, normal):
        """A flat rectangle from `corner` along `u` and `v`, facing `normal`."""
        a = self.vertex(corner, normal, (0, 0))
        b = self.vertex(add(corner, u), normal, (1, 0))
        c = self.vertex(add(add(corner, u), v), normal, (1, 1))
        d = self.vertex(add(corner, v), normal, (0, 1))
        self.triangle(a, b, c, normal)
        self.triangle(a, c, d, normal)

    def box(self, lo, hi):
        """An axis-aligned box between two corners."""
        (x0, y0, z0), (x1, y1, z1) = lo, hi
        dx, dy, dz = (x1 - x0, 0, 0), (0, y1 - y0, 0), (0, 0, z1 - z0)
        self.quad((x0, y0, z0), dy, dz, (-1, 0, 0))
        self.quad((x1, y0, z0), dy, dz, (1, 0, 0))
        self.quad((x0, y0, z0), dx, dz, (0, -1, 0))
        self.quad((x0, y1, z0), dx, dz, (0, 1, 0))
        self.quad((x0, y0, z0), dx, dy, (0, 0, -1))
        self.quad((x0, y0, z1), dx, dy, (0, 0, 1))

    def band(self, x0, x1, radius, a0, a1, outward=True):
        """A band of a cylinder about x between angles a0 and a1."""
        r0 = (0, math.cos(a0), math.sin(a0))
        r1 = (0, math.cos(a1), math.sin(a1))
        mid = scale(add(r0, r1), 0.5)
        n = scale(mid, (1 if outward else -1) / math.sqrt(dot(mid, mid)))
        self.quad(add((x0, 0, 0), scale(r0, radius)), (x1 - x0, 0, 0),
                  scale(sub(r1, r0), radius), n)

    def ring(self, x, inner, outer, a0, a1, side):
        """A piece of a flat annulus at `x` facing `side` (+1 or -1 along x)."""
        r0 = (0, math.cos(a0), math.sin(a0))
        r1 = (0, math.cos(a1), math.sin(a1))
        n = (side, 0, 0)
        base = (x, 0, 0)

        def uv(r, k):
            return (0.5 + r[2] * k, 0.5 + r[1] * k)

        a = self.vertex(add(base, scale(r0, inner)), n, uv(r0, 0.25))
        b = self.vertex(add(base, scale(r0, outer)), n, uv(r0, 0.5))
        c = self.vertex(add(base, scale(r1, outer)), n, uv(r1, 0.5))
        self.triangle(a, b, c, n)
        if inner > 0:
            d = self.vertex(add(base, scale(r1, inner)), n, uv(r1, 0.25))
            self.triangle(a, c, d, n)

    def stack(self, x, z, y0, y1, radius, sides=12):
        """A capped cylinder standing on y (an exhaust stack)."""
        for i in range(sides):
            a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
            c0, s0, c1, s1 = math.cos(a0), math.sin(a0), math.cos(a1), math.sin(a1)
            p0 = (x + radius * c0, y0, z + radius * s0)
            p1 = (x + radius * c1, y0, z + radius * s1)
            self.quad(p0, sub(p1, p0), (0, y1 - y0, 0), ((c0 + c1) / 2, 0, (s0 + s1) / 2))
            top = self.vertex((x, y1, z), (0, 1, 0), (0.5, 0.5))
            t0 = self.vertex((p0[0], y1, p0[2]), (0, 1, 0), (0, 0))
            t1 = self.vertex((p1[0], y1, p1[2]), (0, 1, 0), (1, 0))
            self.triangle(top, t0, t1, (0, 1, 0))

    def disc(self, z, radius, facing, sides=16):
        """A flat disc about the z axis at `z`, facing `facing` (+1 or -1 along z)."""
        n = (0, 0, facing)
        c = self.vertex((0, 0, z), n, (0.5, 0.5))
        for i in range(sides):
            a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
            v0 = self.vertex((radius * math.cos(a0), radius * math.sin(a0), z), n,
                             (0.5 + 0.5 * math.cos(a0), 0.5 + 0.5 * math.sin(a0)))
            v1 = self.vertex((radius * math.cos(a1), radius * math.sin(a1), z), n,
                             (0.5 + 0.5 * math.cos(a1), 0.5 + 0.5 * math.sin(a1)))
            self.triangle(c, v0, v1, n)


# --- the models -------------------------------------------------------------------------
def cab(paint, chassis, glass, half_width, back, front, roof, sill):
    """A cab-over cab from `back` to `front` (z), from y 0 up to `roof`; windows from `sill`."""
    paint.box((-half_width, 0.0, back), (half_width, roof, front))
    paint.box((-half_width + 0.1, roof, back + 0.2), (half_width - 0.1, roof + 0.14, front - 0.15))
    chassis.box((-0.75, 0.15, front), (0.75, 0.75, front + 0.03))  # grille
    for side in (-1, 1):
        x0, x1 = span(side * (half_width - 0.05), side * (half_width + 0.03))
        chassis.box((x0, -0.3, front - 0.7), (x1, -0.1, front - 0.3))  # step
        m0, m1 = span(side * (half_width + 0.05), side * (half_width + 0.2))
        chassis.box((m0, sill + 0.05, front - 0.25), (m1, sill + 0.45, front - 0.2))  # mirror
    # Windscreen, side windows and the rear window, standing just proud of the panels.
    glass.box((-half_width + 0.12, sill, front), (half_width - 0.12, roof - 0.12, front + 0.02))
    for side in (-1, 1):
        x0, x1 = span(side * half_width, side * (half_width + 0.02))
        glass.box((x0, sill, front - 0.95), (x1, roof - 0.15, front - 0.12))
    glass.box((-half_width + 0.35, sill + 0.1, back - 0.02), (half_width - 0.35, roof - 0.2, back))


def frame(chassis, front, back, axles, wheel_x, wheel_top):
    """Frame rails and cross members from `back` to `front`, axles and mudguards."""
    for side in (-1, 1):
        x0, x1 = span(side * 0.35, side * 0.55)
        chassis.box((x0, -0.45, back), (x1, -0.12, front))
    for z in (back + 0.3, (back + front) / 2, front - 0.3):
        chassis.box((-0.35, -0.4, z - 0.08), (0.35, -0.18, z + 0.08))
    for z, radius in axles:
        centre = wheel_top - radius
        chassis.box((-wheel_x + 0.2, centre - 0.07, z - 0.08), (wheel_x - 0.2, centre + 0.07, z + 0.08))
        for side in (-1, 1):
            x0, x1 = span(side * (wheel_x - 0.25), side * (wheel_x + 0.25))
            chassis.box((x0, wheel_top + 0.06, z - radius - 0.12),
                        (x1, wheel_top + 0.11, z + radius + 0.12))


def bumpers(chassis, half_width, front, back, bull_bar=False):
    chassis.box((-half_width, -0.45, front - 0.05), (half_width, -0.05, front + 0.18))
    chassis.box((-half_width + 0.05, -0.5, back - 0.15), (half_width - 0.05, -0.25, back + 0.05))
    if bull_bar:
        for x in (-0.9, -0.3, 0.3, 0.9):
            chassis.box((x - 0.05, -0.05, front + 0.1), (x + 0.05, 0.75, front + 0.18))
        chassis.box((-1.0, 0.7, front + 0.1), (1.0, 0.8, front + 0.2))


def flatbed(paint, half_width, back, front, floor, top):
    """A drop-side bed: floor, headboard, sides and tailgate."""
    paint.box((-half_width, floor - 0.25, back), (half_width, floor, front))
    paint.box((-half_width, floor, front - 0.1), (half_width, top + 0.2, front))
    for side in (-1, 1):
        x0, x1 = span(side * (half_width - 0.1), side * half_width)
        paint.box((x0, floor, back), (x1, top, front - 0.1))
    paint.box((-half_width + 0.1, floor, back), (half_width - 0.1, top, back + 0.1))


def wheel_top(strut_y, radius):
    """Where a wheel's top stands at rest: its centre hangs 0.15 m below its strut (the
    templates put the wheel models there)."""
    return strut_y - 0.15 + radius


def hauler(heavy=False, tow=False):
    """The 6x4 hauler; `heavy` adds a bull bar and twin stacks, `tow` (the one that pulls the
    trailer) a roof deflector, a roof light bar, a headboard ladder and the tow hitch."""
    paint, chassis, glass = Part(), Part(), Part()
    top = wheel_top(-0.4, 0.55)
    cab(paint, chassis, glass, 1.15, 1.3, 3.35, 1.75, 0.95)
    frame(chassis, 3.35, -3.5, [(2.5, 0.55), (-1.0, 0.55), (-2.4, 0.55)], 1.1, top)
    bumpers(chassis, 1.25, 3.4, -3.5, bull_bar=heavy)
    flatbed(paint, 1.25, -3.5, 1.25, 0.35, 1.2)
    # Fuel tank and battery box between the axles, exhaust stacks behind the cab.
    chassis.box((0.55, -0.5, 0.2), (1.0, -0.1, 1.4))
    chassis.box((-1.0, -0.45, 0.4), (-0.55, -0.1, 1.1))
    for x in ((1.1, -1.1) if heavy else (1.1,)):
        chassis.stack(x, 1.3, 0.0, 2.1 if heavy else 1.9, 0.08)
    if tow:
        # A deflector rising from the front of the roof to its back, on two struts.
        paint.box((-1.05, 1.95, 1.35), (1.05, 2.35, 1.5))
        paint.box((-1.05, 1.89, 1.5), (1.05, 2.0, 2.6))
        for x in (-0.8, 0.8):
            chassis.box((x - 0.04, 1.89, 1.4), (x + 0.04, 1.97, 1.5))
        chassis.box((-0.9, 1.89, 2.85), (0.9, 2.0, 2.95))  # the light bar
        for x in (-0.6, -0.2, 0.2, 0.6):
            chassis.box((x - 0.1, 1.9, 2.95), (x + 0.1, 1.98, 2.97))
        for x in (-0.9, -0.45, 0.0, 0.45, 0.9):  # the ladder above the headboard
            chassis.box((x - 0.03, 1.4, 1.15), (x + 0.03, 1.95, 1.21))
        chassis.box((-1.0, 1.9, 1.12), (1.0, 1.96, 1.24))
        chassis.box((-0.15, -0.55, -3.75), (0.15, -0.35, -3.5))  # the hitch
    return [paint, chassis, glass]


def tipper():
    paint, chassis, glass = Part(), Part(), Part()
    top = wheel_top(-0.4, 0.5)
    cab(paint, chassis, glass, 1.15, 1.1, 3.0, 1.75, 0.95)
    frame(chassis, 3.0, -3.2, [(2.2, 0.5), (-1.4, 0.5), (-2.6, 0.5)], 1.05, top)
    bumpers(chassis, 1.2, 3.05, -3.2)
    # The tipping body: a deep box with a canopy over the cab's roof, on a sub-frame.
    chassis.box((-0.6, 0.0, -3.1), (0.6, 0.2, 0.8))
    paint.box((-1.2, 0.2, -3.15), (1.2, 0.4, 0.9))
    for side in (-1, 1):
        x0, x1 = span(side * 1.1, side * 1.2)
        paint.box((x0, 0.4, -3.15), (x1, 1.45, 0.9))
        for z in (-2.4, -1.2, 0.0):  # ribs
            r0, r1 = span(side * 1.2, side * 1.26)
            chassis.box((r0, 0.3, z - 0.05), (r1, 1.45, z + 0.05))
    paint.box((-1.2, 0.4, 0.8), (1.2, 1.95, 0.9))
    paint.box((-1.1, 1.85, 0.9), (1.1, 1.95, 1.6))
    paint.box((-1.1, 0.4, -3.2), (1.1, 1.4, -3.1))
    chassis.box((-0.12, 0.2, 0.85), (0.12, 0.35, 1.05))  # the ram
    chassis.box((-1.2, 0.08, -3.2), (1.2, 0.3, -3.1))  # the light bar
    chassis.box((0.55, -0.5, -0.6), (1.0, -0.1, 0.6))
    chassis.stack(1.1, 1.0, 0.0, 2.0, 0.08)
    return [paint, chassis, glass]


def trailer():
    deck, chassis = Part(), Part()
    top = wheel_top(-0.3, 0.45)
    frame(chassis, 2.5, -2.5, [(1.2, 0.45), (-1.2, 0.45)], 1.05, top)
    deck.box((-1.2, 0.05, -2.5), (1.2, 0.2, 2.5))
    for side in (-1, 1):
        x0, x1 = span(side * 1.15, side * 1.22)
        chassis.box((x0, -0.1, -2.5), (x1, 0.2, 2.5))
    chassis.box((-1.2, -0.1, 2.45), (1.2, 0.2, 2.52))
    chassis.box((-1.2, -0.1, -2.52), (1.2, 0.2, -2.45))
    # The drawbar out to the hitch at z 3.6, and its eye.
    chassis.box((-0.1, -0.3, 2.4), (0.1, -0.1, 3.55))
    chassis.box((-0.5, -0.3, 2.3), (0.5, -0.12, 2.5))
    chassis.box((-0.07, -0.26, 3.5), (0.07, -0.14, 3.7))
    chassis.box((-1.1, -0.35, -2.65), (1.1, -0.15, -2.5))  # rear bumper
    return [deck, chassis]


def wheel(radius, width, lugs=18):
    """A tyre with staggered tread blocks round a dished rim with a hub and nuts."""
    tyre, rim = Part(), Part()
    groove = radius - 0.035
    bead = radius * 0.62
    half = width / 2
    steps = 2 * lugs
    step = 2 * math.pi / steps
    for i in range(steps):
        a0, a1 = step * i, step * (i + 1)
        tyre.band(-half, half, groove, a0, a1)
        for side in (-1, 1):
            tyre.ring(side * half, bead, groove, a0, a1, side)
        # One block a step, alternating between the two halves of the tread.
        x0, x1 = (-half, 0.02) if i % 2 == 0 else (-0.02, half)
        tyre.band(x0, x1, radius, a0, a1)
        for x, side in ((x0, -1), (x1, 1)):
            tyre.ring(x, groove, radius, a0, a1, side)
        for a, sign in ((a0, -1), (a1, 1)):
            radial = (0, math.cos(a), math.sin(a))
            tangent = (0, -math.sin(a), math.cos(a))
            tyre.quad(add((x0, 0, 0), scale(radial, groove)), (x1 - x0, 0, 0),
                      scale(radial, radius - groove), scale(tangent, sign))
    dish = half - 0.07
    hub = radius * 0.2
    sides = 24
    for i in range(sides):
        a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
        rim.band(-half + 0.02, dish, bead, a0, a1, outward=False)
        rim.ring(dish, hub, bead, a0, a1, 1)
        rim.ring(-half + 0.02, 0, bead, a0, a1, -1)
        rim.band(dish, dish + 0.05, hub, a0, a1)
        rim.ring(dish + 0.05, 0, hub, a0, a1, 1)
    for k in range(6):
        a = 2 * math.pi * k / 6
        y, z = math.cos(a) * hub * 1.6, math.sin(a) * hub * 1.6
        rim.box((dish, y - 0.02, z - 0.02), (dish + 0.035, y + 0.02, z + 0.02))
    return [tyre, rim]


def lens():
    """A rectangular tail, brake or reverse light, 0.3 x 0.14 m, 4 cm deep."""
    p = Part()
    p.box((-0.15, -0.07, -0.02), (0.15, 0.07, 0.02))
    return [p]


def headlight():
    """A round headlamp 0.22 m across facing +z, 4 cm deep."""
    p = Part()
    p.disc(0.02, 0.11, 1)
    p.disc(-0.02, 0.11, -1)
    for i in range(16):
        a0, a1 = 2 * math.pi * i / 16, 2 * math.pi * (i + 1) / 16
        p0 = (0.11 * math.cos(a0), 0.11 * math.sin(a0), -0.02)
        p1 = (0.11 * math.cos(a1), 0.11 * math.sin(a1), -0.02)
        mid = ((math.cos(a0) + math.cos(a1)) / 2, (math.sin(a0) + math.sin(a1)) / 2, 0)
        p.quad(p0, sub(p1, p0), (0, 0, 0.04), mid)
    return [p]


MODELS = {
    "Hauler": (hauler, ["paint", "chassis", "glass"]),
    "HeavyHauler": (lambda: hauler(heavy=True), ["paint", "chassis", "glass"]),
    "HaulerTrailer": (lambda: hauler(tow=True), ["paint", "chassis", "glass"]),
    "Tipper": (tipper, ["paint", "chassis", "glass"]),
    "FlatTrailer": (trailer, ["deck", "chassis"]),
    "HaulerWheel": (lambda: wheel(0.55, 0.4), ["tyre", "rim"]),
    "TipperWheel": (lambda: wheel(0.5, 0.38), ["tyre", "rim"]),
    "TrailerWheel": (lambda: wheel(0.45, 0.32, lugs=16), ["tyre", "rim"]),
    "Lens": (lens, ["lens"]),
    "Headlight": (headlight, ["lens"]),
}

# Colours other programs show the parts in (the game draws them with the templates' own).
COLOURS = {"paint": [0.55, 0.06, 0.06, 1], "chassis": [0.12, 0.12, 0.13, 1],
           "glass": [0.15, 0.2, 0.25, 1], "deck": [0.45, 0.3, 0.18, 1],
           "tyre": [0.06, 0.06, 0.06, 1], "rim": [0.6, 0.6, 0.62, 1], "lens": [0.9, 0.9, 0.9, 1]}


# --- writing ----------------------------------------------------------------------------
def q(v):
    """Rounded so that the file does not hang on the last bits of the maths library."""
    return round(v, 5) + 0.0


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def glb(name, parts, materials):
    """The model as a binary glTF: one node, one mesh, a primitive per part."""
    blob = bytearray()
    views, accessors, primitives = [], [], []

    def view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data),
                      "target": target})
        blob.extend(data)
        return len(views) - 1

    def accessor(view_index, component, count, kind, bounds=None):
        a = {"bufferView": view_index, "componentType": component, "count": count, "type": kind}
        if bounds:
            a["min"], a["max"] = bounds
        accessors.append(a)
        return len(accessors) - 1

    for index, part in enumerate(parts):
        # The file's axes are right-handed: mirror x, which turns each triangle round.
        positions = [(q(-p[0]), q(p[1]), q(p[2])) for p in part.positions]
        normals = [(q(-n[0]), q(n[1]), q(n[2])) for n in part.normals]
        uvs = [(q(u), q(1 - v)) for u, v in part.uvs]
        indices = []
        for i in range(0, len(part.indices), 3):
            a, b, c = part.indices[i:i + 3]
            indices += [a, c, b]
        lo = [f32(min(p[k] for p in positions)) for k in range(3)]
        hi = [f32(max(p[k] for p in positions)) for k in range(3)]
        pv = view(b"".join(struct.pack("<3f", *p) for p in positions), 34962)
        nv = view(b"".join(struct.pack("<3f", *n) for n in normals), 34962)
        tv = view(b"".join(struct.pack("<2f", *t) for t in uvs), 34962)
        wide = len(positions) > 65535
        iv = view(struct.pack("<%d%s" % (len(indices), "I" if wide else "H"), *indices), 34963)
        primitives.append({
            "attributes": {
                "POSITION": accessor(pv, 5126, len(positions), "VEC3", (lo, hi)),
                "NORMAL": accessor(nv, 5126, len(normals), "VEC3"),
                "TEXCOORD_0": accessor(tv, 5126, len(uvs), "VEC2"),
            },
            "indices": accessor(iv, 5125 if wide else 5123, len(indices), "SCALAR"),
            "material": index,
        })
    while len(blob) % 4:
        blob.append(0)
    doc = {
        "asset": {"version": "2.0", "generator": "tools/make_truck_models.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": primitives}],
        "materials": [{"name": m, "pbrMetallicRoughness": {
            "baseColorFactor": COLOURS[m], "metallicFactor": 0.0}} for m in materials],
        "buffers": [{"byteLength": len(blob)}],
        "bufferViews": views,
        "accessors": accessors,
    }
    text = json.dumps(doc, sort_keys=True, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    total = 12 + 8 + len(text) + 8 + len(blob)
    return (struct.pack("<4sII", b"glTF", 2, total) + struct.pack("<I4s", len(text), b"JSON") +
            text + struct.pack("<I4s", len(blob), b"BIN\0") + bytes(blob))


def main(argv=None):
    out = cli.parse(cli.parser(__file__, __doc__, "models"), argv).out
    os.makedirs(out, exist_ok=True)
    for name, (build, materials) in MODELS.items():
        with open(os.path.join(out, name + ".glb"), "wb") as f:
            f.write(glb(name, build(), materials))


if __name__ == "__main__":
    main()
