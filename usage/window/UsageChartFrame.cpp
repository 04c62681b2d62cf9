// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/window/UsageChartFrame.h"

#include "usage/UsageText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QVBoxLayout>

#include <map>
#include <numeric>

namespace lm {

namespace {

// Shows the chart in a widget and describes it to assistive technology as numbered parts: bar sets
// first, then the limit if there is one, then the bars. The show method stores the data, raises
// the generation and draws; parts made for an earlier generation become invalid at once and are
// deleted when the children are next looked up. A part number therefore has a meaning only
// together with its generation. Texts are worked out from the stored data when asked for.
constexpr int kBarSets = 2;

QString spoken(std::int64_t tenths) { return QString::fromStdString(spokenDuration(tenths)); }

// A part of the chart: no widget of its own, its texts asked of the frame while the chart it
// was made for is shown.
class ChartPartAccessible : public QAccessibleInterface {
public:
    ChartPartAccessible(UsageChartFrame* frame, std::uint64_t generation, int part)
        : frame_(frame), generation_(generation), part_(part) {}

    bool isValid() const override {
        // The pointer becomes null when the frame is destroyed, and a different generation means
        // the number may now stand for another part.
        return frame_ && frame_->generation() == generation_ && part_ < frame_->partCount();
    }
    // With no QObject behind it, a part is known to Qt by its registered id alone.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        return frame_ ? QAccessible::queryAccessibleInterface(frame_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // This check protects the calls below, which index the bars without testing the range.
        if (!isValid()) return {};
        if (t == QAccessible::Name) return frame_->partName(part_);
        if (t == QAccessible::Description) return frame_->partDescription(part_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // A part reports the rectangle of the whole frame, as the chart interface gives no position
    // for a single bar.
    QRect rect() const override { return parent() ? parent()->rect() : QRect(); }
    QAccessible::Role role() const override {
        // Bars are list items, while the bar sets and the limit are lists; a part that is no
        // longer valid also answers as a list.
        return isValid() && frame_->partIsBar(part_) ? QAccessible::ListItem : QAccessible::List;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QPointer<UsageChartFrame> frame_;
    std::uint64_t generation_;
    int part_;
};

// Creates parts on demand and keeps their ids, so asking again for an index within one generation
// returns the same object.
class ChartFrameAccessible : public QAccessibleWidget {
public:
    explicit ChartFrameAccessible(UsageChartFrame* frame) : QAccessibleWidget(frame, QAccessible::Chart) {}
    ~ChartFrameAccessible() override { forget(); }

    int childCount() const override { return frame()->partCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Old parts must go before the lookup: part 2 may have been the limit in the last chart
        // and be the first bar in this one.
        refresh();
        auto found = parts_.find(index);
        if (found == parts_.end()) {
            auto* part = new ChartPartAccessible(frame(), frame()->generation(), index);
            // Registering gives the part to Qt's accessibility cache, so it is later deleted
            // through its id and not with delete.
            found = parts_.emplace(index, QAccessible::registerAccessibleInterface(part)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only parts already handed out by child can be found; others give -1.
        refresh();
        for (const auto& [index, id] : parts_) {
            if (QAccessible::accessibleInterface(id) == child) return index;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) return frame()->description();
        return QAccessibleWidget::text(t);
    }

private:
    // The cast holds because chartFrameAccessible creates this object just for a UsageChartFrame.
    UsageChartFrame* frame() const { return static_cast<UsageChartFrame*>(widget()); }
    // The parts of a chart no longer shown are let go.
    void refresh() const {
        if (generation_ == frame()->generation()) return;
        forget();
        generation_ = frame()->generation();
    }
    void forget() const {
        // The ids must be released before the map is cleared, or the parts would stay in Qt's
        // cache with nobody to delete them.
        for (const auto& [index, id] : parts_) QAccessible::deleteAccessibleInterface(id);
        parts_.clear();
    }

    // Mutable because Qt asks for children through const methods, which fill and clear this cache.
    mutable std::map<int, QAccessible::Id> parts_;
    mutable std::uint64_t generation_ = 0;
};

QAccessibleInterface* chartFrameAccessible(const QString& className, QObject* object) {
    // The name includes the namespace, as the meta-object reports it. For other classes the null
    // result lets Qt try its other factories.
    if (className == QLatin1String("lm::UsageChartFrame") && object && object->isWidgetType()) {
        return new ChartFrameAccessible(static_cast<UsageChartFrame*>(object));
    }
    return nullptr;
}

}  // namespace

QString barDescription(const UsageChartBar& bar) {
    // With 12000 prime and 31200 non-prime tenths the total is 43200, or 72 minutes, so the text
    // says 1 h 12 min and then 20 min prime.
    return bar.name + QStringLiteral(": ") + spoken(bar.primeTenths + bar.nonPrimeTenths) + QStringLiteral(", ") +
           spoken(bar.primeTenths) + QStringLiteral(" prime");
}

UsageChartFrame::UsageChartFrame(std::unique_ptr<UsageChart> chart, QWidget* parent)
    : QWidget(parent), chart_(std::move(chart)) {
    // The static initialiser runs once per process, when the first frame is made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(chartFrameAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setAccessibleName(QStringLiteral("Usage Chart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The chart must not be null. The layout makes this frame the parent of the chart's widget.
    layout->addWidget(chart_->widget());
}

// Members go before the QWidget base, so the chart object is destroyed first and its widget
// afterwards, as a child of this frame.
UsageChartFrame::~UsageChartFrame() = default;

void UsageChartFrame::show(const UsageChartData& data) {
    data_ = data;
    // Data and generation change before the events below, because a listener may ask for children
    // and texts while it handles them.
    ++generation_;
    chart_->show(data_);
    if (QAccessible::isActive()) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
}

int UsageChartFrame::setCount() const { return kBarSets + (data_.limitTenths > 0 ? 1 : 0); }

int UsageChartFrame::partCount() const { return setCount() + static_cast<int>(data_.bars.size()); }

// With a limit, parts 0 to 2 are the sets and the limit, so part 3 is the first bar; without one,
// the first bar is part 2.
bool UsageChartFrame::partIsBar(int part) const { return part >= setCount(); }

QString UsageChartFrame::partName(int part) const {
    if (part == 0) return QStringLiteral("Prime Time");
    if (part == 1) return QStringLiteral("Non-prime Time");
    // Part 2 gets here only when there is a limit; otherwise it already counts as a bar.
    if (!partIsBar(part)) return QStringLiteral("Warning Limit");
    return data_.bars[static_cast<std::size_t>(part - setCount())].name;
}

QString UsageChartFrame::partDescription(int part) const {
    // The member pointer selects which duration to add up, and the 64-bit start value keeps the
    // total 64 bits wide.
    const auto sum = [this](std::int64_t UsageChartBar::*field) {
        return std::accumulate(data_.bars.begin(), data_.bars.end(), std::int64_t{0},
                               [field](std::int64_t total, const UsageChartBar& bar) { return total + bar.*field; });
    };
    if (part == 0)
        return QStringLiteral("Prime time: ") + spoken(sum(&UsageChartBar::primeTenths)) + QStringLiteral(" in all");
    if (part == 1) {
        return QStringLiteral("Non-prime time: ") + spoken(sum(&UsageChartBar::nonPrimeTenths)) +
               QStringLiteral(" in all");
    }
    if (!partIsBar(part)) return QStringLiteral("Warning limit: ") + spoken(data_.limitTenths);
    return barDescription(data_.bars[static_cast<std::size_t>(part - setCount())]);
}

QString UsageChartFrame::description() const {
    int used = 0;
    // The sum is compared with 0 before the choice of 1 or 0, so a bar counts once however long it
    // is. Seven bars, three of them above zero, give "7 bars, 3 with time".
    for (const UsageChartBar& bar : data_.bars) used += bar.primeTenths + bar.nonPrimeTenths > 0 ? 1 : 0;
    return QString::number(data_.bars.size()) + QStringLiteral(" bars, ") + QString::number(used) +
           QStringLiteral(" with time");
}

}  // namespace lm
