// SPDX-License-Identifier: GPL-3.0-or-later
// The hang-up of a modem line: DTR dropped on the port's device for a second, then raised.
#include "platform/posix/SerialLineHangUp.h"

#include "platform/posix/DeviceCarrierProbe.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>

namespace lm {
namespace {

// Drives SerialLineHangUp on an ordinary file in place of a tty, with the wait replaced by a
// recorder and, in the first test, the ioctl as well. A hang-up finds the device by port index
// through the probe, drops DTR, answers, and hands the raise to the later function, which keeps it
// until the test runs it. Counting descriptors shows that the device stays open in between.
// Listing /proc/self/fd opens a descriptor of its own, so only the difference between two counts
// means anything.
int openDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// A port whose device is a file of the test's, the later steps kept until the test runs them.
class SerialLineHangUpTest : public ::testing::Test {
protected:
    SerialLineHangUpTest() { probe.setDevicePath(1, device); }

    std::string hangUp(int portIndex, SerialLineHangUp& hangUp) {
        std::optional<std::string> answer;
        hangUp.hangUp({0, portIndex, {}}, [&answer](const std::string& failure) { answer = failure; });
        EXPECT_TRUE(answer) << "answered at once";
        return answer.value_or("<none>");
    }
    SerialLineHangUp::Later later() {
        return [this](std::uint32_t ms, std::function<void()> step) {
            delays.push_back(ms);
            steps.push_back(std::move(step));
        };
    }

    // Must stay ahead of device, whose initializer writes into this directory: members are
    // initialized in the order of their declaration.
    test::TempDir dir;
    const std::string device = dir.write("ttyUSB0", "");
    DeviceCarrierProbe probe{ComPortTable{}, "/dev/null"};
    std::vector<std::uint32_t> delays;
    std::vector<std::function<void()>> steps;
    struct Call {
        unsigned long request;
        int lines;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

TEST_F(SerialLineHangUpTest, DropsDtrForOneSecondAndRaisesItAgain) {
    // Takes the place of the system call, which an ordinary file would refuse; returning 0 reports
    // success. The failure test leaves this argument out and so reaches the real ioctl.
    SerialLineHangUp serial(probe, later(), [this](int fd, unsigned long request, int lines) {
        EXPECT_GE(fd, 0);
        calls.push_back({request, lines});
        return 0;
    });
    const int before = openDescriptors();
    EXPECT_EQ(hangUp(1, serial), "");
    EXPECT_EQ(calls, (std::vector<Call>{{TIOCMBIC, TIOCM_DTR}}));
    ASSERT_EQ(delays, std::vector<std::uint32_t>{1000});
    EXPECT_EQ(openDescriptors(), before + 1) << "the device is held while DTR is down";
    steps.front()();
    EXPECT_EQ(calls, (std::vector<Call>{{TIOCMBIC, TIOCM_DTR}, {TIOCMBIS, TIOCM_DTR}}));
    // Destroys the stored step with all it captured, so the count below is taken once nothing of
    // the hang-up remains.
    steps.clear();
    EXPECT_EQ(openDescriptors(), before) << "and let go afterwards";
}

TEST_F(SerialLineHangUpTest, WhatFailsIsToldWithItsReason) {
    SerialLineHangUp serial(probe, later());
    // The file has no modem lines: the system's own call refuses it.
    EXPECT_EQ(hangUp(1, serial), "The modem on COM2 cannot be hung up: " + device +
                                     " does not let DTR drop: Inappropriate ioctl for device.");
    const std::string missing = dir.file("ttyACM9");
    probe.setDevicePath(1, missing);
    EXPECT_EQ(hangUp(1, serial),
              "The modem on COM2 cannot be hung up: " + missing + " cannot be opened: No such file or directory.");
    EXPECT_EQ(hangUp(4, serial), "There is no serial port COM5 whose line could be ended.");
    // None of the three failures got as far as dropping DTR, so no raise may be waiting.
    EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace lm
