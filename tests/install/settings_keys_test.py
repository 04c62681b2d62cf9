# SPDX-License-Identifier: GPL-3.0-or-later
"""The settings keys that the help page's "Settings by hand" and the manual page's SETTINGS
document are the same, and they are the keys that the settings file's key tables read and write,
those of [GENERAL] and those of each entry's section: a key documented in one place only, a
table's key documented nowhere, or a documented key that no table knows (renamed, say) is named
in the failure."""

import os
import re
import shlex
import unittest

SOURCE_DIR = os.environ.get("LINKMETER_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
HELP_PAGE = os.path.join(SOURCE_DIR, "res", "help", "linkmeter.html")
MANUAL_PAGE = os.path.join(SOURCE_DIR, "packaging", "linkmeter.1.in")
KEY_TABLES = os.path.join(SOURCE_DIR, "settings", "GeneralKeys.cpp")
KEY_NAMES = os.path.join(SOURCE_DIR, "settings", "GeneralKeys.h")
# The entry keys' table names its keys by constants of its own file.
ENTRY_KEYS = os.path.join(SOURCE_DIR, "settings", "EntryKeys.cpp")

# COM1Device to COM4Device are one key, "COM{n}Device", to all three; so are the fourteen
# prime-time keys PrimeSUNStart to PrimeSATEnd two, "Prime{DAY}Start" and "Prime{DAY}End".
PORT_KEY = re.compile(r"^COM(?:[1-4n]|\{\w+\})Device$")
PRIME_DAY_KEY = re.compile(r"^Prime(?:SUN|MON|TUE|WED|THU|FRI|SAT|\{DAY\})(Start|End)$")
KEY = re.compile(r"^[A-Z][A-Za-z0-9]*$")


def normalised(key):
    if PORT_KEY.match(key):
        return "COM{n}Device"
    day = PRIME_DAY_KEY.match(key)
    return "Prime{DAY}" + day.group(1) if day else key


def help_keys(page):
    """The key in the first cell of each row of the tables of "Settings by hand"."""
    start = page.find('<h2 id="settings-by-hand">')
    if start < 0:
        raise ValueError('the help page has no section "settings-by-hand"')
    end = page.find("<h2", start + 1)
    section = page[start:end if end >= 0 else len(page)]
    keys = set()
    for row in re.findall(r"<tr>(.*?)</tr>", section, re.S):
        cell = re.match(r"\s*<td[^>]*>(.*?)</td>", row, re.S)
        if cell:
            keys.update(normalised(code) for code in re.findall(r"<code>([^<]*)</code>", cell.group(1)))
    return keys


def rendered_words(request):
    """The words a roff font request such as `.B Mode` or `.BR COM1Device " to " COM4Device`
    shows: the alternating requests join their arguments without a space."""
    name, _, arguments = request.partition(" ")
    words = shlex.split(re.sub(r"\\f[BIRP]|\\&|\\c", "", arguments))
    text = "".join(words) if len(name) == 3 else " ".join(words)
    return text.split()


def manual_keys(page):
    """The tag of each .TP paragraph of SETTINGS, down to the next section."""
    lines = page.splitlines()
    try:
        start = lines.index(".SH SETTINGS")
    except ValueError:
        raise ValueError("the manual page has no section SETTINGS") from None
    keys = set()
    for i in range(start + 1, len(lines) - 1):
        if lines[i].startswith(".SH "):
            break
        if lines[i] == ".TP" and re.match(r"\.[BIR]{1,2} ", lines[i + 1]):
            words = [w.rstrip(",") for w in rendered_words(lines[i + 1])]
            keys.update(normalised(w) for w in words if KEY.match(w) or PORT_KEY.match(w))
    return keys


def table_keys(tables, names):
    """The first element of each row `{"Name", ...}` or `{kNameKey, ...}` of the key tables,
    the named keys of the header, and the port devices' key made by a function or one row a port."""
    constants = dict(re.findall(r'\b(k\w+Key)\s*=\s*"([^"]+)"', names))
    keys = set(normalised(key) for key in constants.values())
    for literal, constant in re.findall(r'^\s*\{\s*(?:"(\w+)"|(k\w+))\s*,', tables, re.M):
        if constant and constant not in constants:
            raise ValueError(f"{constant} names no key of the header")
        keys.add(normalised(literal or constants[constant]))
    for prefix, suffix in re.findall(r'return\s+"(\w+)"\s*\+\s*std::to_string\(\w+\)\s*\+\s*"(\w+)"', tables):
        keys.add(normalised(f"{prefix}n{suffix}"))
    return keys


def disagreements(in_help, in_manual, in_tables):
    """One line per key that the three do not agree on, in the order of the keys' names."""
    problems = []
    for key in sorted(in_help | in_manual | in_tables):
        places = [name for name, keys in (("the help page", in_help), ("the manual page", in_manual)) if key in keys]
        if key not in in_tables:
            problems.append(f"{key}: documented in {' and '.join(places)}, but in no key table")
        elif len(places) == 1:
            problems.append(f"{key}: documented in {places[0]} only")
        elif not places:
            problems.append(f"{key}: in a key table, documented nowhere")
    return problems


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


class TheProjectsFiles(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.help = help_keys(read(HELP_PAGE))
        self.manual = manual_keys(read(MANUAL_PAGE))
        self.tables = table_keys(read(KEY_TABLES), read(KEY_NAMES)) | table_keys(read(ENTRY_KEYS), read(ENTRY_KEYS))

    def test_document_the_keys_of_the_key_tables(self):
        self.assertEqual(disagreements(self.help, self.manual, self.tables), [])

    def test_each_reader_finds_each_kind_of_key(self):
        # A table row by its text, one by a named constant, a header name outside the tables, a
        # key of FONTS and the port devices.
        for key in ("Mode", "Version", "IconPos", "FDface", "COM{n}Device", "Title", "TotalTime", "Prime{DAY}End",
                    "WarnPercents"):
            for place, keys in (("help page", self.help), ("manual page", self.manual), ("key tables", self.tables)):
                self.assertIn(key, keys, place)


HELP_FIXTURE = """<h2 id="settings-by-hand">Settings by hand</h2>
<table>
  <tr><th>Key</th><th>Values</th></tr>
  <tr><td><code>Mode</code></td><td><code>0</code> or <code>1</code></td></tr>
  <tr><td><code>COM1Device</code> to <code>COM4Device</code></td><td>a device</td></tr>
  <tr><td><code>PrimeSUNStart</code> to <code>PrimeSATStart</code></td><td>a time</td></tr>
</table>
<p>Keep <code>Hidden</code> out of the tables.</p>
<h2 id="next">Next</h2>
<table><tr><td><code>Later</code></td></tr></table>
"""

MANUAL_FIXTURE = r""".SH OPTIONS
.TP
.B \-\-help
.SH SETTINGS
.TP
.B Mode
.B 0
or
.BR 1 .
.TP
.BR COM1Device " to " COM4Device
a device
.TP
.BR PrimeMONStart ", " Port
a time and a port
.SH FILES
.TP
.I Later
"""

TABLES_FIXTURE = """const Key<GeneralField> kGeneralKeys[] = {
    {kNumEntriesKey, CountKey::numEntries},
    {"Mode", &Options::mode},
};
std::string comDeviceKey(int port) { return "COM" + std::to_string(port) + "Device"; }
"""

NAMES_FIXTURE = """inline constexpr const char* kGeneralSection = "GENERAL";
inline constexpr const char* kNumEntriesKey = "NumEntries";
"""


class TheReaders(unittest.TestCase):
    def test_read_only_the_keys_of_the_settings_sections(self):
        self.assertEqual(help_keys(HELP_FIXTURE), {"Mode", "COM{n}Device", "Prime{DAY}Start"})
        self.assertEqual(manual_keys(MANUAL_FIXTURE), {"Mode", "COM{n}Device", "Prime{DAY}Start", "Port"})
        self.assertEqual(table_keys(TABLES_FIXTURE, NAMES_FIXTURE), {"NumEntries", "Mode", "COM{n}Device"})

    def test_a_row_of_an_unknown_constant_is_an_error(self):
        with self.assertRaises(ValueError):
            table_keys('{kLostKey, CountKey::last},\n', NAMES_FIXTURE)

    def test_a_missing_section_is_an_error(self):
        with self.assertRaises(ValueError):
            help_keys("<h2 id=\"files\">Files</h2>")
        with self.assertRaises(ValueError):
            manual_keys(".SH FILES\n")

    def test_name_every_disagreement(self):
        cases = [
            ({"Mode"}, {"Mode"}, {"Mode"}, []),
            ({"Mode", "Port"}, {"Mode"}, {"Mode", "Port"}, ["Port: documented in the help page only"]),
            ({"Mode"}, {"Mode", "Port"}, {"Mode", "Port"}, ["Port: documented in the manual page only"]),
            ({"Mode"}, {"Mode"}, {"Mode", "Notify"}, ["Notify: in a key table, documented nowhere"]),
            ({"Mode", "Old"}, {"Mode", "Old"}, {"Mode"},
             ["Old: documented in the help page and the manual page, but in no key table"]),
            ({"Old"}, set(), set(), ["Old: documented in the help page, but in no key table"]),
        ]
        for in_help, in_manual, in_tables, expected in cases:
            with self.subTest(help=in_help, manual=in_manual, tables=in_tables):
                self.assertEqual(disagreements(in_help, in_manual, in_tables), expected)


if __name__ == "__main__":
    unittest.main()
