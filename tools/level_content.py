"""A level as tools/level_defs.py describes it and tools/make_levels.py builds it: its
course, what lies along the road and how it looks."""


class Level:
    """One level: its course, what lies along the road and how it looks.

    objective: "finish", "cargo", "trailer" or "free"; par: seconds the cheapest truck must
    beat on the autopilot; sky: "day", "evening", "night" or "rain"."""

    def __init__(self, name, text, course, objective="finish", par=0, coins=(), fuel=(),
                 dropoff=None, sky="day", shafts=(), cruise=13, corner=7, coin_value=25,
                 award=500, sun=(30, 40)):
        self.name, self.text, self.course = name, text, course
        self.objective, self.par = objective, par
        self.coins, self.fuel, self.dropoff = list(coins), list(fuel), dropoff
        self.sky, self.shafts, self.cruise, self.corner = sky, list(shafts), cruise, corner
        self.coin_value, self.award, self.sun = coin_value, award, sun


def every(start, stop, step):
    """From `start` to `stop` (inclusive) by `step`."""
    out, s = [], start
    while s <= stop:
        out.append(s)
        s += step
    return out


def spread(course, start, gap, keep_clear=()):
    """Points along the road every `gap` metres from `start` to 30 m before its end; one
    that falls on a stretch in `keep_clear` (from s, to s) moves on to 12 m past it."""
    out = []
    for s in every(start, course.length - 30, gap):
        for a, b in keep_clear:
            if a - 8 <= s <= b + 8:
                s = b + 12
        if s <= course.length - 30 and (not out or s - out[-1] > gap / 2):
            out.append(s)
    return out
