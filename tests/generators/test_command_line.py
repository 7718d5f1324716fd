"""Every generator's command line: its help names the output folder, and a wrong argument is
refused with a message naming it, before anything is written."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                      "tools"))
GENERATORS = ["make_levels.py", "make_menu_scenes.py", "make_terrain_textures.py",
              "make_test_course.py", "make_truck_models.py", "make_trucks.py"]


def run(script, args, cwd):
    return subprocess.run([sys.executable, os.path.join(TOOLS, script)] + args, cwd=cwd,
                          capture_output=True, text=True, timeout=120)


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.out = os.path.join(self.folder.name, "out")

    def test_help_gives_the_usage_with_the_output_folder(self):
        for script in GENERATORS:
            with self.subTest(script):
                r = run(script, ["--help"], self.folder.name)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertIn("usage: python3 tools/%s [-h] [OUT]" % script, r.stdout)
                self.assertIn("the folder to write into (default: assets", r.stdout)

    def test_a_wrong_argument_is_named_and_nothing_is_written(self):
        taken = os.path.join(self.folder.name, "taken")
        open(taken, "w").close()
        cases = [(script, [taken], "OUT %s is a file, not a folder" % taken)
                 for script in GENERATORS]
        cases += [(script, [self.out, "extra"], "unrecognized arguments: extra")
                  for script in GENERATORS if script != "make_levels.py"]
        cases += [("make_trucks.py", ["--colour", "red"], "unrecognized arguments: --colour"),
                  ("make_levels.py", [self.out, "Level7", "Level99"], "no level Level99 "),
                  ("make_levels.py", ["Level7"],
                   "OUT comes before the levels: python3 tools/make_levels.py assets Level7")]
        for script, args, message in cases:
            with self.subTest(script=script, args=args):
                r = run(script, args, self.folder.name)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertIn(message, r.stderr)
                self.assertEqual(sorted(os.listdir(self.folder.name)), ["taken"])


if __name__ == "__main__":
    unittest.main()
