"""The generators' modules import one another in a line, never in a circle (not even through
an import inside a function), and each imports alone."""
import ast
import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                      "tools"))


def modules(folder):
    """Every Python module under `folder` (in it, or in its packages) by dotted name."""
    found = {}
    for here, dirs, files in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if os.path.isfile(os.path.join(here, d, "__init__.py")))
        rel = os.path.relpath(here, folder)
        package = [] if rel == "." else rel.split(os.sep)
        for f in files:
            if f.endswith(".py"):
                names = package + ([] if f == "__init__.py" else [f[:-3]])
                found[".".join(names)] = os.path.join(here, f)
    return found


def imported(name, path, known):
    """The modules of `known` that module `name` imports anywhere in its file."""
    package = name if path.endswith("__init__.py") else name.rpartition(".")[0]
    out = set()
    with open(path) as f:
        tree = ast.parse(f.read(), path)
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            targets = [a.name for a in node.names]
        elif isinstance(node, ast.ImportFrom):
            stem = node.module or ""
            if node.level:
                base = package.split(".") if package else []
                stem = ".".join(base[:len(base) - node.level + 1] + ([stem] if stem else []))
            targets = [stem] + [stem + "." + a.name for a in node.names]
        else:
            continue
        for target in targets:
            names = target.split(".")
            # Importing a.b imports the package a first.
            out.update(m for m in (".".join(names[:i]) for i in range(1, len(names) + 1))
                       if m in known and m != name)
    return out


def import_graph(folder):
    known = modules(folder)
    return {name: imported(name, path, known) for name, path in known.items()}


def circle(graph):
    """Modules that import one another round to the first (the first again at the end), or
    None when every import leads on and out."""
    state = {}

    def visit(path):
        state[path[-1]] = "open"
        for n in sorted(graph[path[-1]]):
            if state.get(n) == "open":
                return path[path.index(n):] + [n]
            if n not in state:
                found = visit(path + [n])
                if found:
                    return found
        state[path[-1]] = "done"
        return None

    for m in sorted(graph):
        if m not in state:
            found = visit([m])
            if found:
                return found
    return None


class ImportCircle(unittest.TestCase):
    def test_the_tools_import_in_a_line(self):
        graph = import_graph(TOOLS)
        self.assertIn("make_levels", graph)
        self.assertIn("hhgen.scene", graph["make_levels"])
        found = circle(graph)
        self.assertIsNone(found, "import circle: " + " -> ".join(found or []))

    def test_a_circle_is_found_wherever_its_imports_stand(self):
        cases = {
            "through a function": ({"a.py": "import b\n",
                                    "b.py": "def f():\n    from a import x\n"}, ["a", "b", "a"]),
            "through a package": ({"a.py": "from pkg.c import y\n", "pkg/__init__.py": "",
                                   "pkg/c.py": "from . import d\n", "pkg/d.py": "import a\n"},
                                  ["a", "pkg.c", "pkg.d", "a"]),
            "a line": ({"a.py": "import b\n", "b.py": "import c\n", "c.py": "import os\n"}, None),
        }
        for case, (files, expected) in cases.items():
            with self.subTest(case), tempfile.TemporaryDirectory() as folder:
                for name, text in files.items():
                    os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
                    with open(os.path.join(folder, name), "w") as f:
                        f.write(text)
                self.assertEqual(circle(import_graph(folder)), expected)


class ImportAlone(unittest.TestCase):
    def test_each_module_imports_in_a_fresh_interpreter(self):
        for name in sorted(modules(TOOLS)):
            with self.subTest(name):
                run = subprocess.run([sys.executable, "-c", "import " + name], cwd=TOOLS,
                                     capture_output=True, text=True, timeout=120)
                self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
