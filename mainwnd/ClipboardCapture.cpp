// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/ClipboardCapture.h"

#include "engine/Monitor.h"
#include "platform/Clipboard.h"

#include <unistd.h>

#include <utility>

namespace lm {

// Clipboard and monitor are held by reference and must outlive this object; a null write falls
// back to the system's.
ClipboardCapture::ClipboardCapture(Clipboard& clipboard, const Monitor& monitor, FailureListener tellFailure,
                                   WriteCall write)
    : clipboard_(clipboard), monitor_(monitor), tellFailure_(std::move(tellFailure)), write_(write ? write : ::write) {}

void ClipboardCapture::captureClipboard() {
    const Options& settings = monitor_.options();
    if (settings.captureOnlyWithCarrier != 0 && !monitor_.state().sessionActive) return;
    if (settings.captureClipboard == 0) return;

    const std::optional<ClipboardText> held = clipboard_.text();
    // An empty text is nothing to keep: it would only add a line end.
    if (!held || held->bytes.empty()) return;
    // Kept on the clipboard once captured, as below: captured once all the same.
    if (!held->exact && held->bytes == keptText_) return;
    std::string record = held->bytes;
    if (record.back() != '\n') record.push_back('\n');

    const std::string failure = appendRecord(settings.captureFile, record, write_);
    if (!failure.empty()) {
        if (!failing_ && tellFailure_) tellFailure_(failure + ". The copied text stays on the clipboard.");
        failing_ = true;
        return;
    }
    failing_ = false;
    if (!held->exact) {
        // What was written may differ from what the clipboard's holder has: the clipboard keeps
        // the original.
        keptText_ = held->bytes;
        if (!toldInexact_ && tellFailure_) {
            tellFailure_(
                "The copied text may have lost bytes that were not UTF-8 on its way here: it was captured "
                "as it came and stays on the clipboard.");
        }
        toldInexact_ = true;
        return;
    }
    keptText_.clear();
    // Only what was written is taken away: another program may have copied in the meantime.
    if (clipboard_.text() == held) clipboard_.clear();
}

}  // namespace lm
