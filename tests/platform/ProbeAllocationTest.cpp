// SPDX-License-Identifier: GPL-3.0-or-later
// The probe runs every second: reading the line, or failing the same way again, must not
// allocate.
#include "platform/posix/DeviceCarrierProbe.h"
#include "platform/posix/LinkCarrierProbe.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

using test::TempDir;

// Repeats probe calls a hundred times under an AllocationCounter and expects a count of zero. The
// failure and link tests probe once before counting, so whatever a first read or a first failure
// message allocates stays out of the measured loop. Each loop is also checked by its effect: the
// number of carriers seen, or a failure serial that rises only when the failure changes.
template <typename Probes>
std::size_t allocationsDuring(Probes probes) {
    const test::AllocationCounter allocations;
    probes();
    return allocations.count();
}

TEST(ProbeAllocation, ReadingTheLineAllocatesNothing) {
    const TempDir dir;
    std::string image(0x400, '\0');
    // Puts a single set bit at offset 0x3FE: register 6 of a UART based at 0x3F8 is its modem
    // status, and 0x80 there is carrier detect. The image of 0x400 bytes is just long enough to
    // hold it.
    image[0x3F8 + 6] = static_cast<char>(0x80);
    DeviceCarrierProbe probe(ComPortTable{}, dir.write("port", image));
    int carriers = 0;
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) carriers += probe.probeCarrier(1, 0) != 0;
              }),
              0U);
    EXPECT_EQ(carriers, 100);
}

TEST(ProbeAllocation, FailingTheSameWayAgainAllocatesNothing) {
    const TempDir dir;
    DeviceCarrierProbe probe(ComPortTable{}, dir.file("missing"));
    probe.setDevicePath(0, dir.file("missing-tty"));
    probe.probeCarrier(1, 0);
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) probe.probeCarrier(1, 0);
              }),
              0U);
    // Another mode fails in another way, so this one call may build a new message before counting
    // starts again.
    probe.probeCarrier(0, 0);
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) probe.probeCarrier(0, 0);
              }),
              0U);
    // 202 failing probes, but only two different failures in a row: one for mode 1, one for mode
    // 0.
    EXPECT_EQ(probe.failureSerial(), 2U);
}

TEST(ProbeAllocation, ReadingALinkOrMissingItAgainAllocatesNothing) {
    const TempDir dir;
    dir.write("net/ppp0/operstate", "unknown\n");
    dir.write("net/ppp0/carrier", "1\n");
    LinkCarrierProbe probe(dir.file("net"));
    std::string name = "ppp0";
    probe.followInterface(name);
    probe.probeCarrier(kLinkCarrierMode, 0);
    int carriers = 0;
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) carriers += probe.probeCarrier(kLinkCarrierMode, 0) != 0;
              }),
              0U);
    EXPECT_EQ(carriers, 100);

    // The probe sees the new name without a second followInterface call: it follows the string
    // itself, not the text it held then.
    name = "ppp1";
    probe.probeCarrier(kLinkCarrierMode, 0);
    ASSERT_FALSE(probe.lastFailure().empty());
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) probe.probeCarrier(kLinkCarrierMode, 0);
              }),
              0U);
    EXPECT_EQ(probe.failureSerial(), 1U);
}

}  // namespace
}  // namespace lm
