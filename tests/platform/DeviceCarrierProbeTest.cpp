// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/DeviceCarrierProbe.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include <fcntl.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lm {
namespace {

constexpr int kMode0 = 0;
constexpr int kMode1 = 1;

// An I/O-port image: one status byte at base + 6 of each port.
std::string portImage(unsigned char com1, unsigned char com2) {
    // 0x400 bytes are enough for both ports: the highest offset used is 0x3F8 + 6 = 0x3FE.
    std::string image(0x400, '\0');
    image[0x3F8 + 6] = static_cast<char>(com1);
    image[0x2F8 + 6] = static_cast<char>(com2);
    return image;
}

int openDescriptors() {
    int n = 0;
    // The iterator has a descriptor of its own open while it counts. Each call includes it, so a
    // difference between two calls is still exact.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST(DeviceCarrierProbe, StatusRegisterReadsBit7AtBasePlus6) {
    const test::TempDir dir;
    // 0x80 has bit 7 alone and 0x7F has every bit but that one, so a probe that tested the whole
    // byte for non-zero would wrongly see a carrier on COM2.
    const std::string image = dir.write("port", portImage(0x80, 0x7F));
    DeviceCarrierProbe probe(ComPortTable{}, image);
    EXPECT_EQ(probe.probeCarrier(kMode1, 0), 0x80);
    EXPECT_EQ(probe.probeCarrier(kMode1, 1), 0);
    EXPECT_TRUE(probe.lastFailure().empty());

    // 0xFF and 0xB0 (binary 10110000) have other bits set beside bit 7. The answer is still
    // exactly 0x80, because the rest is masked off.
    dir.write("port", portImage(0xFF, 0xB0));
    EXPECT_EQ(probe.probeCarrier(kMode1, 0), 0x80) << "the file is read anew at each probe";
    EXPECT_EQ(probe.probeCarrier(kMode1, 1), 0x80);
}

TEST(DeviceCarrierProbe, UsesTheAddressesOfItsPortTable) {
    const test::TempDir dir;
    std::string image(0x400, '\0');
    // The default COM1 status byte at 0x3FE stays zero in this image, so only a probe that takes
    // 0x100 from the table and reads 0x106 finds the carrier.
    image[0x100 + 6] = static_cast<char>(0x80);
    const std::string path = dir.write("port", image);
    DeviceCarrierProbe probe(ComPortTable({0x100, 0x2F8, 0x3E8, 0x2E8}), path);
    EXPECT_EQ(probe.probeCarrier(kMode1, 0), 0x80);
}

TEST(DeviceCarrierProbe, OtherModesNeverSeeACarrier) {
    const test::TempDir dir;
    DeviceCarrierProbe probe(ComPortTable{}, dir.write("port", portImage(0xFF, 0xFF)));
    // Every status byte the image sets has all its bits on, so a 0 here comes from the mode and
    // not from the data. An unknown mode is not reported as a failure either.
    for (const int mode : {2, -1, 255}) {
        for (int port = 0; port < 4; ++port) EXPECT_EQ(probe.probeCarrier(mode, port), 0) << mode;
    }
    EXPECT_TRUE(probe.lastFailure().empty());
}

TEST(DeviceCarrierProbe, FailuresReportNoCarrierAndSayWhyOnce) {
    const test::TempDir dir;
    DeviceCarrierProbe probe(ComPortTable{}, dir.file("missing"));
    EXPECT_EQ(probe.probeCarrier(kMode1, 0), 0);
    const std::string reason = probe.lastFailure();
    EXPECT_NE(reason.find("COM1"), std::string::npos) << reason;
    EXPECT_NE(reason.find(dir.file("missing")), std::string::npos) << reason;
    const auto serial = probe.failureSerial();
    EXPECT_EQ(serial, 1U);
    // A caller can poll and compare failureSerial to learn of news: five more identical failures
    // leave it at 1.
    for (int i = 0; i < 5; ++i) probe.probeCarrier(kMode1, 0);
    EXPECT_EQ(probe.failureSerial(), serial) << "the same failure again is no news";
    EXPECT_EQ(probe.lastFailure(), reason);

    probe.probeCarrier(kMode1, 1);
    EXPECT_EQ(probe.failureSerial(), serial + 1) << "another port failing is";
    EXPECT_NE(probe.lastFailure().find("COM2"), std::string::npos);
}

TEST(DeviceCarrierProbe, RecoveryClearsTheReason) {
    const test::TempDir dir;
    const std::string path = dir.file("port");
    DeviceCarrierProbe probe(ComPortTable{}, path);
    probe.probeCarrier(kMode1, 0);
    ASSERT_FALSE(probe.lastFailure().empty());
    dir.write("port", portImage(0x80, 0));
    EXPECT_EQ(probe.probeCarrier(kMode1, 0), 0x80);
    EXPECT_TRUE(probe.lastFailure().empty());
    // 0x100 bytes end well before COM1's status byte at 0x3FE, so the next read finds nothing
    // there. The serial goes from 1 for the missing file to 2, since the success in between ended
    // the first failure.
    std::filesystem::resize_file(path, 0x100);
    probe.probeCarrier(kMode1, 0);
    EXPECT_EQ(probe.failureSerial(), 2U) << "failing again after a recovery is a new failure";
}

TEST(DeviceCarrierProbe, ShortDeviceAndUnreadableDeviceReportNoCarrier) {
    const test::TempDir dir;
    // 0x2FE bytes cover offsets 0 to 0x2FD, one short of COM2's status byte at 0x2FE. All of them
    // are 0xFF, so a probe reading one byte too early would report a carrier.
    DeviceCarrierProbe shortFile(ComPortTable{}, dir.write("short", std::string(0x2FE, '\xff')));
    EXPECT_EQ(shortFile.probeCarrier(kMode1, 1), 0);
    EXPECT_NE(shortFile.lastFailure().find("no byte"), std::string::npos) << shortFile.lastFailure();

    DeviceCarrierProbe directory(ComPortTable{}, dir.path().string());
    EXPECT_EQ(directory.probeCarrier(kMode1, 0), 0);
    EXPECT_FALSE(directory.lastFailure().empty());

    DeviceCarrierProbe noPort(ComPortTable{}, dir.write("port", portImage(0x80, 0x80)));
    // Ports run from 0 to 3. An index on either side of that range must give no carrier and a
    // reason, in both modes, even though the image has carriers.
    EXPECT_EQ(noPort.probeCarrier(kMode1, 4), 0);
    EXPECT_EQ(noPort.probeCarrier(kMode0, -1), 0);
    EXPECT_FALSE(noPort.lastFailure().empty());
}

// Runs one probe on another thread. A probe that blocks (an open that waits for a FIFO's writer)
// is released by opening the FIFO's other end, so that a failing test still ends.
std::uint8_t probeWithWatchdog(DeviceCarrierProbe& probe, int mode, int port, const std::string& fifo, bool& blocked) {
    constexpr auto kWatchdog = std::chrono::seconds(5);
    auto probing = std::async(std::launch::async, [&] { return probe.probeCarrier(mode, port); });
    blocked = probing.wait_for(kWatchdog) == std::future_status::timeout;
    if (!blocked) return probing.get();
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const std::uint8_t status = probing.get();
    if (writer >= 0) ::close(writer);
    return status;
}

// A FIFO named as a device would hold the program in open() for good, where no signal can end it
// in order; a directory opens but is no device either. The I/O-port device may be a regular file
// standing in for it; the modem lines are only ever asked of a character device.
TEST(DeviceCarrierProbe, OnlyACharacterDeviceOrARegularFileIsProbed) {
    const test::TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string directory = dir.path().string();
    const std::string ioPortRefusal = " is neither a character device nor a regular file";
    const std::string ttyRefusal = " is not a character device";
    const struct {
        int mode;
        const std::string& device;
        const std::string& told;
    } cases[] = {{kMode1, fifo, ioPortRefusal},
                 {kMode0, fifo, ttyRefusal},
                 {kMode1, directory, ioPortRefusal},
                 {kMode0, directory, ttyRefusal}};
    for (const auto& c : cases) {
        DeviceCarrierProbe probe(ComPortTable{}, c.mode == kMode1 ? c.device : "unused");
        probe.setDevicePath(0, c.device);
        bool blocked = false;
        EXPECT_EQ(probeWithWatchdog(probe, c.mode, 0, fifo, blocked), 0) << c.device;
        EXPECT_FALSE(blocked) << "mode " << c.mode << " waited in the open of " << c.device;
        const std::string reason = probe.lastFailure();
        EXPECT_NE(reason.find(c.device + c.told), std::string::npos) << reason;
    }
}

// Runs check in a child process without root's rights (root reads any file): the child's
// exit status is the answer.
bool holdsWithoutPrivileges(bool (*check)(const std::string&), const std::string& path) {
    // An ordinary user is already bound by the file's permissions, so no child is needed.
    if (geteuid() != 0) return check(path);
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once the user id is no longer root's, the process may not change
        // its group any more.
        const bool dropped = setgid(kNobody) == 0 && setuid(kNobody) == 0;
        // _exit ends the child without running exit handlers or flushing output buffers copied
        // from the parent, which would otherwise act twice. A failed drop of rights counts as a
        // failed check, not as a pass.
        _exit(dropped && check(path) ? 0 : 1);
    }
    int status = 0;
    // A fork that failed (-1), a child ended by a signal and a non-zero exit status all give
    // false.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Has the plain function signature that holdsWithoutPrivileges takes. It returns a bool instead of
// using EXPECT, since an expectation that failed in the child would not be counted in the parent.
bool reportsNoCarrierBecauseTheUserMayNotRead(const std::string& path) {
    DeviceCarrierProbe probe(ComPortTable{}, path);
    return probe.probeCarrier(kMode1, 0) == 0 && probe.lastFailure().find("may not read") != std::string::npos;
}

TEST(DeviceCarrierProbe, DeviceTheUserMayNotReadReportsNoCarrier) {
    const test::TempDir dir;
    // Both status bytes show a carrier, so a probe that could read the file after all would answer
    // 0x80 and fail the test.
    const std::string path = dir.write("port", portImage(0x80, 0x80));
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_TRUE(holdsWithoutPrivileges(reportsNoCarrierBecauseTheUserMayNotRead, path));
}

TEST(DeviceCarrierProbe, ModemLinesOfADeviceThatIsNoSerialPort) {
    const test::TempDir dir;
    DeviceCarrierProbe probe(ComPortTable{}, DeviceCarrierProbe::defaultIoPortDevice());
    // A regular file passes the check of the file type but has no modem lines, so the failure
    // comes from asking for them. The reason must name both the port and the path.
    probe.setDevicePath(2, dir.write("not-a-tty", "x"));
    EXPECT_EQ(probe.probeCarrier(kMode0, 2), 0);
    EXPECT_NE(probe.lastFailure().find("COM3"), std::string::npos) << probe.lastFailure();
    EXPECT_NE(probe.lastFailure().find("not-a-tty"), std::string::npos) << probe.lastFailure();

    probe.setDevicePath(2, dir.file("absent"));
    EXPECT_EQ(probe.probeCarrier(kMode0, 2), 0);
    EXPECT_NE(probe.lastFailure().find("absent"), std::string::npos) << probe.lastFailure();
}

// A pseudo-terminal of this test's own, and an inotify watch that tells whether it was opened.
class WatchedPty {
public:
    WatchedPty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[256];
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
            ::ptsname_r(master_, name, sizeof name) != 0) {
            return;
        }
        path_ = name;
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch_ >= 0 && ::inotify_add_watch(watch_, name, IN_OPEN) < 0) {
            ::close(watch_);
            watch_ = -1;
        }
    }
    ~WatchedPty() {
        for (int fd : {master_, watch_}) {
            if (fd >= 0) ::close(fd);
        }
    }
    bool ready() const { return watch_ >= 0; }
    const std::string& path() const { return path_; }
    // Whether anything opened it since the last call.
    bool openedSince() const {
        char events[4096];
        bool opened = false;
        while (::read(watch_, events, sizeof events) > 0) opened = true;
        return opened;
    }

