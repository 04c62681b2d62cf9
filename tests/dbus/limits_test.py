#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program's limits against stand-ins for the desktop and the network services, each on
a bus of its own: tests/dbus/fake_desktop.py on a private session bus records what the program
tells and presses a message's button; tests/dbus/fake_network.py on a private bus that the
program takes for the system bus (DBUS_SYSTEM_BUS_ADDRESS) stands in for NetworkManager. The
carrier is a file standing in for the I/O-port device, or, for the hang-up, one end of a veth
pair whose other end lies in a network namespace of the test's own (root only).

The program's clock is the injected one: libfaketime runs its monotonic and wall clocks ten
times as fast, so that the 30 s of the countdown pass in 3 s; the unit warning runs once at the
program's real speed. The executable is named by LINKMETER_EXECUTABLE; the polling and settings
helpers come from tests/desktop through PYTHONPATH."""

import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import dbus

from common import Processes, ini_value, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
START_TIMEOUT_S = 15
RUN_TIMEOUT_S = 30
# The program's seconds per second of the test.
SPEED = 10
CARRIER_OFFSET = 0x3F8 + 6  # COM1's modem status register in the I/O-port file
CARRIER_UP = b"\x80"
CARRIER_DOWN = b"\x00"
# At the real speed: the carrier drop after the second unit warning.
# The session counted when the carrier drops in the unit warning's test, and how often the
# journal tells the test what is counted.
UNIT_DROP_AT_TENTHS = 85
UNIT_JOURNAL_PERIOD_MS = 200

GENERAL = ("[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=0\r\nShowSummary=0\r\nLogFile=1\r\nLogRecFmt=1\r\n"
           "LogMode=0\r\nCmdLineExit=1\r\n")


def faketime_library():
    for path in ["/usr/lib/faketime/libfaketime.so.1"] + glob.glob("/usr/lib/*/faketime/libfaketime.so.1"):
        if os.path.exists(path):
            return path
    return None


def ip_command():
    return shutil.which("ip") or next((p for p in ("/usr/sbin/ip", "/sbin/ip") if os.path.exists(p)), None)


def first_line(process, what):
    line = process.stdout.readline().strip()
    if not line:
        raise AssertionError(what + " printed nothing")
    return line


class VethPair:
    """A veth pair named after this process: the host end here, the peer in a namespace."""

    def __init__(self):
        pid = os.getpid()
        self.ip = ip_command()
        self.namespace = "linkmeter-limits-%d" % pid
        self.host = "lm%dh" % pid
        self.peer = "lm%dp" % pid

    def make(self):
        self.run("netns", "add", self.namespace)
        self.run("link", "add", self.host, "type", "veth", "peer", "name", self.peer, "netns", self.namespace)
        self.run("link", "set", self.host, "up")
        self.set_peer("up")
        wait_for(lambda: self.operstate() == "up", START_TIMEOUT_S, "the host end to come up")

    def remove(self):
        subprocess.run([self.ip, "link", "del", self.host], stderr=subprocess.DEVNULL, check=False)
        subprocess.run([self.ip, "netns", "del", self.namespace], stderr=subprocess.DEVNULL, check=False)

    def set_peer_command(self, state):
        return [self.ip, "-n", self.namespace, "link", "set", self.peer, state]

    def set_peer(self, state):
        subprocess.run(self.set_peer_command(state), check=True)

    def run(self, *arguments):
        subprocess.run([self.ip] + list(arguments), check=True)

    def operstate(self):
        try:
            with open("/sys/class/net/%s/operstate" % self.host, encoding="ascii") as state:
                return state.read().strip()
        except OSError:
            return ""


class Run:
    """The buses, the stand-ins and the program in a directory of their own."""

    def __init__(self, test, settings):
        self.dir = tempfile.mkdtemp(prefix="linkmeter-limits-")
        test.addCleanup(self.stop)
        self.processes = Processes()
        self.desktop_record = os.path.join(self.dir, "desktop.jsonl")
        self.network_record = os.path.join(self.dir, "network.jsonl")
        self.port = os.path.join(self.dir, "port")
        with open(self.port, "wb") as port:
            port.write(bytes(CARRIER_OFFSET + 1))
        self.program = os.path.join(self.dir, "linkmeter")
        shutil.copy(os.environ["LINKMETER_EXECUTABLE"], self.program)
        with open(os.path.join(self.dir, "linkmeter.INI"), "w", newline="") as out:
            out.write(settings)
        self.session = self.bus()
        self.system = self.bus()
        self.service("fake_desktop.py", [self.desktop_record], self.session)

    def bus(self):
        daemon = self.processes.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"])
        return first_line(daemon, "dbus-daemon")

    def service(self, script, arguments, address):
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, DBUS_SYSTEM_BUS_ADDRESS=address)
        process = self.processes.spawn(["/usr/bin/python3", os.path.join(HERE, script)] + arguments, env)
        if first_line(process, script) != "ready":
            raise AssertionError(script + " did not start")

    def network(self, arguments):
        self.service("fake_network.py", [self.network_record] + arguments, self.system)

    def start(self, fast=True, journal_period_ms=None):
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.session, DBUS_SYSTEM_BUS_ADDRESS=self.system,
                   QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=self.dir, LINKMETER_IOPORT_DEVICE=self.port)
        if journal_period_ms:
            env["LINKMETER_JOURNAL_PERIOD_MS"] = str(journal_period_ms)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        if fast:
            env.update(LD_PRELOAD=faketime_library(), FAKETIME="+0 x%d" % SPEED)
            # A sanitizer build wants its runtime first among the preloads; the time library
            # intercepts nothing that it needs.
            sanitizer = os.environ.get("ASAN_OPTIONS", "")
            env["ASAN_OPTIONS"] = (sanitizer + ":" if sanitizer else "") + "verify_asan_link_order=0"
        self.linkmeter = subprocess.Popen([self.program, "1"], cwd=self.dir, env=env, stdin=subprocess.DEVNULL)
        self.processes.add(self.linkmeter)

    def stop(self):
        self.processes.stop()
        shutil.rmtree(self.dir, ignore_errors=True)

    def set_carrier(self, byte):
        with open(self.port, "r+b") as port:
            port.seek(CARRIER_OFFSET)
            port.write(byte)

    def records(self, path, kind=None):
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8") as lines:
            return [r for r in map(json.loads, lines) if kind is None or r["kind"] == kind]

    def notices(self, summary):
        return [r for r in self.records(self.desktop_record, "notify") if r["summary"] == summary]

    def press(self, notification_id, key):
        bus = dbus.bus.BusConnection(self.session)
        control = dbus.Interface(bus.get_object("org.freedesktop.Notifications", "/org/freedesktop/Notifications"),
                                 "io.github.linkmeter.Test")
        control.InvokeAction(dbus.UInt32(notification_id), key)
        bus.close()

    def wait_for_end(self):
        self.assertEnded(self.linkmeter.wait(timeout=RUN_TIMEOUT_S))

    @staticmethod
    def assertEnded(status):
        if status != 0:
            raise AssertionError("the program ended with status %d" % status)

    def journaled_tenths(self):
        """What the running session's journal holds of it, in tenths; -1 without a journal."""
        for path in glob.glob(os.path.join(self.dir, "linkmeter.INI.*.journal")):
            with open(path, encoding="latin-1") as text:
                lines = dict(line.split("=", 1) for line in text.read().splitlines() if "=" in line)
            if "NowTotal" in lines and "BaseTotal" in lines:
                return int(lines["NowTotal"]) - int(lines["BaseTotal"])
        return -1

    def total_time(self):
        with open(os.path.join(self.dir, "linkmeter.INI"), encoding="latin-1") as text:
            return int(ini_value(text.read(), "CONNECT1", "TotalTime"))


