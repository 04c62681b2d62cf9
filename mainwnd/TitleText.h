// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

namespace lm {

// Titles are bytes: what is not UTF-8 is shown as Latin-1 (and written back unchanged).
QString displayTitle(const std::string& bytes);

}  // namespace lm
