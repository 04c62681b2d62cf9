// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

// Bytes in a size text: a decimal number read like the C library's conversion (leading blanks,
// a sign, digits up to the first other character), times 1024 when a "K" follows its first
// character or 1048576 for an "M" (either case): "30K", "2M", "1.5M" (1048576), "2 kb" (2048).
// Nothing when the number or its product with the unit leaves the signed 32-bit range.
std::optional<std::int32_t> downloadSize(std::string_view text);

// Bytes per second in thousands, truncated to one decimal: 12345 -> "12.3", 45 -> "0.0".
std::string rateText(std::int64_t bytesPerSecond);

// The three results of the estimator; each reads "Can't Calc" when it cannot be worked out.
struct DownloadEstimate {
    std::string rate;      // KBytes per second
    std::string estimate;  // time for the whole download
    std::string finish;    // session time at which it should end
};

// From the size of the part downloaded, the total size, the time the part took (duration text)
// and the session time at which the download started.
DownloadEstimate estimateDownload(std::string_view portion, std::string_view total, std::string_view time,
                                  Tenths startedAt);

// What the Estimate Download button keeps for the run: the session time of its first press,
// which the second press measures the download from, and the sizes the estimator was given last.
class DownloadEstimation {
public:
    // Between the two presses: the download is being timed.
    bool timing() const { return timing_; }
    Tenths startedAt() const { return startedAt_; }
    void start(Tenths sessionTime) {
        startedAt_ = sessionTime;
        timing_ = true;
    }
    void stop() { timing_ = false; }
    // The session time since the start. The session counter can be reset between the presses:
    // the difference wraps as the counters do.
    Tenths elapsed(Tenths sessionTime) const { return subtractTenths(sessionTime, startedAt_); }

    std::string portionText = "1k";
    std::string totalText = "100k";

private:
    bool timing_ = false;
    Tenths startedAt_ = 0;
};

}  // namespace lm
