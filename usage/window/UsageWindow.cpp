// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/window/UsageWindow.h"

#include "history/HistoryText.h"
#include "history/TextOutput.h"
#include "history/ZoneTime.h"
#include "usage/UsageExport.h"
#include "usage/UsageText.h"
#include "usage/window/SessionTableModel.h"
#include "usage/window/UsageChart.h"
#include "usage/window/UsageChartFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSvgGenerator>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <set>

namespace lm {

namespace {

// Shows one period of usage as a chart, a summary and a table, and exports them. The entry and
// period choosers, the step buttons, a click on a bar and the minute timer each make a UsageQuery
// and hand it to showQuery, which has report_ build view_ and then fills the widgets from it.
// view_ is the shared state: exports, tooltips, the next query and the saved settings are taken
// from it. The constructor makes the widgets and fills the entry chooser before restoreState runs
// the first query, since showing a view writes to them.
constexpr int kMinuteMs = 60000;
constexpr int kDefaultWidth = 760;
constexpr int kDefaultHeight = 640;
constexpr int kChartMinimumHeight = 240;

// The window's own keys, in a small file beside the settings file.
constexpr const char* kGroup = "USAGE";
constexpr const char* kWidthKey = "Width";
constexpr const char* kHeightKey = "Height";
constexpr const char* kEntryKey = "Entry";
constexpr const char* kPeriodKey = "Period";

// The caption is what the chooser shows, and the key is what the settings file stores, so a
// caption can be reworded without losing a saved choice while a changed key would no longer match.
struct PeriodChoice {
    UsagePeriod kind;
    const char* caption;
    const char* key;
};
// A position in this table is also the position in the period chooser: buildChoosers adds the
// captions in this order, its handler indexes the table with the chosen item, and periodIndex maps
// a kind back.
constexpr std::array<PeriodChoice, 5> kPeriods{{{UsagePeriod::Day, "Day", "day"},
                                                {UsagePeriod::Week, "Week", "week"},
                                                {UsagePeriod::Month, "Month", "month"},
                                                {UsagePeriod::Year, "Year", "year"},
                                                {UsagePeriod::Cycle, "Billing cycle", "cycle"}}};

// The summary's figures, in the order they are shown.
enum Figure { Total, Prime, NonPrime, Calls, Billed, Average, Longest, FigureCount };
// The names follow the order of Figure, as do the values in showSummary. A new figure needs its
// place in all three: a name left out here still compiles and leaves a null pointer at the end.
constexpr std::array<const char*, FigureCount> kFigureNames{
    "Total", "Prime", "Non-prime", "Calls", "Billed", "Average", "Longest"};

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }
QString duration(std::int64_t tenths) { return text(hoursMinutes(tenths)); }

// A shown value reaches a screen reader as the label's description, beside the name that
// says what it is.
void showValue(QLabel& label, const QString& value) {
    label.setText(value);
    label.setAccessibleDescription(value);
}

// A kind that is not in the table gives 0, the first choice, so callers can use the result as an
// index without a check.
int periodIndex(UsagePeriod kind) {
    for (std::size_t i = 0; i < kPeriods.size(); ++i) {
        if (kPeriods[i].kind == kind) return static_cast<int>(i);
    }
    return 0;
}

// Makes one chart bar for each bar of the view, in the same order, which hoverBar relies on. The
// running total is filled only when there is a limit. With a limit of 100 and bars of 30, 50 and
// 0, the last not yet begun, cumulative becomes 30, 80 and barTicks covers 50. Without a limit,
// cumulative stays empty and the limit and its ticks keep their defaults.
UsageChartData chartDataOf(const UsageView& view, std::int64_t nowMs) {
    UsageChartData data;
    std::int64_t highest = 0;
    std::int64_t sofar = 0;
    for (const UsageBar& bar : view.bars) {
        data.bars.push_back({text(barLabel(view.query.kind, bar.period)), text(barName(view.query.kind, bar.period)),
                             bar.primeTenths, bar.nonPrimeTenths()});
        highest = std::max(highest, bar.totalTenths);
        sofar += bar.totalTenths;
        // The time so far ends with the bar of now: the bars after it have not begun.
        if (view.limitTenths > 0 && bar.period.startMs <= nowMs) data.cumulative.push_back(sofar);
    }
    data.barTicks = durationTicks(highest);
    if (view.limitTenths > 0) {
        data.limitTenths = view.limitTenths;
        // The scale must hold both the running total and the limit: a sum of 80 against a limit of
        // 100 gives ticks for 100, a sum of 120 gives ticks for 120.
        data.cumulativeTicks = durationTicks(std::max<std::int64_t>(sofar, view.limitTenths));
    }
    return data;
}

// The file dialog's choice; a name typed without an extension gets that of the chosen filter
// ("JSON (*.json)"), so the filter decides the format.
QString defaultSaveFile(const QString& caption, const QStringList& filters, const QString& name) {
    QString selected;
    QString path = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), caption, name, filters.join(QStringLiteral(";;")), &selected);
    // In "JSON (*.json)" the star is at 6 and the closing bracket at 12, so mid(7, 5) yields
    // ".json", dot included. A cancelled dialog leaves the path empty, and it must stay empty for
    // the caller to see the cancel.
    const qsizetype star = selected.indexOf(QStringLiteral("*."));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && star >= 0) {
        path += selected.mid(star + 1, selected.indexOf(QLatin1Char(')'), star) - star - 1);
    }
    return path;
}

}  // namespace

