// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/plugin/ChartsUsageChart.h"

#include "usage/UsageText.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QStackedBarSeries>

#include <QEvent>
#include <QPainter>

namespace lm {

namespace {

// Draws usage data as stacked bars, rebuilding the chart's contents at each show: old series and
// axes go, new bar sets are filled and attached to new axes, and a positive limit adds two lines
// against a second vertical axis. Durations come in as tenths of a second and become minutes on
// the way into Qt Charts, so bars, lines and axis marks share one unit. Colours come last, from
// applyPalette, which walks whatever the chart holds and runs again when the view's palette
// changes. Clicks and hovers leave through the two stored callbacks.
constexpr double kTenthsPerMinute = 600.0;
constexpr int kLimitPenWidth = 2;
constexpr double kBarWidth = 0.7;
// Mixes the palette's highlight with its base for the non-prime part of a bar.
constexpr double kNonPrimeShade = 0.45;

// Fractions are kept: 900 tenths give 1.5 minutes.
double minutes(std::int64_t tenths) { return static_cast<double>(tenths) / kTenthsPerMinute; }

// A share of 0 gives a and 1 gives b; at 0.45 a channel of 1.0 mixed with 0.0 becomes 0.55. Alpha
// is not carried over, so the result is opaque.
QColor mixed(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                            static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                            static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

// Ticks must rise, because a category axis ignores a mark that is not above the one before it. The
// axis has no owner until the caller adds it to the chart.
QCategoryAxis* durationAxis(const std::vector<std::int64_t>& ticks) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(0);
    for (const std::int64_t tick : ticks) {
        axis->append(QString::fromStdString(hoursMinutes(tick)), minutes(tick));
    }
    // The last tick is the top of the axis, so it has to reach the highest value drawn. Without
    // ticks the range is 0 to 0, and back() is not called on an empty vector.
    axis->setRange(0, minutes(ticks.empty() ? 0 : ticks.back()));
    return axis;
}

}  // namespace

// Made with its chart: a view made without one makes a chart of its own, which setChart would
// let go of without deleting it.
ChartsUsageChart::ChartsUsageChart() : chart_(new QChart), view_(new QChartView(chart_)) {
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setBackgroundRoundness(0);
    view_->setRenderHint(QPainter::Antialiasing);
    // Palette changes are delivered to the view, not to this object, so they are caught with a
    // filter.
    view_->installEventFilter(this);
    applyPalette();
}

// The view is not deleted here: the layout that takes widget() gives it a parent, which deletes it
// together with the chart.
ChartsUsageChart::~ChartsUsageChart() = default;

QWidget* ChartsUsageChart::widget() { return view_; }

void ChartsUsageChart::show(const UsageChartData& data) {
    // This deletes the old series and their bar sets, and the signal connections of those sets end
    // with them.
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        // removeAxis hands ownership back, so the axis has to be deleted here.
        delete axis;
    }

