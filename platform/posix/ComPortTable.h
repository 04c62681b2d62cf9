// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lm {

inline constexpr int kComPorts = 4;
inline constexpr const char* kSysfsTtyClassDir = "/sys/class/tty";

// The I/O base address of COM1 to COM4, as the kernel reports it for the legacy serial ports,
// with the classic PC addresses where it reports none.
class ComPortTable {
public:
    static constexpr std::array<std::uint16_t, kComPorts> kDefaultBases{0x3F8, 0x2F8, 0x3E8, 0x2E8};
    static constexpr std::uint16_t kModemStatusOffset = 6;

    ComPortTable() = default;
    explicit ComPortTable(const std::array<std::uint16_t, kComPorts>& bases) : bases_(bases) {}

    // Reads <ttyClassDir>/ttyS{n-1}/port for each port n; ttyClassDir is normally kSysfsTtyClassDir.
    static ComPortTable read(const std::string& ttyClassDir);

    // Base address of port portIndex (0 = COM1); 0 for an index outside the table.
    std::uint16_t base(int portIndex) const;
    // Where the modem status register of the port lies: base + 6.
    std::uint32_t modemStatusAddress(int portIndex) const { return base(portIndex) + kModemStatusOffset; }

private:
    std::array<std::uint16_t, kComPorts> bases_ = kDefaultBases;
};

}  // namespace lm
