// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "usage/window/UsageChart.h"

#include <QObject>

class QChart;
class QChartView;

namespace lm {

// The usage chart on Qt Charts: stacked bars of prime and non-prime time with a legend, axes
// that read H:MM, and where a limit applies the time so far and the limit as lines against
// an axis on the right. Its colours are the widget's palette, so a dark desktop gets a dark
// chart.
class ChartsUsageChart : public QObject, public UsageChart {
    Q_OBJECT
public:
    ChartsUsageChart();
    ~ChartsUsageChart() override;

    QWidget* widget() override;
    void show(const UsageChartData& data) override;
    void render(QPainter& painter, const QRectF& target) override;
    void onBarClicked(BarCallback callback) override { clicked_ = std::move(callback); }
    void onBarHovered(BarCallback callback) override { hovered_ = std::move(callback); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyPalette();

    QChart* chart_;
    QChartView* view_;  // owns chart_
    BarCallback clicked_;
    BarCallback hovered_;
};

}  // namespace lm
