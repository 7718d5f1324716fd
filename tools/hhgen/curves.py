"""The curves a road is drawn along: a Catmull-Rom line through control points, resampled
to even steps, and the smooth step that blends one thing into another."""
import math


def catmull_rom(points, per_segment=24):
    """`per_segment` points on each span between control points (x, z), through every one;
    the ends are extended straight so that the line starts and stops on them."""
    ext = [(2 * points[0][0] - points[1][0], 2 * points[0][1] - points[1][1])] + list(points) + [
        (2 * points[-1][0] - points[-2][0], 2 * points[-1][1] - points[-2][1])]
    out = []
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for k in range(per_segment):
            t = k / per_segment
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t +
                                    (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t * t +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t * t * t)
                             for j in range(2)))
    out.append(tuple(points[-1]))
    return out


def distances(points):
    """The distance along the line at each point, from 0 at the first."""
    s = [0.0]
    for a, b in zip(points, points[1:]):
        s.append(s[-1] + math.sqrt((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2))
    return s


def resample(points, step):
    """Points every `step` along the line from its start, up to its end."""
    s = distances(points)
    out, i, q = [], 0, 0.0
    while q <= s[-1] + 1e-9:
        while i < len(s) - 2 and s[i + 1] < q:
            i += 1
        seg = s[i + 1] - s[i]
        t = (q - s[i]) / seg if seg > 0 else 0
        a, b = points[i], points[i + 1]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
        q += step
    return out


def smoothstep(e0, e1, x):
    """0 up to e0, 1 from e1, an S-curve between."""
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)
