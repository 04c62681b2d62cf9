// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class QRectF;
class QWidget;

namespace lm {

// One stacked bar: its prime part below, its non-prime part above.
struct UsageChartBar {
    QString label;  // under the bar: "3"
    QString name;   // as it is said: "3 January"
    std::int64_t primeTenths = 0;
    std::int64_t nonPrimeTenths = 0;
};

// What the chart draws. Durations are tenths of a second; the axes read H:MM at the marks given.
struct UsageChartData {
    std::vector<UsageChartBar> bars;
    std::vector<std::int64_t> barTicks;
    // Where a warning limit applies: the time so far after each bar and the limit, against
    // an axis of their own (cumulativeTicks); all empty or 0 otherwise.
    std::vector<std::int64_t> cumulative;
    std::vector<std::int64_t> cumulativeTicks;
    std::int64_t limitTenths = 0;
};

// The chart of the usage window, behind an interface of ours so that the window's logic does
// not know the charting library; the plugin makes the one on Qt Charts.
class UsageChart {
public:
    using BarCallback = std::function<void(int bar)>;

    virtual ~UsageChart() = default;
    // The widget that shows the chart; the window puts it in its layout and owns it from then.
    virtual QWidget* widget() = 0;
    virtual void show(const UsageChartData& data) = 0;
    // Draws the chart as it is shown into a painter, for a PNG or an SVG file.
    virtual void render(QPainter& painter, const QRectF& target) = 0;
    // A bar clicked; a bar hovered (-1: the pointer left the bars).
    virtual void onBarClicked(BarCallback callback) = 0;
    virtual void onBarHovered(BarCallback callback) = 0;
};

}  // namespace lm
