// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "usage/window/UsageChart.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace lm {

// Holds the chart and says what it shows: an assistive technology sees the chart as a
// "Usage Chart" with a child per bar set ("Prime Time", "Non-prime Time"), one for the limit
// where there is one, and one per bar, each with its figures as its description.
class UsageChartFrame : public QWidget {
    Q_OBJECT
public:
    explicit UsageChartFrame(std::unique_ptr<UsageChart> chart, QWidget* parent = nullptr);
    ~UsageChartFrame() override;

    UsageChart& chart() { return *chart_; }
    void show(const UsageChartData& data);
    const UsageChartData& data() const { return data_; }
    // Grows at every show, so that the accessible children of a chart shown before are known
    // to be gone.
    std::uint64_t generation() const { return generation_; }

    // The accessible texts of the parts: first the bar sets, then the limit, then the bars.
    int partCount() const;
    QString partName(int part) const;
    QString partDescription(int part) const;
    bool partIsBar(int part) const;
    QString description() const;

private:
    int setCount() const;

    std::unique_ptr<UsageChart> chart_;
    UsageChartData data_;
    std::uint64_t generation_ = 0;
};

// "3 January: 1 h 12 min, 20 min prime".
QString barDescription(const UsageChartBar& bar);

}  // namespace lm
