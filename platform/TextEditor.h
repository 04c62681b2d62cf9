// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lm {

// Opens a text file in the desktop's text editor and returns at once, without waiting for the
// editor. False when no editor could be started; a missing file is the editor's business.
class TextEditor {
public:
    virtual ~TextEditor() = default;
    virtual bool openFile(const std::string& path) = 0;
};

}  // namespace lm