@unittest.skipUnless(faketime_library(), "no libfaketime.so.1 (scripts/deps.sh installs faketime)")
class EarlyThresholds(unittest.TestCase):
    def test_two_thresholds_are_told_once_each_a_cycle(self):
        # 50 % of the 10 s limit at 5 s of total, 80 % at 8 s: 3 s and 6 s into the first session;
        # the second session of the cycle passes neither again.
        run = Run(self, GENERAL + "Port=1\r\nCarrierMode=1\r\nCDExit=0\r\n[CONNECT1]\r\nTitle=Provider\r\n"
                  "WarnEnable=1\r\nWarnTtlData=10\r\nTotalTime=2\r\nWarnPercents=80,50\r\n")
        run.start()
        run.set_carrier(CARRIER_UP)
        wait_for(lambda: run.notices("Provider: warning limit reached"), RUN_TIMEOUT_S, "the full limit")
        run.set_carrier(CARRIER_DOWN)
        wait_for(lambda: run.notices("Provider Connect Time"), RUN_TIMEOUT_S, "the first session's end")
        run.set_carrier(CARRIER_UP)
        wait_for(lambda: len(run.notices("Provider: warning limit reached")) == 2, RUN_TIMEOUT_S,
                 "the second session, told the full limit as before")
        run.set_carrier(CARRIER_DOWN)
        wait_for(lambda: len(run.notices("Provider Connect Time")) == 2, RUN_TIMEOUT_S, "the second session's end")
        run.linkmeter.terminate()
        run.wait_for_end()
        early = run.notices("Provider: early warning")
        self.assertEqual(len(early), 2, early)
        self.assertRegex(early[0]["body"], r"^Total Time: 50 % of the limit 00:00:10 reached \(00:00:0[56]\)$")
        self.assertRegex(early[1]["body"], r"^Total Time: 80 % of the limit 00:00:10 reached \(00:00:0[89]\)$")


