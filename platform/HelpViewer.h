// SPDX-License-Identifier: GPL-3.0-or-later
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

// What a window tells the user when the page could not be shown: where it is, to open by hand.
inline std::string helpFailureText(const std::string& pagePath) {
    std::string text = "The help page could not be opened.";
    if (!pagePath.empty()) text += "\nOpen this file in a web browser:\n" + pagePath;
    return text;
}

}  // namespace lm
