#pragma once

#include <string>

namespace lm {

// Opens the program's help page, at its contents (empty keyword) or at a keyword's anchor.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual bool show(const std::string& keyword) = 0;
};

}  // namespace lm