// report_ is built from reader_, so reader_ has to stay declared before it in the class. The
// source is kept by reference and is used up to the destructor, where saveState asks it for the
// path, so it must outlive the window.
UsageWindow::UsageWindow(UsageSource& source, std::unique_ptr<UsageChart> chart, QWidget* parent)
    : QMainWindow(parent),
      source_(source),
      reader_(source.historyPath()),
      report_(reader_, source.entries(), source.firstWeekday()) {
    // The default chooser turns the dialog's empty path into nullopt, so the export methods test
    // for a cancel in one way whichever chooser is set.
    chooseFile_ = [](const QString& caption, const QStringList& filters,
                     const QString& name) -> std::optional<QString> {
        const QString path = defaultSaveFile(caption, filters, name);
        if (path.isEmpty()) return std::nullopt;
        return path;
    };
    setWindowTitle(QStringLiteral("Linkmeter Usage"));
    // Made before buildControls, which puts the frame into the layout and hooks up the chart's
    // callbacks.
    chartFrame_ = new UsageChartFrame(std::move(chart), this);
    buildControls();
    fillEntryChooser();
    minuteTimer_.setInterval(kMinuteMs);
    connect(&minuteTimer_, &QTimer::timeout, this, [this] {
        // Only the period that holds the running session changes as it runs.
        if (view_.period.contains(source_.nowMs())) refresh();
    });
    minuteTimer_.start();
    // Comes last because it runs the first query, which sets the choosers' current items and fills
    // the labels, chart and table.
    restoreState();
}

// Also when the program ends with the window open: the window goes with the main window.
UsageWindow::~UsageWindow() { saveState(); }

// The parts are made top to bottom, which is also the order the keyboard's focus takes.
void UsageWindow::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(buildChoosers());
    buildHeading(*layout);
    chartFrame_->setMinimumHeight(kChartMinimumHeight);
    // The chart has stretch 3 and the table 2, so spare height is shared between them at about
    // three to two, while the other rows keep the height they need.
    layout->addWidget(chartFrame_, 3);
    chartFrame_->chart().onBarClicked([this](int bar) { openBar(bar); });
    chartFrame_->chart().onBarHovered([this](int bar) { hoverBar(bar); });
    layout->addWidget(buildSummary());
    buildSessionTable(*layout);
    layout->addLayout(buildExportButtons());
}

