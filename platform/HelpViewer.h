#pragma once

#include <string>

namespace lm {

// Opens the program's help page, at its contents (empty keyword) or at a keyword's anchor.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // False when the page could not be handed to a viewer.
    virtual bool show(const std::string& keyword) = 0;
    // Where the page lies, for a user who must open it by hand; empty when unknown.
    virtual std::string pagePath() const { return {}; }
};

}  // namespace lm
