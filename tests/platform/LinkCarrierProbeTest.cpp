// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CarrierModeProbe.h"
#include "platform/fake/FakeCarrierProbe.h"
#include "platform/posix/LinkCarrierProbe.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace lm {
namespace {

constexpr int kLinkMode = kLinkCarrierMode;

// A directory laid out like the kernel's network class directory.
class NetClassDir {
public:
    // The root lies one level below the temporary directory, so that a name with ".." in it lands
    // in outside(), where a test can lay out files to be found.
    NetClassDir() : root_(dir_.file("net")) { std::filesystem::create_directories(root_); }

    const std::string& root() const { return root_; }
    const test::TempDir& outside() const { return dir_; }
    // An interface with its operstate and, where given, its carrier attribute.
    void link(const std::string& name, const std::string& operstate, std::optional<std::string> carrier = {}) const {
        dir_.write("net/" + name + "/operstate", operstate);
        const std::string carrierPath = dir_.file("net/" + name + "/carrier");
        if (carrier) {
            dir_.write("net/" + name + "/carrier", *carrier);
        } else {
            // Drops the attribute an earlier call may have left under the same name; removing a
            // file that is not there is no error.
            std::filesystem::remove(carrierPath);
        }
    }
    void remove(const std::string& name) const { std::filesystem::remove_all(dir_.file("net/" + name)); }

private:
    // Must stay declared before root_, whose initializer calls dir_.file(): members are
    // initialized in the order of their declaration.
    test::TempDir dir_;
    std::string root_;
};

TEST(LinkCarrierProbe, UpOrUnknownWithCarrierIsACarrier) {
    // "up" is enough without a carrier file, "unknown" needs a carrier of 1, and the other states
    // give 0 even with one. The state is compared whole and by case, with or without the newline:
    // "upper" and "UP" are not "up".
    const struct {
        const char* operstate;
        std::optional<std::string> carrier;
        std::uint8_t expected;
    } cases[] = {
        {"up\n", "1\n", 0x80},      {"up\n", std::nullopt, 0x80},
        {"up", std::nullopt, 0x80}, {"unknown\n", "1\n", 0x80},
        {"unknown\n", "0\n", 0},    {"unknown\n", std::nullopt, 0},
        {"down\n", "0\n", 0},       {"down\n", "1\n", 0},
        {"dormant\n", "1\n", 0},    {"lowerlayerdown\n", "0\n", 0},
        {"notpresent\n", "1\n", 0}, {"upper\n", "1\n", 0},
        {"UP\n", "1\n", 0},         {"\n", "1\n", 0},
    };
    const NetClassDir net;
    LinkCarrierProbe probe(net.root());
    const std::string name = "ppp0";
    probe.followInterface(name);
    for (const auto& c : cases) {
        // One probe sees each row under the same name, so a state kept from the row before would
        // give wrong answers.
        net.link(name, c.operstate, c.carrier);
        const std::string shown = std::string(c.operstate) + " / " + c.carrier.value_or("(no carrier file)");
        EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), c.expected) << shown;
        EXPECT_EQ(probe.lastFailure(), "") << shown << ": a link that is down is no failure";
    }
    EXPECT_EQ(probe.failureSerial(), 0U);
}

TEST(LinkCarrierProbe, OtherModesNeverReadTheLink) {
    const NetClassDir net;
    net.link("usb0", "up\n", "1\n");
    LinkCarrierProbe probe(net.root());
    const std::string name = "usb0";
    probe.followInterface(name);
    // The link is up with a carrier, so a probe that read it in these modes would answer 0x80.
    for (const int mode : {0, 1, 3, -1}) EXPECT_EQ(probe.probeCarrier(mode, 0), 0) << mode;
    EXPECT_EQ(probe.lastFailure(), "");
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 3), 0x80) << "the port index plays no part";
}

TEST(LinkCarrierProbe, AMissingInterfaceIsNoCarrierAndSaidOnceUntilItComesBack) {
    const NetClassDir net;
    LinkCarrierProbe probe(net.root());
    const std::string name = "wwan0";
    probe.followInterface(name);

    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0);
    const std::string reason = probe.lastFailure();
    EXPECT_NE(reason.find("wwan0 does not exist"), std::string::npos) << reason;
    EXPECT_EQ(probe.failureSerial(), 1U);
    for (int i = 0; i < 5; ++i) probe.probeCarrier(kLinkMode, 0);
    EXPECT_EQ(probe.failureSerial(), 1U) << "the same failure again is no news";
    EXPECT_EQ(probe.lastFailure(), reason);

    net.link(name, "up\n", "1\n");
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0x80);
    EXPECT_EQ(probe.lastFailure(), "");

    net.remove(name);  // the connection ended and took its interface along
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0);
    // The text equals the first reason, so only the serial tells the two failures apart. The
    // carrier in between cleared the reason, which makes this one new.
    EXPECT_EQ(probe.lastFailure(), reason);
    EXPECT_EQ(probe.failureSerial(), 2U) << "vanishing after a carrier is a new failure";
}

