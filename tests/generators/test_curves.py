"""The road's curves: the Catmull-Rom line goes through its control points, resampling steps
evenly along the line round its corners, and points along the road hold to its ends."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from hhgen.curves import catmull_rom, resample  # noqa: E402
from hhgen.road import nearest_on_segment, road_at  # noqa: E402


class Curves(unittest.TestCase):
    def test_the_line_goes_through_every_control_point(self):
        control = [(0, 0), (10, 5), (12, 30), (-4, 41)]
        for per_segment in (1, 7, 24):
            with self.subTest(per_segment=per_segment):
                line = catmull_rom(control, per_segment)
                self.assertEqual(len(line), (len(control) - 1) * per_segment + 1)
                self.assertEqual(line[::per_segment], [tuple(p) for p in control])

    def test_resampling_steps_evenly_along_the_line(self):
        # An L of 10 m along x then 10 m along z: 3 m steps, one round the corner.
        points = resample([(0, 0), (10, 0), (10, 10)], 3.0)
        expected = [(0, 0), (3, 0), (6, 0), (9, 0), (10, 2), (10, 5), (10, 8)]
        self.assertEqual(len(points), len(expected))
        for got, want in zip(points, expected):
            self.assertAlmostEqual(got[0], want[0])
            self.assertAlmostEqual(got[1], want[1])

    def test_a_point_along_the_road_holds_to_its_ends(self):
        centre, profile = [(0, 0), (2, 0), (4, 0)], [1.0, 2.0, 4.0]
        cases = [(-5, (0, 0, 1.0)), (1, (1, 0, 1.5)), (3, (3, 0, 3.0)), (99, (4, 0, 4.0))]
        for s, (x, z, h) in cases:
            with self.subTest(s=s):
                got = road_at(centre, profile, 2.0, s)
                for value, want in zip(got, (x, z, h, 90.0)):
                    self.assertAlmostEqual(value, want)

    def test_the_nearest_point_of_a_segment_holds_to_its_ends(self):
        cases = [((5, 3), (0.5, 9.0)), ((-4, 3), (0.0, 25.0)), ((14, 0), (1.0, 16.0))]
        for (x, z), (t, d2) in cases:
            with self.subTest(point=(x, z)):
                got = nearest_on_segment(x, z, (0, 0), (10, 0))
                self.assertAlmostEqual(got[0], t)
                self.assertAlmostEqual(got[1], d2)


if __name__ == "__main__":
    unittest.main()
