// The probe runs every second: reading the line, or failing the same way again, must not
// allocate. This binary counts every allocation made through operator new while a flag is up.
#include "DeviceCarrierProbe.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace lm {
namespace {

template <typename Probes>
int allocationsDuring(Probes probes) {
    allocations = 0;
    counting = true;
    probes();
    counting = false;
    return allocations;
}

TEST(ProbeAllocation, ReadingTheLineAllocatesNothing) {
    const TempDir dir;
    std::string image(0x400, '\0');
    image[0x3F8 + 6] = static_cast<char>(0x80);
    DeviceCarrierProbe probe(ComPortTable{}, dir.write("port", image));
    int carriers = 0;
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) carriers += probe.probeCarrier(1, 0) != 0;
              }),
              0);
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
              0);
    probe.probeCarrier(0, 0);
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) probe.probeCarrier(0, 0);
              }),
              0);
    EXPECT_EQ(probe.failureSerial(), 2U);
}

}  // namespace
}  // namespace lm