TEST(LinkCarrierProbe, FollowsTheNamedInterfaceAsTheSettingChanges) {
    const NetClassDir net;
    net.link("ppp0", "unknown\n", "1\n");
    net.link("tun0", "down\n");
    LinkCarrierProbe probe(net.root());
    std::string name = "tun0";
    probe.followInterface(name);
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0);
    // Only the string changes, with no new followInterface() call: the probe looks at the caller's
    // string at each probe, so that string must live as long as the probe is used.
    name = "ppp0";
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0x80);

    name = "ppp1";
    probe.probeCarrier(kLinkMode, 0);
    name = "ppp2";
    probe.probeCarrier(kLinkMode, 0);
    EXPECT_NE(probe.lastFailure().find("ppp2"), std::string::npos) << probe.lastFailure();
    // ppp1 and ppp2 make the two; tun0 being down added none.
    EXPECT_EQ(probe.failureSerial(), 2U) << "another missing interface is another failure";
}

// The window adds where to name one (the Interface field beside the carrier's source).
TEST(LinkCarrierProbe, NoNameIsNoCarrierAndSaysSo) {
    const NetClassDir net;
    LinkCarrierProbe probe(net.root());
    // Nothing is followed yet. An empty name below counts as the same failure, so the serial stays
    // at 1.
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0);
    EXPECT_EQ(probe.lastFailure(), "No network interface is named for the carrier.");

    const std::string empty;
    probe.followInterface(empty);
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0);
    EXPECT_EQ(probe.lastFailure(), "No network interface is named for the carrier.");
    EXPECT_EQ(probe.failureSerial(), 1U);
}

// Every one of these names would reach a file outside the class directory, or another interface
// than the one named, where a link that is up waits to be found.
TEST(LinkCarrierProbe, ANameThatLeavesTheClassDirectoryIsRefused) {
    const NetClassDir net;
    // This is the file that ".." would reach as net/../operstate; "../elsewhere" would reach the
    // next one.
    net.outside().write("operstate", "up\n");
    net.outside().write("elsewhere/operstate", "up\n");
    net.link("pp", "up\n");
    net.link("abcdefghijklmno", "up\n");
    // At 16 bytes this is one too long for a Linux interface name. It exists and is up, so only
    // the length can be the reason to refuse it.
    net.link("abcdefghijklmnop", "up\n");
    LinkCarrierProbe probe(net.root());
    // The explicit length keeps the zero byte inside the last string; cut off there, as a C path
    // would be, it would name the existing pp.
    const std::string names[] = {
        "..", ".", "../elsewhere", "pp/../../elsewhere", "/", "abcdefghijklmnop", std::string("pp\0x", 4)};
    for (const std::string& name : names) {
        probe.followInterface(name);
        EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0) << name;
        EXPECT_NE(probe.lastFailure().find("is no network interface name"), std::string::npos)
            << name << ": " << probe.lastFailure();
    }
    const std::string longest = "abcdefghijklmno";
    probe.followInterface(longest);
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0x80) << "15 bytes is a name";
}

TEST(LinkCarrierProbe, AStateThatCannotBeReadIsNoCarrierWithTheReason) {
    const NetClassDir net;
    net.link("tun0", "up\n");
    std::filesystem::remove(net.root() + "/tun0/operstate");
    // A directory in place of the file cannot be read even by root, whom permission bits would not
    // stop. The interface itself still exists, so the reason must differ from that of a missing
    // one.
    std::filesystem::create_directory(net.root() + "/tun0/operstate");
    LinkCarrierProbe probe(net.root());
    const std::string name = "tun0";
    probe.followInterface(name);
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0);
    EXPECT_NE(probe.lastFailure().find("link state of the network interface tun0 cannot be read"), std::string::npos)
        << probe.lastFailure();
}

