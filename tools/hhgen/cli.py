"""The command line of a generator: `python3 tools/NAME.py [OUT]`, OUT the folder it writes
into (by default its own place under assets/), so that a test can run it elsewhere."""
import argparse
import os

from .paths import ASSETS


def parser(script, doc, default=""):
    """A parser whose help is the generator's docstring `doc`; `default` is OUT's folder
    under assets/ ("" for assets/ itself)."""
    p = argparse.ArgumentParser(prog="python3 tools/" + os.path.basename(script),
                                description=doc,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    shown = "assets/" + default if default else "assets"
    p.add_argument("out", metavar="OUT", nargs="?", default=os.path.join(ASSETS, default),
                   help="the folder to write into (default: %s)" % shown)
    return p


def parse(p, argv=None):
    """The arguments, OUT checked to be a folder (or not there yet, to be made)."""
    args = p.parse_args(argv)
    if os.path.exists(args.out) and not os.path.isdir(args.out):
        p.error("OUT %s is a file, not a folder" % args.out)
    return args