QLayout* UsageWindow::buildChoosers() {
    auto* choosers = new QHBoxLayout;
    auto* entryLabel = new QLabel(QStringLiteral("&Entry:"), this);
    entryChooser_ = new QComboBox(this);
    entryChooser_->setObjectName(QStringLiteral("entryChooser"));
    entryChooser_->setAccessibleName(QStringLiteral("Entry"));
    entryLabel->setBuddy(entryChooser_);
    auto* periodLabel = new QLabel(QStringLiteral("&Period:"), this);
    periodChooser_ = new QComboBox(this);
    periodChooser_->setObjectName(QStringLiteral("periodChooser"));
    periodChooser_->setAccessibleName(QStringLiteral("Period"));
    periodLabel->setBuddy(periodChooser_);
    for (const PeriodChoice& choice : kPeriods) periodChooser_->addItem(QString::fromLatin1(choice.caption));
    previous_ = new QPushButton(QStringLiteral("Previous"), this);
    today_ = new QPushButton(QStringLiteral("Today"), this);
    next_ = new QPushButton(QStringLiteral("Next"), this);
    previous_->setObjectName(QStringLiteral("previousButton"));
    today_->setObjectName(QStringLiteral("todayButton"));
    next_->setObjectName(QStringLiteral("nextButton"));
    // The casts give the braced list a single element type, without which the loop would not
    // compile for a mix of labels and combo boxes.
    for (QWidget* w : {static_cast<QWidget*>(entryLabel), static_cast<QWidget*>(entryChooser_),
                       static_cast<QWidget*>(periodLabel), static_cast<QWidget*>(periodChooser_)}) {
        choosers->addWidget(w);
    }
    choosers->addStretch();
    for (QPushButton* button : {previous_, today_, next_}) choosers->addWidget(button);

    // activated is emitted for the user's choice but not for setCurrentIndex. showView sets both
    // choosers on each query, so with currentIndexChanged here it would call back into showQuery.
    connect(entryChooser_, &QComboBox::activated, this, [this](int index) {
        UsageQuery query = view_.query;
        // Item 0 is "All entries" and means no entry, so item 3 is entry 2. showView adds the one
        // back.
        query.entry = index <= 0 ? std::nullopt : std::optional<int>(index - 1);
        showQuery(query);
    });
    connect(periodChooser_, &QComboBox::activated, this, [this](int index) {
        UsageQuery query = view_.query;
        // The clamp keeps the table access in range: an index of -1 becomes 0, and one past the
        // end becomes the last choice.
        query.kind = kPeriods[static_cast<std::size_t>(std::clamp(index, 0, int(kPeriods.size()) - 1))].kind;
        // The new period is the one that holds the start of the one shown, or now if that runs.
        if (!view_.period.contains(source_.nowMs())) query.atMs = view_.period.startMs;
        showQuery(query);
    });
    // The step starts from the query shown, so the entry and the kind of period carry over to the
    // neighbouring period.
    connect(previous_, &QPushButton::clicked, this, [this] { showQuery(report_.step(view_.query, -1)); });
    connect(next_, &QPushButton::clicked, this, [this] { showQuery(report_.step(view_.query, 1)); });
    connect(today_, &QPushButton::clicked, this, [this] {
        UsageQuery query = view_.query;
        query.atMs = source_.nowMs();
        showQuery(query);
    });
    return choosers;
}

void UsageWindow::buildHeading(QVBoxLayout& layout) {
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("heading"));
    heading_->setAccessibleName(QStringLiteral("Period Shown"));
    QFont headingFont = heading_->font();
    headingFont.setBold(true);
    heading_->setFont(headingFont);
    layout.addWidget(heading_);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setAccessibleName(QStringLiteral("Notice"));
    notice_->setWordWrap(true);
    notice_->hide();
    layout.addWidget(notice_);
}

