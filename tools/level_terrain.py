"""The ground of a level: seeded fractal value noise with a road carved in, rivers and
swamps, given as the rows of a 16-bit greyscale height map and an RGBA splat map (the PNG
pictures tools/make_levels.py writes).

Everything here is plain integer and floating-point arithmetic (no trigonometry in the
heights), so the same course gives the same bytes on every run and every machine.

A course is a Catmull-Rom centre line through control points (world x, z). Its height
profile follows the smoothed ground under it, held within the course's steepest grade, then
lowered where a river crosses (a ford) and lifted or lowered by the course's own ramps.
The cross-section of the road is level; the ground beside it blends into the open ground.
"""
import math
import struct

from hhgen.curves import catmull_rom, resample, smoothstep
from hhgen.lattice import hash_unit
from hhgen.road import nearest_on_segment, road_at

STEP = 2.0  # metres between centre-line samples
RIVER_REACH = 150.0  # metres a river runs either side of the road
MARGIN = 90.0  # metres of open ground between the road and the ground's edge
# The ground's surfaces by the numbers the game reads them by (GroundSurface).
SURFACES = {"dirtRoad": 0, "grass": 1, "rock": 2, "mud": 3, "gravel": 4, "sand": 5,
            "shallowWater": 6}


# --- noise --------------------------------------------------------------------------------
class Noise:
    """Fractal value noise: `octaves` layers, each of half the wavelength and amplitude of
    the one before, 0..1 on average about 0.5."""

    def __init__(self, seed, wavelength, octaves, extent):
        self.layers = []
        amp, total = 1.0, 0.0
        for o in range(octaves):
            wave = wavelength / (2 ** o)
            n = int(extent / wave) + 3
            lattice = [[hash_unit(ix, iz, seed * 31 + o) for ix in range(n)] for iz in range(n)]
            self.layers.append((1.0 / wave, amp, lattice))
            total += amp
            amp *= 0.5
        self.scale = 1.0 / total

    def at(self, x, z):
        """x, z in metres from the grid's corner (0 or more)."""
        v = 0.0
        for inv, amp, lattice in self.layers:
            fx, fz = x * inv, z * inv
            ix, iz = int(fx), int(fz)
            tx, tz = fx - ix, fz - iz
            tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10)
            tz = tz * tz * tz * (tz * (tz * 6 - 15) + 10)
            r0, r1 = lattice[iz], lattice[iz + 1]
            a = r0[ix] + (r0[ix + 1] - r0[ix]) * tx
            b = r1[ix] + (r1[ix + 1] - r1[ix]) * tx
            v += amp * (a + (b - a) * tz)
        return v * self.scale


# --- the centre line ----------------------------------------------------------------------
def moving_average(values, half):
    n = len(values)
    prefix = [0.0]
    for v in values:
        prefix.append(prefix[-1] + v)
    out = []
    for k in range(n):
        a, b = max(0, k - half), min(n, k + half + 1)
        out.append((prefix[b] - prefix[a]) / (b - a))
    return out


def limit_grade(values, rise):
    """The profile held to at most `rise` metres up or down from one sample to the next."""
    h = list(values)
    for _ in range(2):
        for k in range(1, len(h)):
            h[k] = min(max(h[k], h[k - 1] - rise), h[k - 1] + rise)
        for k in range(len(h) - 2, -1, -1):
            h[k] = min(max(h[k], h[k + 1] - rise), h[k + 1] + rise)
    return h


