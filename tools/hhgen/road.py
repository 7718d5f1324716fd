"""A road sampled every few metres: its centre line (x, z) and its height at each sample."""
import math

from .scene import r3


def road_at(centre, profile, step, s):
    """Centre (x, z), height and heading (degrees, 0 along +z, 90 along +x) `s` metres along
    the road, held to its ends."""
    k = max(0, min(len(centre) - 2, int(s / step)))
    t = max(0.0, min(1.0, s / step - k))
    a, b = centre[k], centre[k + 1]
    x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
    h = profile[k] + (profile[k + 1] - profile[k]) * t
    heading = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
    return x, z, h, heading


def pose(at, lift):
    """The position `lift` metres over a point `road_at` gave, and the rotation that faces
    along the road there."""
    x, z, h, heading = at
    return r3([x, h + lift, z]), r3([0, heading, 0])


def nearest_on_segment(x, z, a, b):
    """How far along the segment a-b (0 to 1) its nearest point to (x, z) lies, and the square
    of the distance to it."""
    (ax, az), (bx, bz) = a, b
    vx, vz = bx - ax, bz - az
    t = max(0.0, min(1.0, ((x - ax) * vx + (z - az) * vz) / (vx * vx + vz * vz)))
    return t, (x - ax - vx * t) ** 2 + (z - az - vz * t) ** 2
