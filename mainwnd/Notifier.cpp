#include "mainwnd/Notifier.h"

#include "res/art/Artwork.h"
#include "res/ids/ControlIds.h"
#include "platform/DesktopNotifier.h"
#include "mainwnd/FigureText.h"
#include "engine/Monitor.h"

#include <QImage>

namespace lm {
namespace {

constexpr int kImagePixels = 48;

struct LimitRow {
    const char* caption;
    Tenths ConnectionEntry::* threshold;
};

// In the order the engine tests them.
constexpr LimitRow kLimitRows[] = {
    {"Total Time", &ConnectionEntry::warnTotal},
    {"Prime Time", &ConnectionEntry::warnPrime},
    {"Session Time", &ConnectionEntry::warnSession},
    {"Today Time", &ConnectionEntry::warnToday},
};

NotificationImage imageOf(int iconId) {
    const QImage art = programIconImage(iconId, kImagePixels).convertToFormat(QImage::Format_RGBA8888);
    NotificationImage image;
    if (art.isNull()) return image;
    image.width = art.width();
    image.height = art.height();
    image.rgba.reserve(static_cast<std::size_t>(art.width()) * static_cast<std::size_t>(art.height()) * 4);
    for (int y = 0; y < art.height(); ++y) {
        const auto* row = art.constScanLine(y);
        image.rgba.insert(image.rgba.end(), row, row + art.width() * 4);
    }
    return image;
}

}  // namespace

Notifier::Notifier(DesktopNotifier& desktop, const Options& settings, Texts texts)
    : desktop_(desktop), options_(settings), texts_(std::move(texts)) {}

bool Notifier::enabled() const { return options_.notify != 0; }

void Notifier::follow(const Monitor& monitor) {
    const MonitorState& state = monitor.state();
    const ConnectionEntry& entry = monitor.entry();
    const bool active = state.sessionActive;
    if (sessionWasActive_ && !active && enabled()) {
        desktop_.notify({(texts_.entryTitle() + QStringLiteral(" Connect Time")).toStdString(), texts_.summary(),
                         NotificationUrgency::Normal, [] { return imageOf(ids::kAppIcon); }});
    }
    sessionWasActive_ = active;
    if (!active) {
        told_.fill(false);
        return;
    }
    // The prime figure counts only while the current second is prime, as in the engine's test;
    // after a tick's prime test the prime part not yet folded is pendingPrime, set exactly then.
    const bool primeNow = entry.primeEnabled != 0 && state.pendingPrime != 0;
    const std::array<Tenths, kLimits> figures{
        monitor.currentTotal(),
        addTenths(entry.primeTime, state.pendingPrime),
        monitor.currentSession(),
        monitor.currentToday(),
    };
    std::string body;
    for (int limit = 0; limit < kLimits; ++limit) {
        const auto i = static_cast<std::size_t>(limit);
        const Tenths threshold = entry.*kLimitRows[i].threshold;
        const bool reached = state.warnActive && threshold != 0 && figures[i] >= threshold &&
                             (limit != Prime || primeNow);
        // A limit no longer reached (Reset Timers) is told again when it is reached again.
        if (!reached) {
            told_[i] = false;
            continue;
        }
        if (told_[i]) continue;
        told_[i] = true;
        if (!body.empty()) body += '\n';
        body += std::string(kLimitRows[i].caption) + " limit " + shownDuration(threshold) + " reached: " +
                shownDuration(figures[i]);
    }
    if (body.empty() || !enabled()) return;
    desktop_.notify({(texts_.entryTitle() + QStringLiteral(": warning limit reached")).toStdString(), body,
                     NotificationUrgency::Critical, [] { return imageOf(ids::kIconWarning); }});
}

void Notifier::failure(Failure kind, const std::string& message) {
    bool& told = failureTold_[kind == Failure::Carrier ? 0 : 1];
    if (message.empty() || told || !enabled()) return;
    told = true;
    desktop_.notify({kind == Failure::Carrier ? "The carrier cannot be read" : "A file could not be written", message,
                     NotificationUrgency::Critical, [] { return imageOf(ids::kAppIcon); }});
}

}  // namespace lm
