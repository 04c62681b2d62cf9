# SPDX-License-Identifier: GPL-3.0-or-later
"""Every source file of the program says its licence in an SPDX line at its top (after a
script's #! line): C++ sources and headers, scripts, CMake files."""
import os
import re
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LINE = "SPDX-License-Identifier: GPL-3.0-or-later"
SOURCE = re.compile(r"(\.(cpp|h|py|sh|cmake)|\.h\.in|/CMakeLists\.txt)$")
LEFT_OUT = ("tests/fixtures/", "fuzz/corpus/")


def sources(root):
    for top, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        for name in files:
            path = os.path.relpath(os.path.join(top, name), root)
            if SOURCE.search("/" + path) and not path.startswith(LEFT_OUT):
                yield path


def without_licence_line(root):
    missing = []
    for path in sorted(sources(root)):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            head = [text.readline() for _ in range(2)]
        if not any(LINE in line for line in head):
            missing.append(path)
    return missing


class LicenceHeaders(unittest.TestCase):
    def test_every_source_file_names_its_licence_at_its_top(self):
        self.assertEqual(without_licence_line(ROOT), [])

    def test_a_file_with_the_line_further_down_is_found(self):
        import tempfile
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "engine"))
            with open(os.path.join(root, "engine", "Late.h"), "w") as out:
                out.write("#pragma once\n\n// " + LINE + "\n")
            with open(os.path.join(root, "engine", "Right.h"), "w") as out:
                out.write("// " + LINE + "\n#pragma once\n")
            self.assertEqual(without_licence_line(root), ["engine/Late.h"])


if __name__ == "__main__":
    unittest.main()
