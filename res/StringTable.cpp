// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/StringTable.h"

#include "res/ProgramVersion.h"
#include "res/ids/ControlIds.h"

namespace lm {

// Knows one string, the program title; the limit counts bytes, not letters.
std::string loadString(int id, int limit) {
    std::string text = id == ids::kTitleString ? kProgramTitle : "";
    // A negative limit means no cut; cast unchecked, it would become a huge size.
    if (limit >= 0 && text.size() > static_cast<std::size_t>(limit)) text.resize(static_cast<std::size_t>(limit));
    return text;
}

}  // namespace lm
