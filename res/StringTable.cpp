#include "StringTable.h"

#include "ControlIds.h"

namespace lm {

std::string loadString(int id, int limit) {
    std::string text = id == ids::kTitleString ? "Linkmeter V2.8.6" : "";
    if (limit >= 0 && text.size() > static_cast<std::size_t>(limit)) text.resize(static_cast<std::size_t>(limit));
    return text;
}

}  // namespace lm