private:
    int master_ = -1;
    int watch_ = -1;
    std::string path_;
};

// "M:m" of a character device, the name of its entry below /sys/dev/char.
std::string deviceNumber(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return std::to_string(major(info.st_rdev)) + ":" + std::to_string(minor(info.st_rdev));
}

// The modem lines are asked of a tty only: opening another device can do harm (opening
// /dev/watchdog arms a watchdog), with root's rights in UART mode. What the device is, the
// stand-in for /sys/dev/char tells, before anything is opened.
TEST(DeviceCarrierProbe, ModemLinesAreAskedOnlyOfACharacterDeviceWhoseDriverIsATty) {
    const WatchedPty pty;
    ASSERT_TRUE(pty.ready()) << "no pseudo-terminal to watch";
    const test::TempDir dir;
    const std::string regular = dir.write("not-a-device", "x");
    const struct {
        const char* what;
        std::string device;
        const char* subsystem;  // where the stand-in's entry of the device links; none for no entry
        bool opened;
        const char* told;
    } cases[] = {
        {"a pty that sysfs names a tty", pty.path(), "../../../class/tty", true, "reports no modem lines"},
        {"a pty without an entry", pty.path(), nullptr, false, "is not a serial port"},
        {"a pty of another class", pty.path(), "../../../class/misc", false, "is not a serial port"},
        {"the null device", "/dev/null", "../../../class/mem", false, "is not a serial port"},
        {"a regular file", regular, nullptr, false, "is not a character device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempDir sys;
        if (c.subsystem) {
            std::filesystem::create_directories(sys.path() / deviceNumber(c.device));
            std::filesystem::create_symlink(c.subsystem, sys.path() / deviceNumber(c.device) / "subsystem");
        }
        DeviceCarrierProbe probe(ComPortTable{}, "unused", sys.path().string());
        probe.setDevicePath(0, c.device);
        pty.openedSince();
        EXPECT_EQ(probe.probeCarrier(kMode0, 0), 0);
        if (c.device == pty.path()) {
            EXPECT_EQ(pty.openedSince(), c.opened);
        }
        EXPECT_NE(probe.lastFailure().find(c.device + " " + c.told), std::string::npos) << probe.lastFailure();
        EXPECT_NE(probe.checkSource(kMode0, 0, c.device).find(c.told), std::string::npos) << "the page's check too";
        if (c.device == pty.path()) {
            EXPECT_EQ(pty.openedSince(), c.opened);
        }
    }
}

TEST(DeviceCarrierProbe, CheckingASourceLeavesTheProbeAsItWas) {
    const test::TempDir dir;
    DeviceCarrierProbe probe(ComPortTable{}, dir.write("port", portImage(0x80, 0)));
    probe.setDevicePath(1, dir.file("absent"));
    EXPECT_EQ(probe.probeCarrier(kMode0, 1), 0);
    const std::string failure = probe.lastFailure();
    ASSERT_FALSE(failure.empty());

    // Another device for the same port: its own reason, and the probe keeps its device and failure.
    const std::string other = probe.checkSource(kMode0, 1, dir.write("not-a-tty", "x"));
    EXPECT_NE(other.find("not-a-tty"), std::string::npos) << other;
    EXPECT_EQ(probe.devicePath(1), dir.file("absent"));
    EXPECT_EQ(probe.lastFailure(), failure);
    // The status register can be read whatever the serial devices are.
    EXPECT_EQ(probe.checkSource(kMode1, 1, dir.file("absent")), "");
    // In mode 1 the source is the I/O-port file, so its name appears in the reason and the device
    // argument, empty here, plays no part.
    EXPECT_NE(DeviceCarrierProbe(ComPortTable{}, dir.file("no-port")).checkSource(kMode1, 0, "").find("no-port"),
              std::string::npos);
}

TEST(DeviceCarrierProbe, SerialDevicesDefaultToTtyS) {
    DeviceCarrierProbe probe(ComPortTable{}, "unused");
    EXPECT_EQ(probe.devicePath(0), "/dev/ttyS0");
    EXPECT_EQ(probe.devicePath(3), "/dev/ttyS3");
    probe.setDevicePath(1, "/dev/ttyUSB0");
    EXPECT_EQ(probe.devicePath(1), "/dev/ttyUSB0");
    // An empty path brings back the port's default device instead of leaving the port without one.
    probe.setDevicePath(1, "");
    EXPECT_EQ(probe.devicePath(1), "/dev/ttyS1");
}

// The I/O-port device stays open while the status register is probed, and only then; a tty is
// never held, and nothing leaks.
TEST(DeviceCarrierProbe, HoldsOnlyTheIoPortDeviceOpen) {
    const test::TempDir dir;
    DeviceCarrierProbe probe(ComPortTable{}, dir.write("port", portImage(0x80, 0)));
    probe.setDevicePath(0, dir.write("not-a-tty", "x"));
    const int before = openDescriptors();
    // The rounds alternate between the modes, so the device is opened again after each release. A
    // descriptor lost in one round would already upset the counts of the next.
    for (int i = 0; i < 20; ++i) {
        probe.probeCarrier(kMode1, i % 2);
        EXPECT_EQ(openDescriptors(), before + 1);
        probe.probeCarrier(kMode0, 0);
        EXPECT_EQ(openDescriptors(), before);
    }
}

// A read that fails lets the held device go: the next probe opens whatever the name leads to then.
TEST(DeviceCarrierProbe, AFailedReadOpensTheDeviceAnew) {
    const test::TempDir dir;
    const std::string path = dir.write("port", portImage(0x80, 0));
    DeviceCarrierProbe probe(ComPortTable{}, path);
    ASSERT_EQ(probe.probeCarrier(kMode1, 0), 0x80);
    // This shortens the very file the probe holds open, so the held descriptor sees the loss too.
    std::filesystem::resize_file(path, 0x100);
    EXPECT_EQ(probe.probeCarrier(kMode1, 0), 0);
    ASSERT_NE(probe.lastFailure().find("no byte"), std::string::npos) << probe.lastFailure();
    const std::string replacement = dir.write("replacement", portImage(0x80, 0));
    // rename puts a different file under the old name. A descriptor still held would lead to the
    // shortened one, so 0x80 can only come from opening the path again.
    ASSERT_EQ(std::rename(replacement.c_str(), path.c_str()), 0);
    EXPECT_EQ(probe.probeCarrier(kMode1, 0), 0x80);
    EXPECT_TRUE(probe.lastFailure().empty());
}

TEST(DeviceCarrierProbe, IoPortDeviceComesFromTheEnvironment) {
    // The environment belongs to the whole process, so the test clears the variable first and
    // again at the end. An empty value counts as unset.
    unsetenv("LINKMETER_IOPORT_DEVICE");
    EXPECT_EQ(DeviceCarrierProbe::defaultIoPortDevice(), "/dev/port");
    setenv("LINKMETER_IOPORT_DEVICE", "", 1);
    EXPECT_EQ(DeviceCarrierProbe::defaultIoPortDevice(), "/dev/port");
    setenv("LINKMETER_IOPORT_DEVICE", "carrier.bin", 1);
    EXPECT_EQ(DeviceCarrierProbe::defaultIoPortDevice(), "carrier.bin");
    unsetenv("LINKMETER_IOPORT_DEVICE");
}

}  // namespace
}  // namespace lm