    auto* prime = new QBarSet(QStringLiteral("Prime time"));
    auto* nonPrime = new QBarSet(QStringLiteral("Non-prime time"));
    QStringList labels;
    for (const UsageChartBar& bar : data.bars) {
        // Both sets get a value for each bar, even a zero, so an index reported by a set is also
        // the index in data.bars.
        prime->append(minutes(bar.primeTenths));
        nonPrime->append(minutes(bar.nonPrimeTenths));
        // The axis takes each category once: the hour the clocks repeat gets a mark.
        QString label = bar.label;
        while (labels.contains(label)) label += QChar(0x2032);
        // Three bars labelled "2" become "2", "2" with one mark and "2" with two. A dropped
        // duplicate would leave later bars under the wrong labels.
        labels << label;
    }
    auto* bars = new QStackedBarSeries;
    bars->setBarWidth(kBarWidth);
    // The set appended first is the lower part of the stack, and applyPalette relies on the same
    // order for its colours.
    bars->append(prime);
    bars->append(nonPrime);
    chart_->addSeries(bars);
    for (QBarSet* set : {prime, nonPrime}) {
        connect(set, &QBarSet::clicked, this, [this](int index) {
            // The callback is looked up at the click, so one set or replaced after show still
            // takes effect.
            if (clicked_) clicked_(index);
        });
        connect(set, &QBarSet::hovered, this, [this](bool inside, int index) {
            if (hovered_) hovered_(inside ? index : -1);
        });
    }

    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    // An axis has to belong to the chart before a series can be attached to it; the same holds for
    // the series.
    chart_->addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);
    QCategoryAxis* barAxis = durationAxis(data.barTicks);
    chart_->addAxis(barAxis, Qt::AlignLeft);
    bars->attachAxis(barAxis);

    if (data.limitTenths > 0) {
        auto* sofar = new QLineSeries;
        sofar->setName(QStringLiteral("So far"));
        for (std::size_t i = 0; i < data.cumulative.size(); ++i)
            sofar->append(static_cast<double>(i), minutes(data.cumulative[i]));
        auto* limit = new QLineSeries;
        limit->setName(QStringLiteral("Warning limit"));
        // Category i is centred on x = i and spans half a unit to either side. With 31 bars the
        // limit line runs from -0.5 to 30.5, the full width of the plot.
        const double last = static_cast<double>(data.bars.size()) - 0.5;
        limit->append(-0.5, minutes(data.limitTenths));
        limit->append(last, minutes(data.limitTenths));
        chart_->addSeries(sofar);
        chart_->addSeries(limit);
        QCategoryAxis* totalAxis = durationAxis(data.cumulativeTicks);
        chart_->addAxis(totalAxis, Qt::AlignRight);
        for (QLineSeries* line : {sofar, limit}) {
            line->attachAxis(categories);
            line->attachAxis(totalAxis);
        }
    }
    // New series and axes start with the chart theme's colours, so the palette is applied again
    // after they are added.
    applyPalette();
}

void ChartsUsageChart::render(QPainter& painter, const QRectF& target) {
    // The whole viewport is scaled into target with its aspect ratio kept, so a target of another
    // shape is not filled completely.
    view_->render(&painter, target, view_->viewport()->rect());
}

bool ChartsUsageChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::PaletteChange) applyPalette();
    return QObject::eventFilter(watched, event);
}

void ChartsUsageChart::applyPalette() {
    const QPalette palette = view_->palette();
    const QColor text = palette.color(QPalette::WindowText);
    const QColor grid = palette.color(QPalette::Mid);
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor base = palette.color(QPalette::Base);
    chart_->setBackgroundBrush(base);
    chart_->setPlotAreaBackgroundVisible(false);
    chart_->setTitleBrush(text);
    chart_->legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart_->axes()) {
        axis->setLabelsColor(text);
        axis->setGridLineColor(grid);
        axis->setLinePenColor(grid);
    }
    for (QAbstractSeries* series : chart_->series()) {
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
            const QList<QBarSet*> sets = bars->barSets();
            if (sets.size() == 2) {
                sets[0]->setColor(highlight);
                sets[0]->setBorderColor(highlight);
                sets[1]->setColor(mixed(highlight, base, kNonPrimeShade));
                sets[1]->setBorderColor(mixed(highlight, base, kNonPrimeShade));
            }
        } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
            // The series name set in show is what tells the two lines apart, so both texts must
            // stay equal.
            const bool limit = line->name() == QLatin1String("Warning limit");
            // On a base darker than 128 the red is made paler to stand out; a factor of 100 leaves
            // it unchanged.
            QPen pen(limit ? QColor(Qt::red).lighter(base.lightness() < 128 ? 150 : 100) : text);
            pen.setWidth(kLimitPenWidth);
            if (limit) pen.setStyle(Qt::DashLine);
            line->setPen(pen);
        }
    }
}

}  // namespace lm
