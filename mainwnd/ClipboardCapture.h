// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/RecordAppend.h"

#include <functional>
#include <string>

namespace lm {

class Clipboard;
class Monitor;

// Clipboard capture: at each tick, text on the clipboard is appended to the capture file, as
// its bytes, and the clipboard emptied, so each copied text is captured once. The clipboard is
// emptied only once exactly its text is safely in the file; a file that cannot be written keeps
// the text on the clipboard for the next tick, and the user is told once, and again only after
// a capture has worked in between. A text that may have lost bytes on its way from its holder
// is captured once and left on the clipboard.
class ClipboardCapture {
public:
    using FailureListener = std::function<void(const std::string&)>;

    ClipboardCapture(Clipboard& clipboard, const Monitor& monitor, FailureListener tellFailure,
                     WriteCall write = nullptr);

    void captureClipboard();

private:
    Clipboard& clipboard_;
    const Monitor& monitor_;
    FailureListener tellFailure_;
    WriteCall write_;
    bool failing_ = false;
    std::string keptText_;  // the inexact text captured and left on the clipboard
    bool toldInexact_ = false;
};

}  // namespace lm