QGroupBox* UsageWindow::buildSummary() {
    summaryBox_ = new QGroupBox(QStringLiteral("Summary"), this);
    summaryBox_->setObjectName(QStringLiteral("summary"));
    auto* summary = new QGridLayout(summaryBox_);
    // Labels are appended in Figure order, so that showSummary can find each by its number in
    // figures_.
    for (int figure = 0; figure < FigureCount; ++figure) {
        const QString name = QString::fromLatin1(kFigureNames[static_cast<std::size_t>(figure)]);
        auto* label = new QLabel(name + QLatin1Char(':'), summaryBox_);
        auto* value = new QLabel(summaryBox_);
        value->setObjectName(QStringLiteral("figure") + QString::number(figure));
        value->setAccessibleName(name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Four figures go in a row, each taking a column for its name and one for its value.
        // Average, figure 5, lands in row 1, columns 2 and 3.
        const int column = (figure % 4) * 2;
        summary->addWidget(label, figure / 4, column);
        summary->addWidget(value, figure / 4, column + 1);
        figures_.push_back(value);
    }
    projectionLabel_ = new QLabel(QStringLiteral("At the current pace:"), summaryBox_);
    projection_ = new QLabel(summaryBox_);
    projection_->setObjectName(QStringLiteral("projection"));
    projection_->setAccessibleName(QStringLiteral("Projected Total"));
    // The seven figures end at row 1, column 5, which leaves columns 6 and 7 for the projection.
    // An eighth figure would fall into these same cells.
    summary->addWidget(projectionLabel_, 1, 6);
    summary->addWidget(projection_, 1, 7);
    return summaryBox_;
}

// The filter and Copy above the table, then the table.
void UsageWindow::buildSessionTable(QVBoxLayout& layout) {
    auto* tableBar = new QHBoxLayout;
    auto* filterLabel = new QLabel(QStringLiteral("&Sessions of:"), this);
    sessionFilter_ = new QComboBox(this);
    sessionFilter_->setObjectName(QStringLiteral("sessionFilter"));
    sessionFilter_->setAccessibleName(QStringLiteral("Sessions Of"));
    filterLabel->setBuddy(sessionFilter_);
    auto* copy = new QPushButton(QStringLiteral("Copy"), this);
    copy->setObjectName(QStringLiteral("copyButton"));
    tableBar->addWidget(filterLabel);
    tableBar->addWidget(sessionFilter_);
    tableBar->addStretch();
    tableBar->addWidget(copy);
    layout.addLayout(tableBar);

    // The sessions go into sessions_, and the table sees them through filtered_. Row numbers taken
    // from the table's selection are therefore rows of filtered_, not of sessions_.
    sessions_ = new SessionTableModel(this);
    filtered_ = new SessionFilterModel(this);
    filtered_->setSourceModel(sessions_);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("sessionsTable"));
    table_->setAccessibleName(QStringLiteral("Sessions"));
    table_->setModel(filtered_);
    table_->setSortingEnabled(true);
    // Turning sorting on sorts at once by the header's current indicator, so the wanted column and
    // order are set after it.
    table_->sortByColumn(SessionTableModel::Start, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* copyAction = new QAction(QStringLiteral("Copy"), table_);
    copyAction->setShortcut(QKeySequence::Copy);
    // Limits the shortcut to when the table itself has the focus, so that the copy key still works
    // for text selected elsewhere in the window.
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(copyAction);
    layout.addWidget(table_, 2);

    // Item 0 stands for all sessions and is passed on as an empty title. The others are passed by
    // their text, because the filter works on titles and not on entry numbers.
    connect(sessionFilter_, &QComboBox::activated, this,
            [this](int index) { filtered_->setEntryTitle(index <= 0 ? QString() : sessionFilter_->itemText(index)); });
    connect(copy, &QPushButton::clicked, this, &UsageWindow::copySelectedRows);
    connect(copyAction, &QAction::triggered, this, &UsageWindow::copySelectedRows);
}

QLayout* UsageWindow::buildExportButtons() {
    auto* buttons = new QHBoxLayout;
    auto* exportSessions = new QPushButton(QStringLiteral("Export Sessions\u2026"), this);
    auto* exportSummary = new QPushButton(QStringLiteral("Export Summary\u2026"), this);
    auto* saveChart = new QPushButton(QStringLiteral("Save Chart\u2026"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    exportSessions->setObjectName(QStringLiteral("exportSessionsButton"));
    exportSummary->setObjectName(QStringLiteral("exportSummaryButton"));
    saveChart->setObjectName(QStringLiteral("saveChartButton"));
    close->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton* button : {exportSessions, exportSummary, saveChart}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);

    connect(exportSessions, &QPushButton::clicked, this, [this] { exportWithChooser(true); });
    connect(exportSummary, &QPushButton::clicked, this, [this] { exportWithChooser(false); });
    connect(saveChart, &QPushButton::clicked, this, &UsageWindow::saveChartWithChooser);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    return buttons;
}

// Adds the entries in the report's order after one fixed item, which is what makes the item number
// the entry's index plus one.
void UsageWindow::fillEntryChooser() {
    entryChooser_->clear();
    entryChooser_->addItem(QStringLiteral("All entries"));
    for (const UsageEntry& entry : report_.entries()) entryChooser_->addItem(text(utf8Title(entry.title)));
}

// The query may be a reference into view_ itself, as it is when refresh calls. That works because
// build is done with it before view_ is assigned; after the assignment the query must not be taken
// for the old one.
void UsageWindow::showQuery(const UsageQuery& query) {
    view_ = report_.build(query, source_.nowMs(), source_.runningSession());
    showView();
}

void UsageWindow::refresh() { showQuery(view_.query); }

void UsageWindow::showView() {
    entryChooser_->setCurrentIndex(view_.query.entry ? *view_.query.entry + 1 : 0);
    periodChooser_->setCurrentIndex(periodIndex(view_.query.kind));
    showValue(*heading_, text(periodTitle(view_.query.kind, view_.period)));
    // A view without an error clears the notice, so the message of a failed export stays only
    // until the next query, which may be the timer's refresh.
    tell(view_.error.empty() ? QString() : text(view_.error));
    chartFrame_->show(chartDataOf(view_, source_.nowMs()));
    showSummary();
    sessions_->setSessions(view_.sessions, view_.running);
    fillSessionFilter();
}

// Besides filling the labels, joins the names and values into one description for the group box,
// so that a screen reader can read the whole summary in one go.
void UsageWindow::showSummary() {
    const PeriodTotals& sums = view_.summary;
    const std::array<QString, FigureCount> values{duration(sums.totalTenths),      duration(sums.primeTenths),
                                                  duration(sums.nonPrimeTenths()), QString::number(sums.calls),
                                                  duration(sums.billedTenths),     duration(sums.averageTenths()),
                                                  duration(sums.longestTenths)};
    QString description;
    for (int figure = 0; figure < FigureCount; ++figure) {
        showValue(*figures_[static_cast<std::size_t>(figure)], values[static_cast<std::size_t>(figure)]);
        if (figure > 0) description += QStringLiteral(", ");
        description += QString::fromLatin1(kFigureNames[static_cast<std::size_t>(figure)]) + QLatin1Char(' ') +
                       values[static_cast<std::size_t>(figure)];
    }
    const bool projected = view_.projectedTenths.has_value();
    // The label and its value are shown or hidden together, and the old value is left in place
    // while hidden.
    projectionLabel_->setVisible(projected);
    projection_->setVisible(projected);
    if (projected) {
        showValue(*projection_, duration(*view_.projectedTenths));
        description += QStringLiteral(", projected total at the current pace ") + duration(*view_.projectedTenths);
    }
    summaryBox_->setAccessibleDescription(description);
}

// Rebuilds the filter from the titles in the new view while keeping the user's choice where it
// still exists. The set sorts the titles and drops duplicates, and the running session is added
// because the table is given it too.
void UsageWindow::fillSessionFilter() {
    const QString chosen = sessionFilter_->currentIndex() > 0 ? sessionFilter_->currentText() : QString();
    std::set<QString> titles;
    for (const SessionRow& row : view_.sessions) titles.insert(text(utf8Title(row.title)));
    if (view_.running) titles.insert(text(utf8Title(view_.running->title)));
    sessionFilter_->clear();
    sessionFilter_->addItem(QStringLiteral("All entries"));
    for (const QString& title : titles) sessionFilter_->addItem(title);
    // findText gives -1 for a title that is not in the new period, and max turns that into 0, "All
    // entries". Moving from a week with "Work" sessions to one without any thus shows the whole
    // table, not an empty one.
    const int kept = chosen.isEmpty() ? 0 : std::max(0, sessionFilter_->findText(chosen));
    sessionFilter_->setCurrentIndex(kept);
    // Set by hand, because setCurrentIndex does not emit the activated signal that otherwise
    // passes the choice to the model.
    filtered_->setEntryTitle(kept == 0 ? QString() : chosen);
}

// Opens the period behind a bar, with the same entry. Nothing happens when bars of this kind of
// period cannot be opened, or when the index is outside the bars shown.
void UsageWindow::openBar(int bar) {
    const std::optional<UsagePeriod> kind = barPeriodKind(view_.query.kind);
    if (!kind || bar < 0 || static_cast<std::size_t>(bar) >= view_.bars.size()) return;
    UsageQuery query = view_.query;
    query.kind = *kind;
    query.atMs = view_.bars[static_cast<std::size_t>(bar)].period.startMs;
    showQuery(query);
}

void UsageWindow::hoverBar(int bar) {
    const auto& bars = chartFrame_->data().bars;
    // An index outside the bars, such as -1, takes the tooltip away. The check also covers
    // view_.bars below, since chartDataOf makes exactly one chart bar for each of those.
    if (bar < 0 || static_cast<std::size_t>(bar) >= bars.size()) {
        QToolTip::hideText();
        return;
    }
    const std::int64_t calls = view_.bars[static_cast<std::size_t>(bar)].calls;
    QToolTip::showText(QCursor::pos(),
                       barDescription(bars[static_cast<std::size_t>(bar)]) + QStringLiteral(", ") +
                           QString::number(calls) + (calls == 1 ? QStringLiteral(" call") : QStringLiteral(" calls")),
                       chartFrame_);
}

// Nothing means the export covers all entries. Otherwise the query's index is turned into the
// entry's id and title.
std::optional<EntrySelector> UsageWindow::selector() const {
    if (!view_.query.entry) return std::nullopt;
    const UsageEntry& entry = report_.entries()[static_cast<std::size_t>(*view_.query.entry)];
    return EntrySelector{entry.id, entry.title};
}

// QSaveFile writes to a temporary file and replaces the target in commit, so each early return on
// an error leaves a file already at that path as it was.
QString UsageWindow::exportTo(Export what, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    if (what == Export::ChartPng || what == Export::ChartSvg) {
        const QSize size = chartFrame_->size();
        if (what == Export::ChartPng) {
            const qreal ratio = devicePixelRatioF();
            // The image has the screen's pixel density: a frame of 700 by 300 at a ratio of 2
            // gives 1400 by 600 pixels, and the painter still draws in 700 by 300 units.
            QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // A new QImage holds uninitialised pixels, so the background has to be painted before
            // the chart.
            image.fill(palette().color(QPalette::Window));
            QPainter painter(&image);
            chartFrame_->chart().render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
            // Painting must be finished before the image is saved.
            painter.end();
            if (!image.save(&file, "PNG")) return QStringLiteral("Cannot write %1.").arg(path);
        } else {
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            svg.setSize(size);
            svg.setViewBox(QRect(QPoint(0, 0), size));
            svg.setTitle(heading_->text());
            // The painter's end at the close of this block completes the SVG output, which has to
            // happen before commit. It is declared after svg so that it is destroyed first.
            QPainter painter(&svg);
            chartFrame_->chart().render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
    } else {
        // A short write counts as a failure.
        TextOutput out([&file](std::string_view bytes) {
            return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
        });
        const bool json = what == Export::SessionsJson || what == Export::SummaryJson;
        const std::unique_ptr<HistoryFormat> format =
            makeHistoryFormat(json ? OutputFormat::Json : OutputFormat::Csv, out);
        if (what == Export::SessionsCsv || what == Export::SessionsJson) {
            writeViewSessions(view_, selector(), *format);
        } else {
            writeViewSummary(view_, selector(), *format);
        }
        // Checked before commit, so that a failed write does not replace the old file with a
        // partial one.
        if (!out.finish()) return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    }
    if (!file.commit()) return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return {};
}

void UsageWindow::exportWithChooser(bool sessions) {
    const QString base = QStringLiteral("linkmeter-") +
                         (sessions ? QStringLiteral("sessions-") : QStringLiteral("summary-")) +
                         text(isoDate(localInstant(view_.period.startMs)));
    const std::optional<QString> path =
        chooseFile_(sessions ? QStringLiteral("Export Sessions") : QStringLiteral("Export Summary"),
                    {QStringLiteral("CSV (*.csv)"), QStringLiteral("JSON (*.json)")}, base + QStringLiteral(".csv"));
    if (!path) return;
    // The name's extension decides the format, in any case of letters: "a.JSON" gives JSON, while
    // "a.txt" or a name without an extension gives CSV.
    const bool json = QFileInfo(*path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0;
    const Export what = sessions ? (json ? Export::SessionsJson : Export::SessionsCsv)
                                 : (json ? Export::SummaryJson : Export::SummaryCsv);
    tell(exportTo(what, *path));
}

void UsageWindow::saveChartWithChooser() {
    const QString base = QStringLiteral("linkmeter-chart-") + text(isoDate(localInstant(view_.period.startMs)));
    const std::optional<QString> path = chooseFile_(
        QStringLiteral("Save Chart"), {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)")},
        base + QStringLiteral(".png"));
    if (!path) return;
    // Only an svg extension selects SVG; any other name is written as PNG.
    const bool svg = QFileInfo(*path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    tell(exportTo(svg ? Export::ChartSvg : Export::ChartPng, *path));
}

void UsageWindow::copySelectedRows() {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection model does not promise rows from top to bottom, so they are sorted to be
    // copied in the order the table shows.
    std::sort(rows.begin(), rows.end());
    // With nothing selected the clipboard keeps what it holds.
    if (rows.isEmpty()) return;
    QGuiApplication::clipboard()->setText(tabSeparatedRows(*filtered_, rows));
}

void UsageWindow::tell(const QString& message) {
    showValue(*notice_, message);
    notice_->setVisible(!message.isEmpty());
}

// Restores the size, entry and kind of period, but not the moment: a new window opens on the
// period that holds now. Missing sizes fall back to the defaults, and an unknown period key leaves
// the kind a new UsageQuery has.
void UsageWindow::restoreState() {
    QSettings stored(QString::fromStdString(source_.windowStatePath()), QSettings::IniFormat);
    stored.beginGroup(QString::fromLatin1(kGroup));
    resize(stored.value(QString::fromLatin1(kWidthKey), kDefaultWidth).toInt(),
           stored.value(QString::fromLatin1(kHeightKey), kDefaultHeight).toInt());
    UsageQuery query;
    query.atMs = source_.nowMs();
    const QString entry = stored.value(QString::fromLatin1(kEntryKey)).toString();
    const auto& entries = report_.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entry is found by its title. If none matches, the query stays on all entries; if
        // several share the title, the last one is taken, as the loop runs on.
        if (!entry.isEmpty() && text(utf8Title(entries[i].title)) == entry) query.entry = static_cast<int>(i);
    }
    const QString period = stored.value(QString::fromLatin1(kPeriodKey)).toString();
    for (const PeriodChoice& choice : kPeriods) {
        if (period == QLatin1String(choice.key)) query.kind = choice.kind;
    }
    showQuery(query);
}

// Called from the destructor's body, where view_, report_ and the window's size can still be read.
void UsageWindow::saveState() const {
    QSettings stored(QString::fromStdString(source_.windowStatePath()), QSettings::IniFormat);
    stored.beginGroup(QString::fromLatin1(kGroup));
    stored.setValue(QString::fromLatin1(kWidthKey), width());
    stored.setValue(QString::fromLatin1(kHeightKey), height());
    // The title is stored instead of the index, which would point to another entry once the list
    // changes. An empty string stands for all entries.
    stored.setValue(QString::fromLatin1(kEntryKey),
                    view_.query.entry
                        ? text(utf8Title(report_.entries()[static_cast<std::size_t>(*view_.query.entry)].title))
                        : QString());
    stored.setValue(QString::fromLatin1(kPeriodKey),
                    QString::fromLatin1(kPeriods[static_cast<std::size_t>(periodIndex(view_.query.kind))].key));
}

}  // namespace lm
