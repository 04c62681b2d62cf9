#include "mainwnd/ClipboardCapture.h"

#include "platform/Clipboard.h"
#include "engine/Monitor.h"

#include <unistd.h>

#include <utility>

namespace lm {

ClipboardCapture::ClipboardCapture(Clipboard& clipboard, const Monitor& monitor, FailureListener tellFailure,
                                   WriteCall write)
    : clipboard_(clipboard), monitor_(monitor), tellFailure_(std::move(tellFailure)), write_(write ? write : ::write) {}

void ClipboardCapture::captureClipboard() {
    const Options& settings = monitor_.options();
    if (settings.captureOnlyWithCarrier != 0 && !monitor_.state().sessionActive) return;
    if (settings.captureClipboard == 0) return;

    std::optional<std::string> text = clipboard_.text();
    // An empty text is nothing to keep: it would only add a line end.
    if (!text || text->empty()) return;
    if (text->back() != '\n') text->push_back('\n');

    const std::string failure = appendRecord(settings.captureFile, *text, write_);
    if (!failure.empty()) {
        if (!failing_ && tellFailure_) tellFailure_(failure + ". The copied text stays on the clipboard.");
        failing_ = true;
        return;
    }
    failing_ = false;
    clipboard_.clear();
}

}  // namespace lm