class UnitWarning(unittest.TestCase):
    def test_at_the_programs_real_speed(self):
        # 4 s units, 1 s before each: at 3 s and 7 s of the session. The carrier drops once the
        # program has counted 8.5 s (its journal says so; a session counts to the last tick that
        # saw the carrier, so a program held up by a loaded machine counts less than the time
        # that passed), and a tick of up to a second sees it: the session ends inside its third
        # unit and before the next warning, and is billed as 12 s.
        run = Run(self, GENERAL + "Port=1\r\nCarrierMode=1\r\nCDExit=1\r\n[CONNECT1]\r\nTitle=Provider\r\n"
                  "RoundupSec=4\r\nUnitWarnSecs=1\r\n")
        run.start(fast=False, journal_period_ms=UNIT_JOURNAL_PERIOD_MS)
        run.set_carrier(CARRIER_UP)
        first = wait_for(lambda: run.notices("Provider: next billed unit in 1 s"), START_TIMEOUT_S, "the first")[0]
        self.assertEqual(first["body"], "At 00:00:04 of the session unit 2 of 4 s begins.")
        second = wait_for(lambda: run.notices("Provider: next billed unit in 1 s")[1:], RUN_TIMEOUT_S, "the second")[0]
        self.assertEqual(second["body"], "At 00:00:08 of the session unit 3 of 4 s begins.")
        self.assertEqual(second["replaces"], first["id"], "the second takes the first one's place")
        wait_for(lambda: run.journaled_tenths() >= UNIT_DROP_AT_TENTHS, RUN_TIMEOUT_S, "8.5 s counted")
        run.set_carrier(CARRIER_DOWN)
        run.wait_for_end()
        self.assertEqual(len(run.notices("Provider: next billed unit in 1 s")), 2)
        self.assertEqual(run.total_time(), 12)


