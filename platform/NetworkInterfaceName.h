// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace lm {

// The longest interface name the kernel gives (IFNAMSIZ less its terminating zero).
inline constexpr std::size_t kMaxInterfaceNameBytes = 15;

// A name that can only be one entry of the network class directory: a "/" or the names "."
// and ".." would lead the probe's path out of it, and a zero byte would cut the name short.
inline bool isNetworkInterfaceName(std::string_view name) {
    if (name.empty() || name.size() > kMaxInterfaceNameBytes) return false;
    if (name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace lm