TEST(LinkCarrierProbe, ACheckOfAnotherNameLeavesTheProbeAsItWas) {
    const NetClassDir net;
    net.link("ppp0", "up\n");
    LinkCarrierProbe probe(net.root());
    // ppp9 does not exist, which gives the probe a failure that the checks below must not replace.
    const std::string name = "ppp9";
    probe.followInterface(name);
    probe.probeCarrier(kLinkMode, 0);
    const std::string failure = probe.lastFailure();
    ASSERT_NE(failure, "");

    EXPECT_EQ(probe.checkSource(kLinkMode, 0, "ppp0"), "");
    EXPECT_NE(probe.checkSource(kLinkMode, 0, "ppp1").find("ppp1 does not exist"), std::string::npos);
    EXPECT_NE(probe.checkSource(kLinkMode, 0, "../x").find("is no network interface name"), std::string::npos);
    EXPECT_EQ(probe.checkSource(1, 0, "ppp1"), "") << "another mode is not the link's to check";
    EXPECT_EQ(probe.lastFailure(), failure);
    EXPECT_EQ(probe.failureSerial(), 1U);
    // ppp0 is up and has just passed its check; had the probe taken over that name, this would be
    // 0x80.
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0) << "the probe still reads the name it follows";
}

// The kernel's own files: the loopback link has no state of its own and always a carrier.
TEST(LinkCarrierProbe, ReadsTheSystemsLoopbackAsACarrier) {
    if (!std::filesystem::exists(std::string(kSysfsNetClassDir) + "/lo/operstate"))
        GTEST_SKIP() << "this system has no " << kSysfsNetClassDir << "/lo";
    LinkCarrierProbe probe(kSysfsNetClassDir);
    const std::string name = "lo";
    probe.followInterface(name);
    // Linux reports the state of lo as "unknown", so here the carrier file decides.
    EXPECT_EQ(probe.probeCarrier(kLinkMode, 0), 0x80) << probe.lastFailure();
}

TEST(CarrierModeProbe, EachModeGoesToItsSourceAndTellsThatSourcesFailure) {
    FakeCarrierProbe serial;
    FakeCarrierProbe link;
    serial.carrier = true;
    serial.failure = "serial failure";
    link.failure = "link failure";
    CarrierModeProbe probe(serial, link);
    const struct {
        int mode;
        int port;
        bool toLink;
    } cases[] = {{0, 2, false}, {1, 0, false}, {2, 1, true}, {3, 0, false}, {-1, 0, false}};
    for (const auto& c : cases) {
        // The fakes count over the whole loop, so each case compares the counts before and after
        // its one probe.
        const int serialProbes = serial.probes;
        const int linkProbes = link.probes;
        probe.probeCarrier(c.mode, c.port);
        EXPECT_EQ(link.probes - linkProbes, c.toLink ? 1 : 0) << c.mode;
        EXPECT_EQ(serial.probes - serialProbes, c.toLink ? 0 : 1) << c.mode;
        const FakeCarrierProbe& asked = c.toLink ? link : serial;
        EXPECT_EQ(asked.lastMode, c.mode);
        EXPECT_EQ(asked.lastPort, c.port);
        // lastFailure() takes no mode, so its answer has to follow the source of the latest probe.
        EXPECT_EQ(probe.lastFailure(), c.toLink ? "link failure" : "serial failure") << c.mode;
    }
    EXPECT_EQ(probe.probeCarrier(1, 0), kCarrierMask) << "the answer is the source's";
}

TEST(CarrierModeProbe, DevicesGoToTheSerialSourceAndChecksToTheSourceOfTheirMode) {
    FakeCarrierProbe serial;
    FakeCarrierProbe link;
    CarrierModeProbe probe(serial, link);
    probe.setDevicePath(1, "/dev/ttyACM0");
    EXPECT_EQ(serial.devicePaths[1], "/dev/ttyACM0");
    EXPECT_EQ(link.devicePaths[1], "");

    // The hook echoes the device it was given, which shows that the interface name reaches the
    // link source unchanged and its reason comes back.
    link.checkFailure = [](int, int, const std::string& device) { return "no " + device; };
    EXPECT_EQ(probe.checkSource(kLinkMode, 0, "wwan0"), "no wwan0");
    EXPECT_EQ(probe.checkSource(0, 2, "/dev/ttyUSB0"), "");
    ASSERT_EQ(serial.checks.size(), 1U);
    EXPECT_EQ(serial.checks[0].port, 2);
    EXPECT_EQ(serial.checks[0].device, "/dev/ttyUSB0");
    // One check in each fake: neither call was passed to both sources.
    EXPECT_EQ(link.checks.size(), 1U);
}

}  // namespace
}  // namespace lm