@unittest.skipUnless(os.geteuid() == 0, "a network namespace and a veth pair need root")
@unittest.skipUnless(faketime_library(), "no libfaketime.so.1 (scripts/deps.sh installs faketime)")
@unittest.skipUnless(ip_command(), "no ip command (package iproute2)")
class HangUpAtTheLimit(unittest.TestCase):
    """A network link ended at its 20 s session limit after the 30 s countdown."""

    def setUp(self):
        self.link = VethPair()
        self.addCleanup(self.link.remove)
        self.link.make()

    def run_program(self, entry, network):
        run = Run(self, GENERAL + "CarrierMode=2\r\nLinkInterface=%s\r\nCDExit=1\r\n[CONNECT1]\r\nTitle=Provider\r\n"
                  "WarnEnable=1\r\nWarnSessData=20\r\nHangupAtLimit=2\r\n%s" % (self.link.host, entry))
        run.network(network)
        run.start()
        return run

    def countdown(self, run):
        notice = wait_for(lambda: run.notices("Provider: hanging up at the limit"), RUN_TIMEOUT_S, "the countdown")[0]
        self.assertEqual(notice["body"], "Session Time limit 00:00:20 reached: the connection is ended in 30 s.")
        self.assertEqual(notice["actions"], ["keep", "Keep connected"])
        return notice

    def test_network_manager_ends_the_link_and_the_session_counts_to_the_carrier_drop(self):
        # The stand-in sets the peer down one second (ten of the program's) after Disconnect.
        run = self.run_program("", ["--device", self.link.host, "--on-disconnect",
                                    " ".join(self.link.set_peer_command("down")), "--delay", "1"])
        notice = self.countdown(run)
        run.wait_for_end()
        calls = [(r["kind"], r["iface"]) for r in run.records(run.network_record)]
        self.assertEqual(calls, [("GetDeviceByIpIface", self.link.host), ("Disconnect", self.link.host)])
        self.assertIn({"kind": "close", "id": notice["id"]}, run.records(run.desktop_record, "close"))
        # 20 s to the limit, 30 s of countdown, about 10 s to the drop.
        total = run.total_time()
        self.assertGreaterEqual(total, 20 + 30 + 5, "counted to the carrier drop, not to the request")
        self.assertLessEqual(total, 20 + 30 + 25)

    def test_keep_connected_cancels_it(self):
        # With a 10 s limit the countdown would end the link at 40 s of the session; the unit
        # warning at 49 s shows that time went past it.
        run = self.run_program("WarnSessData=10\r\nRoundupSec=50\r\nUnitWarnSecs=1\r\n",
                               ["--device", self.link.host])
        notice = wait_for(lambda: run.notices("Provider: hanging up at the limit"), RUN_TIMEOUT_S, "the countdown")[0]
        run.press(notice["id"], "keep")
        wait_for(lambda: {"kind": "close", "id": notice["id"]} in run.records(run.desktop_record, "close"),
                 RUN_TIMEOUT_S, "the countdown to be taken back")
        wait_for(lambda: run.notices("Provider: next billed unit in 1 s"), RUN_TIMEOUT_S, "49 s of the session")
        self.assertEqual(run.records(run.network_record), [], "nothing was asked to end")
        self.assertIsNone(run.linkmeter.poll(), "the session goes on")
        self.link.set_peer("down")
        run.wait_for_end()
        self.assertGreaterEqual(run.total_time(), 49)

    def test_the_hang_up_command_runs_with_exactly_its_arguments(self):
        run_dir = tempfile.mkdtemp(prefix="linkmeter-hangup-")
        self.addCleanup(shutil.rmtree, run_dir, True)
        script = os.path.join(run_dir, "hang up.py")
        arguments = os.path.join(run_dir, "arguments.json")
        with open(script, "w", encoding="utf-8") as out:
            out.write("import json, subprocess, sys\n"
                      "json.dump(sys.argv[1:], open(%r, 'w'))\n"
                      "subprocess.run(%r)\n" % (arguments, self.link.set_peer_command("down")))
        run = self.run_program("HangupProgram=/usr/bin/python3 \"%s\" 'my provider' -x\r\n" % script,
                               ["--device", self.link.host])
        self.countdown(run)
        run.wait_for_end()
        with open(arguments, encoding="utf-8") as given:
            self.assertEqual(json.load(given), ["my provider", "-x"])
        self.assertEqual(run.records(run.network_record), [], "the command is the entry's way")
        self.assertGreaterEqual(run.total_time(), 20 + 30)


if __name__ == "__main__":
    if "LINKMETER_EXECUTABLE" not in os.environ:
        sys.exit("LINKMETER_EXECUTABLE must name the program")
    unittest.main(verbosity=2)
