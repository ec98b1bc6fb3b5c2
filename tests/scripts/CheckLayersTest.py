"""scripts/check-layers on small trees written here, and on a copy of the real sources."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")

RULES = """\
engine/core
engine/render
game/core
game/data
game/app
allow game/core/Flow.cpp game/data/Store.h  # the flow reads the store
"""

# A tree whose every include keeps the order above.
CLEAN = {
    "engine/core/Log.h": "#pragma once\n#include <string>\n",
    "engine/render/Mesh.h": '#include "engine/core/Log.h"\n',
    "engine/render/detail/Device.h": '#include "engine/render/Mesh.h"\n',
    "engine/render/Mesh.cpp": '#include "engine/render/detail/Device.h"\n#include "Mesh.h"\n',
    "game/core/Flow.cpp": '#include "game/data/Store.h"\n#include "nlohmann/json.hpp"\n',
    "game/data/Store.h": '#include "game/core/Flow.h"\n#include "engine/render/Mesh.h"\n',
    "game/core/Flow.h": "",
    "game/app/Main.cpp": '#include "game/data/Store.h"\n',
    "apps/zorbin/main.cpp": '#include "game/app/Main.h"\n#include "tests/Fixture.h"\n',
    "tests/Fixture.h": '#include "game/app/Main.h"\n',
}


def run(root, *args):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root, *args], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines(), done.stderr


class SmallTrees(unittest.TestCase):
    def check(self, planted, rules=RULES):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**CLEAN, **planted}.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            with open(os.path.join(root, "layers.conf"), "w") as f:
                f.write(rules)
            return run(root, "--rules", os.path.join(root, "layers.conf"))

    def test_the_clean_tree_passes(self):
        self.assertEqual(self.check({}), (0, [], ""))

    def test_each_include_against_the_order_is_one_line(self):
        cases = [
            ("upward in the game", {"game/core/Check.h": '#pragma once\n#include "game/app/Main.h"\n'},
             ["game/core/Check.h:2: game/core may not include game/app"]),
            ("engine into game", {"engine/core/Time.h": '#include "game/core/Flow.h"\n'},
             ["engine/core/Time.h:1: engine/core may not include game/core"]),
            ("engine upward", {"engine/core/Time.h": '#include "engine/render/Mesh.h"\n'},
             ["engine/core/Time.h:1: engine/core may not include engine/render"]),
            ("a subfolder counts as its folder", {"engine/core/Time.h": '#include "engine/render/detail/Device.h"\n'},
             ["engine/core/Time.h:1: engine/core may not include engine/render"]),
            ("relative to the file", {"engine/core/Time.h": '#include "../render/Mesh.h"\n'},
             ["engine/core/Time.h:1: engine/core may not include engine/render"]),
            ("into a test fixture", {"game/data/Rows.h": '#include "tests/Fixture.h"\n'},
             ["game/data/Rows.h:1: game/data may not include tests"]),
            ("the exception is for its file only", {"game/core/Other.cpp": '\n#include "game/data/Store.h"\n'},
             ["game/core/Other.cpp:2: game/core may not include game/data"]),
            ("two in one file", {"game/data/Rows.h": '#include "game/app/Main.h"\n#include "game/app/Run.h"\n'},
             ["game/data/Rows.h:1: game/data may not include game/app",
              "game/data/Rows.h:2: game/data may not include game/app"]),
            ("a folder without a place", {"game/tools/Tool.h": '#include "game/core/Flow.h"\n'},
             ["game/tools: folder has no place in layers.conf"]),
        ]
        for name, planted, lines in cases:
            with self.subTest(name):
                code, out, _ = self.check(planted)
                self.assertEqual(code, 1)
                self.assertEqual([line.replace(os.sep, "/") for line in out], lines)

    def test_an_exception_no_include_needs_any_more_fails(self):
        code, out, _ = self.check({"game/core/Flow.cpp": ""})
        self.assertEqual(code, 1)
        self.assertEqual(len(out), 1)
        self.assertRegex(out[0], r"layers\.conf:6: no include of game/data/Store.h from game/core/Flow.cpp is left")

    def test_an_exception_without_a_reason_is_refused(self):
        code, _, err = self.check({}, RULES.replace("  # the flow reads the store", ""))
        self.assertEqual(code, 2)
        self.assertIn("layers.conf:6: expected 'allow FILE TARGET... # reason'", err)


class RealTree(unittest.TestCase):
    def test_a_planted_upward_include_in_a_copy_of_the_sources_fails(self):
        with tempfile.TemporaryDirectory() as root:
            for folder in ("engine", "game", "apps", "scripts"):
                shutil.copytree(os.path.join(ROOT, folder), os.path.join(root, folder))
            self.assertEqual(run(root)[:2], (0, []))
            path = os.path.join(root, "game", "core", "Singleton.h")
            with open(path) as f:
                lines = f.read().split("\n")
            lines.insert(1, '#include "game/app/ReplayFile.h"')
            with open(path, "w") as f:
                f.write("\n".join(lines))
            self.assertEqual(run(root)[:2], (1, ["game/core/Singleton.h:2: game/core may not include game/app"]))


if __name__ == "__main__":
    unittest.main()
