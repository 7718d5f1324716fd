"""The pictures of the interface, drawn from signed distances with soft edges: the padlock
of locked levels and trucks, the star of a medal, the on-screen steering wheel, and the
other on-screen controls of a level (the pedals, the arrows and the round side buttons),
into OUT/ui/."""
import math
import os

from hhgen.png import byte, write_png


def png(path, size, pixel, height=None):
    """Writes a size x size (or size x height) RGBA picture; `pixel(x, y)` gives each pixel's
    0..1 channels, y from the top."""
    height = height or size
    rows = [bytes(byte(v) for x in range(size) for v in pixel(x + 0.5, y + 0.5))
            for y in range(height)]
    write_png(path, size, height, rows)


def cover(d):
    """Edge softening: 1 inside a shape (d < 0) to 0 one pixel outside."""
    return max(0.0, min(1.0, 0.5 - d))


def box_distance(x, y, cx, cy, hw, hh, r=0):
    """Signed distance from (x, y) to a box of half size hw x hh about (cx, cy), corners
    rounded by r: negative inside."""
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def segment_distance(x, y, ax, ay, bx, by, width):
    """Signed distance to a stroke of the given width from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2


def over(top, below):
    """`top` (r, g, b, a) laid over `below`."""
    a = top[3] + below[3] * (1 - top[3])
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((top[i] * top[3] + below[i] * below[3] * (1 - top[3])) / a
                 for i in range(3)) + (a,)


def round_control(symbol, plate=(0.08, 0.09, 0.11), lit=False):
    """A round button of the on-screen controls: a see-through dark disc with a light rim and
    a white symbol (`symbol(x, y)` gives its signed distance on a 128 px square); a lit one
    is an orange disc with a dark symbol."""
    def pixel(x, y):
        r = math.hypot(x - 64, y - 64)
        face = (0.95, 0.55, 0.12) if lit else plate
        disc = (face[0], face[1], face[2], cover(r - 60) * (0.85 if lit else 0.5))
        rim = (1, 1, 1, cover(abs(r - 58) - 2.5) * 0.8)
        ink = (0.1, 0.08, 0.05) if lit else (1, 1, 1)
        mark = (ink[0], ink[1], ink[2], cover(symbol(x, y)) * 0.95)
        return over(mark, over(rim, disc))
    return pixel


def letter_r(x, y):
    """An upright "R": a stem, a bowl (half ring) and a leg."""
    stem = segment_distance(x, y, 48, 36, 48, 92, 12)
    bowl = (abs(math.hypot(x - 62, y - 50) - 14) - 6 if x >= 62 else
            min(segment_distance(x, y, 48, 36, 62, 36, 12), segment_distance(x, y, 48, 64, 62, 64, 12)))
    leg = segment_distance(x, y, 60, 64, 80, 92, 12)
    return min(stem, bowl, leg)


def pictures(out):
    """Every picture, into `out`/ui/."""
    ui = os.path.join(out, "ui")

    def lock(x, y):
        # A body (rounded box) and a shackle (half ring) above it.
        bx, by = abs(x - 32) - 19, abs(y - 42) - 14
        body = math.hypot(max(bx, 0), max(by, 0)) + min(max(bx, by), 0) - 3
        ring = abs(math.hypot(x - 32, y - 26) - 13) - 4 if y < 30 else abs(abs(x - 32) - 13) - 4
        keyhole = math.hypot(x - 32, y - 40) - 4
        a = max(cover(body), cover(ring) if y < 34 else 0)
        dark = cover(keyhole) if cover(body) > 0 else 0
        shade = 0.25 if dark else 0.95
        return (shade, shade * 0.92, shade * 0.7, a)
    png(os.path.join(ui, "lock.png"), 64, lock)

    def wheel(x, y):
        dx, dy = x - 64, y - 64
        r = math.hypot(dx, dy)
        rim = abs(r - 52) - 9
        hub = r - 14
        angle = math.atan2(dy, dx)
        spoke = min(abs(math.sin(angle - a)) * r for a in (math.pi / 2, math.pi / 2 + 2.094,
                                                        math.pi / 2 - 2.094)
                    if math.cos(angle - a) > 0) - 6 if r < 50 else 99
        a = max(cover(rim), cover(hub), cover(spoke))
        return (0.12, 0.13, 0.15, a * 0.85)
    png(os.path.join(ui, "wheel.png"), 128, wheel)

    def pedal(width, ribs):
        """A pedal plate (width x 160 px): a light rounded plate, dark grooves across it, and
        a darker hinge bar at its foot; the scene tints it."""
        def pixel(x, y):
            plate = box_distance(x, y, width / 2, 76, width / 2 - 5, 70, 16)
            hinge = box_distance(x, y, width / 2, 152, width / 2 - 22, 5, 4)
            groove = min(box_distance(x, y, width / 2, 34 + k * (84 / (ribs - 1)), width / 2 - 20,
                                      3.5, 3.5) for k in range(ribs))
            base = (0.92, 0.93, 0.95, cover(plate) * 0.72)
            edge = (0.2, 0.22, 0.25, cover(abs(plate + 2) - 2) * 0.8)
            lines = (0.25, 0.27, 0.3, cover(groove) * 0.8 * cover(plate))
            foot = (0.3, 0.32, 0.35, cover(hinge) * 0.8)
            return over(foot, over(lines, over(edge, base)))
        return pixel
    png(os.path.join(ui, "throttle.png"), 96, pedal(96, 6), 160)
    png(os.path.join(ui, "brake.png"), 128, pedal(128, 4), 160)

    def arrow(direction):
        def symbol(x, y):
            tip, back = 64 + direction * 24, 64 - direction * 18
            # A triangle: the back edge and the two slanted edges.
            u = (x - back) * direction
            return max(-u, max(abs(y - 64) - 30 * (1 - u / 42), u - 42) * 0.8)
        return round_control(symbol)
    png(os.path.join(ui, "arrow_left.png"), 128, arrow(-1))
    png(os.path.join(ui, "arrow_right.png"), 128, arrow(1))

    png(os.path.join(ui, "reverse_off.png"), 128, round_control(letter_r))
    png(os.path.join(ui, "reverse_on.png"), 128, round_control(letter_r, lit=True))

    def horn(x, y):
        # A trumpet: a short neck on the left, a bell widening to the right, and two sound
        # arcs in front of it.
        neck = box_distance(x, y, 40, 64, 9, 8, 2)
        bell = max(x - 76, 46 - x, abs(y - 64) - 8 - (x - 46) * 0.55)
        waves = min(abs(math.hypot(x - 70, y - 64) - r) - 2.5 for r in (18, 28)) \
            if x > 84 and abs(y - 64) < (x - 70) * 0.9 else 99
        return min(neck, bell, waves)
    png(os.path.join(ui, "horn.png"), 128, round_control(horn))

    def camera(x, y):
        body = box_distance(x, y, 64, 68, 30, 20, 6)
        bump = box_distance(x, y, 52, 45, 9, 5, 2)
        lens = abs(math.hypot(x - 66, y - 68) - 11) - 4
        hole = math.hypot(x - 66, y - 68) - 15
        return min(max(body, -hole), lens, bump)
    png(os.path.join(ui, "camera.png"), 128, round_control(camera))

    def pause(x, y):
        return min(box_distance(x, y, 52, 64, 7, 24, 2), box_distance(x, y, 76, 64, 7, 24, 2))
    png(os.path.join(ui, "pause.png"), 128, round_control(pause))

    # The star of a medal: white, so that the image's colour paints it (earned or not).
    def star(x, y):
        return (1, 1, 1, star_cover(x, y, 32, 33, 30, 12.5))
    png(os.path.join(ui, "star.png"), 64, star)


def star_cover(x, y, cx, cy, outer, inner):
    """How much of a pixel a five-pointed star covers (point up), from 4 x 4 samples."""
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.pi * k / 5
        points.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    hits = 0
    for i in range(4):
        for j in range(4):
            px, py = x - 0.5 + (i + 0.5) / 4, y - 0.5 + (j + 0.5) / 4
            inside = False
            for k in range(10):
                (ax, ay), (bx, by) = points[k], points[k - 1]
                if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                    inside = not inside
            hits += inside
    return hits / 16
