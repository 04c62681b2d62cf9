#pragma once

#include "log/RecordAppend.h"

#include <functional>
#include <string>

namespace lm {

class Clipboard;
class Monitor;

// Clipboard capture: at each tick, text on the clipboard is appended to the capture file and
// the clipboard emptied, so each copied text is captured once. The clipboard is emptied only
// once its text is safely in the file; a file that cannot be written keeps the text on the
// clipboard for the next tick, and the user is told once, and again only after a capture has
// worked in between.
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
};

}  // namespace lm
