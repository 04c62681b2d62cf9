// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryReader.h"
#include "usage/UsageReport.h"
#include "usage/UsageSource.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace lm {

class SessionFilterModel;
class SessionTableModel;
class UsageChart;
class UsageChartFrame;

// The usage window: where the time went in a period, as a chart of stacked prime and
// non-prime bars, a summary and a table of its sessions, for every entry or one. It reads
// the history itself and keeps only the period it shows.
class UsageWindow : public QMainWindow {
    Q_OBJECT
public:
    // The file a save goes to, or nothing when the user cancels: caption, name filters, the
    // name suggested. Tests answer it in advance.
    using SaveFileChooser =
        std::function<std::optional<QString>(const QString& caption, const QStringList& filters, const QString& name)>;
    enum class Export { SessionsCsv, SessionsJson, SummaryCsv, SummaryJson, ChartPng, ChartSvg };

    UsageWindow(UsageSource& source, std::unique_ptr<UsageChart> chart, QWidget* parent = nullptr);
    ~UsageWindow() override;

    void setSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }

    const UsageView& view() const { return view_; }
    void showQuery(const UsageQuery& query);
    // Reads the period shown again, with the running session as it stands now.
    void refresh();
    // Writes the period shown to a file; empty when done, else why not.
    QString exportTo(Export what, const QString& path);
    // The selected rows of the table on the clipboard.
    void copySelectedRows();

    UsageChartFrame& chartFrame() { return *chartFrame_; }

private:
    void buildControls();
    QLayout* buildChoosers();
    void buildHeading(QVBoxLayout& layout);
    QGroupBox* buildSummary();
    void buildSessionTable(QVBoxLayout& layout);
    QLayout* buildExportButtons();
    void fillEntryChooser();
    void showView();
    void showSummary();
    void fillSessionFilter();
    void openBar(int bar);
    void hoverBar(int bar);
    void exportWithChooser(bool sessions);
    void saveChartWithChooser();
    void tell(const QString& message);
    std::optional<EntrySelector> selector() const;
    void restoreState();
    void saveState() const;

    UsageSource& source_;
    HistoryReader reader_;
    UsageReport report_;
    UsageView view_;
    SaveFileChooser chooseFile_;
    QTimer minuteTimer_;

    QComboBox* entryChooser_ = nullptr;
    QComboBox* periodChooser_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* today_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* notice_ = nullptr;
    UsageChartFrame* chartFrame_ = nullptr;
    QGroupBox* summaryBox_ = nullptr;
    std::vector<QLabel*> figures_;
    QLabel* projectionLabel_ = nullptr;
    QLabel* projection_ = nullptr;
    QComboBox* sessionFilter_ = nullptr;
    QTableView* table_ = nullptr;
    SessionTableModel* sessions_ = nullptr;
    SessionFilterModel* filtered_ = nullptr;
};

}  // namespace lm
