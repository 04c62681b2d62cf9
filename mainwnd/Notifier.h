#pragma once

#include "engine/ConnectionEntry.h"

#include <QString>

#include <array>
#include <functional>
#include <string>

namespace lm {

class DesktopNotifier;
class Monitor;
struct Options;

// What the desktop is told, for the moments a user should not miss while the window is out of
// sight: a warning limit reached in a timed session, the end of a session with its summary, the
// carrier that cannot be read and a file that cannot be written. Nothing is sent with Notify off.
class Notifier {
public:
    enum class Failure { Carrier, Files };

    // Asked only when a message goes out: the current entry's title and the exit summary's text.
    struct Texts {
        std::function<QString()> entryTitle;
        std::function<std::string()> summary;
    };

    Notifier(DesktopNotifier& desktop, const Options& settings, Texts texts);

    // After every step of the engine (a tick, Start/Stop, the exit's stop). A limit is told
    // once a session, when it is first seen reached; the end of a session once, with summary.
    void follow(const Monitor& monitor);
    // Each kind of failure is told once a run.
    void failure(Failure kind, const std::string& message);

private:
    enum Limit { Total, Prime, Session, Today, kLimits };

    bool enabled() const;

    DesktopNotifier& desktop_;
    const Options& options_;
    Texts texts_;
    bool sessionWasActive_ = false;
    std::array<bool, kLimits> told_{};
    std::array<bool, 2> failureTold_{};
};

}  // namespace lm