class Course:
    """The ground of one level and the road through it.

    size: metres a side of the square ground; cell: metres between samples; height: metres
    of a sample of 65535; relief: metres between the lowest and highest open ground;
    wavelength: metres of the largest hills; grade: steepest rise of the road per metre;
    ramps: (from s, to s, rise per metre) added to the road's own slope (climbs, descents);
    rivers: (s, half width, depth below the banks); swamps: (from s, to s); mountain: metres
    of a mountain in the middle of the ground.
    """

    def __init__(self, seed, control, size=None, cell=2.5, height=120.0, relief=20.0,
                 wavelength=260.0, octaves=5, grade=0.16, ramps=(), rivers=(), swamps=(),
                 road_half_width=6.0, blend=22.0, base=4.0, corner=None, mountain=0.0):
        if size is None:
            # The square that holds the road with a margin, in whole blocks of 16 cells.
            xs, zs = [p[0] for p in control], [p[1] for p in control]
            span = max(max(xs) - min(xs), max(zs) - min(zs)) + 2 * MARGIN
            size = math.ceil(span / (16 * cell)) * 16 * cell
            corner = ((max(xs) + min(xs)) / 2 - size / 2, (max(zs) + min(zs)) / 2 - size / 2)
        self.size, self.cell, self.height = size, cell, height
        self.res = int(round(size / cell)) + 1
        self.corner = corner if corner else (-size / 2, -size / 2)
        self.half_width, self.blend = road_half_width, blend
        self.noise = Noise(seed, wavelength, octaves, size)
        self.relief, self.base = relief, base
        # A mountain in the middle of the ground, `mountain` metres high, falling off to the
        # edges: the road climbs it as it climbs the ground under it.
        self.mountain = mountain
        self.middle = (self.corner[0] + size / 2, self.corner[1] + size / 2)
        self.mountain_reach2 = (size * 0.42) ** 2
        self.swamps = list(swamps)
        self.centre = resample(catmull_rom(control), STEP)
        self.length = (len(self.centre) - 1) * STEP
        cx, cz = self.corner
        for x, z in self.centre:
            assert cx + 40 < x < cx + size - 40 and cz + 40 < z < cz + size - 40, (x, z)
        assert self.res <= 1025, "a ground of %d samples a side" % self.res
        # The road follows the ground under it, smoothed over 60 m and held to its grade.
        under = [self.open_ground(x, z) for x, z in self.centre]
        profile = limit_grade(moving_average(under, 15), grade * STEP)
        profile = moving_average(profile, 3)
        # Ramps: a slope of their own added over their stretch, eased in and out over 12 m.
        if ramps:
            extra, acc = [], 0.0
            for k in range(len(profile)):
                s = k * STEP
                g = 0.0
                for a, b, rise in ramps:
                    g += rise * smoothstep(a, a + 12, s) * (1 - smoothstep(b - 12, b, s))
                acc += g * STEP
                extra.append(acc)
            profile = [p + e for p, e in zip(profile, extra)]
        # Fords: the road dips to a little under the water where a river crosses it, and
        # climbs out no steeper than its grade.
        self.rivers = []
        for s_r, half, depth in rivers:
            k_r = int(s_r / STEP)
            near = profile[max(0, k_r - 20):k_r + 21]
            water = min(near) - 1.2
            ford = water - 0.45
            bed = water - depth
            span = half + 3.0
            dipped = []
            for k, p in enumerate(profile):
                d = max(0.0, abs(k * STEP - s_r) - span)
                dipped.append(min(p, ford + d * grade * 0.8))
            profile = dipped
            x, z = self.centre[k_r]
            ax, az = self.centre[max(0, k_r - 2)]
            bx, bz = self.centre[min(len(self.centre) - 1, k_r + 2)]
            tx, tz = bx - ax, bz - az
            n = math.sqrt(tx * tx + tz * tz)
            # The river runs across the road, turned a little from square.
            dx, dz = (-tz + 0.25 * tx) / n, (tx + 0.25 * tz) / n
            m = math.sqrt(dx * dx + dz * dz)
            self.rivers.append({"s": s_r, "x": x, "z": z, "dir": (dx / m, dz / m), "half": half,
                                "water": water, "bed": bed, "ford": ford})
        lowest = min(profile)
        self.lift = 0.0
        if lowest < self.base:
            self.lift = self.base - lowest
        self.profile = [p + self.lift for p in profile]
        for r in self.rivers:
            for key in ("water", "bed", "ford"):
                r[key] += self.lift

    def open_ground(self, x, z):
        cx, cz = self.corner
        h = self.base + self.relief * self.noise.at(x - cx, z - cz)
        if self.mountain:
            r2 = ((x - self.middle[0]) ** 2 + (z - self.middle[1]) ** 2) / self.mountain_reach2
            if r2 < 1:
                h += self.mountain * (1 - r2) * (1 - r2)
        return h

    # --- along the road -------------------------------------------------------------------
    def road_at(self, s):
        """Centre (x, z), height and heading (degrees, 0 along +z, 90 along +x) at s."""
        return road_at(self.centre, self.profile, STEP, s)

    def steepest(self):
        return max(abs(self.profile[k + 1] - self.profile[k]) / STEP
                   for k in range(len(self.profile) - 1))

    # --- the grid ---------------------------------------------------------------------------
    def _nearest(self):
        """For every sample: metres to the centre line, s there and the road's height."""
        res, cell = self.res, self.cell
        cx, cz = self.corner
        reach = self.half_width + self.blend + 2 * STEP
        best = [reach * reach] * (res * res)
        index = [-1] * (res * res)
        r = int(reach / cell) + 1
        for k, (x, z) in enumerate(self.centre):
            gx, gz = (x - cx) / cell, (z - cz) / cell
            x0, x1 = max(0, int(gx) - r), min(res - 1, int(gx) + r + 1)
            for iz in range(max(0, int(gz) - r), min(res - 1, int(gz) + r + 1) + 1):
                dz2 = (cz + iz * cell - z) ** 2
                row = iz * res
                for ix in range(x0, x1 + 1):
                    d2 = (cx + ix * cell - x) ** 2 + dz2
                    if d2 < best[row + ix]:
                        best[row + ix] = d2
                        index[row + ix] = k
        near = {}
        last = len(self.centre) - 1
        for i, k in enumerate(index):
            if k < 0:
                continue
            px, pz = cx + (i % res) * cell, cz + (i // res) * cell
            d, s, h = math.sqrt(best[i]), k * STEP, self.profile[k]
            for j in (k - 1, k):
                if 0 <= j < last:
                    t, d2 = nearest_on_segment(px, pz, self.centre[j], self.centre[j + 1])
                    dj = math.sqrt(d2)
                    if dj <= d + 1e-9:
                        d, s = dj, (j + t) * STEP
                        h = self.profile[j] + (self.profile[j + 1] - self.profile[j]) * t
            near[i] = (d, s, h)
        return near

    def river_depth_at(self, x, z):
        """The ground under a river there (metres), or None away from the rivers."""
        low = None
        for r in self.rivers:
            dx, dz = r["dir"]
            ox, oz = x - r["x"], z - r["z"]
            across = abs(ox * dz - oz * dx)  # metres from the river's middle line
            along = abs(ox * dx + oz * dz)
            if across > r["half"] + 10 or along > RIVER_REACH + 10:
                continue
            w = (1 - smoothstep(r["half"] - 2, r["half"] + 10, across)) * \
                (1 - smoothstep(RIVER_REACH - 20, RIVER_REACH + 10, along))
            bed = r["bed"]
            low = (bed, w) if low is None or bed < low[0] else low
        return low

    def build(self):
        """Heights (metres, rows along z from the corner) and splat weights per sample."""
        res, cell = self.res, self.cell
        cx, cz = self.corner
        near = self._nearest()
        heights = [0.0] * (res * res)
        kind = [0] * (res * res)  # 0 open, 1 road, 2 swamp, 3 river bed
        road_amount = [0.0] * (res * res)
        river_amount = [0.0] * (res * res)
        for iz in range(res):
            z = cz + iz * cell
            for ix in range(res):
                x = cx + ix * cell
                i = iz * res + ix
                g = self.open_ground(x, z) + self.lift
                river = self.river_depth_at(x, z)
                if river:
                    bed, w = river
                    g = g * (1 - w) + min(g, bed) * w
                    river_amount[i] = w
                    if w > 0.5:
                        kind[i] = 3
                n = near.get(i)
                if n:
                    d, s, h = n
                    w = 1.0 - smoothstep(self.half_width, self.half_width + self.blend, d)
                    g = h * w + g * (1 - w)
                    road_amount[i] = 1.0 - smoothstep(self.half_width - 1.0,
                                                      self.half_width + 2.0, d)
                    for a, b in self.swamps:
                        if a - 4 <= s <= b + 4 and d < self.half_width + 6:
                            kind[i] = 2
                heights[i] = g
        self.heights = heights
        self.kind = kind
        self.road_amount = road_amount
        self.river_amount = river_amount
        return heights

    def height_at(self, x, z):
        """The built ground's height under a point (bilinear, as the collider reads it)."""
        cx, cz = self.corner
        fx, fz = (x - cx) / self.cell, (z - cz) / self.cell
        ix, iz = int(fx), int(fz)
        tx, tz = fx - ix, fz - iz
        h = self.heights
        r = self.res
        a = h[iz * r + ix] * (1 - tx) + h[iz * r + ix + 1] * tx
        b = h[(iz + 1) * r + ix] * (1 - tx) + h[(iz + 1) * r + ix + 1] * tx
        return a * (1 - tz) + b * tz

    def quantised(self):
        """The heights as 0..65535 of `height` metres."""
        top = max(self.heights)
        assert top < self.height, "the ground rises to %.1f m, over %.1f" % (top, self.height)
        return [max(0, min(65535, int(h / self.height * 65535 + 0.5))) for h in self.heights]

    def height_rows(self):
        """The quantised heights as the 16-bit rows of the height map, seen from above: +x
        to the right, +z up the picture."""
        q, res = self.quantised(), self.res
        return [struct.pack(">%dH" % res, *q[iz * res:(iz + 1) * res])
                for iz in reversed(range(res))]

    def slope(self, i):
        """The steepest grade of the ground at sample i (rise over run)."""
        res, h = self.res, self.heights
        ix, iz = i % res, i // res
        left, right = h[i - 1] if ix > 0 else h[i], h[i + 1] if ix < res - 1 else h[i]
        down, up = (h[i - res] if iz > 0 else h[i]), (h[i + res] if iz < res - 1 else h[i])
        return max(abs(right - left), abs(up - down)) / (2 * self.cell)

    def surface_rows(self):
        """Rows of the surface map (8-bit grey: the surface's number times 32, the numbers
        of SURFACES), seen from above as the splat map is. It follows the paint: shallow
        water over the river beds (the fords too), mud in the swamps, the dirt road, gravel
        on its shoulders, sand on the river banks, rock where the splat paints rock, grass
        elsewhere."""
        res = self.res
        rows = []
        for iz in reversed(range(res)):
            row = bytearray()
            for ix in range(res):
                i = iz * res + ix
                road = self.road_amount[i]
                if self.kind[i] == 3:
                    surface = "shallowWater"
                elif self.kind[i] == 2:
                    surface = "mud"
                elif road > 0.5:
                    surface = "dirtRoad"
                elif road > 0.05:
                    surface = "gravel"
                elif self.river_amount[i] > 0.05:
                    surface = "sand"
                elif smoothstep(0.5, 0.75, self.slope(i)) > 0.5:
                    surface = "rock"
                else:
                    surface = "grass"
                row.append(SURFACES[surface] * 32)
            rows.append(bytes(row))
        return rows

    def splat_rows(self):
        """RGBA rows of the splat map (grass, dirt, rock, mud), seen from above: +x to the
        right, +z up the picture. Rock where the open ground is steeper than about 30
        degrees."""
        res, cell = self.res, self.cell
        h = self.heights
        rows = []
        for iz in reversed(range(res)):
            row = bytearray()
            for ix in range(res):
                i = iz * res + ix
                left, right = h[i - 1] if ix > 0 else h[i], h[i + 1] if ix < res - 1 else h[i]
                down, up = (h[i - res] if iz > 0 else h[i]), (h[i + res] if iz < res - 1 else h[i])
                slope = max(abs(right - left), abs(up - down)) / (2 * cell)
                dirt = self.road_amount[i]
                mud = 1.0 if self.kind[i] in (2, 3) else 0.0
                rock = smoothstep(0.5, 0.75, slope) * (1 - dirt)
                if mud:
                    dirt, rock = dirt * 0.3, 0.0
                    mud = 1.0 - dirt
                grass = max(0.0, 1.0 - dirt - rock - mud)
                row += bytes(int(v * 255 + 0.5) for v in (grass, dirt, rock, mud))
            rows.append(bytes(row))
        return rows
