// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryRows.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

namespace lm {

// The sessions of the period shown: start, end, duration, prime, billed, entry and how it
// ended, with the running session last. Each cell's SortRole is the value it sorts by.
class SessionTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Start, End, Duration, Prime, Billed, Entry, Ended, ColumnCount };
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void setSessions(std::vector<SessionRow> sessions, std::optional<SessionRow> running);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SessionRow& row(int index) const;
    bool isRunning(int index) const { return running_ && index == static_cast<int>(sessions_.size()); }

    std::vector<SessionRow> sessions_;
    std::optional<SessionRow> running_;
};

// The table's rows of one entry, or of every entry (an empty title), in any column's order.
class SessionFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit SessionFilterModel(QObject* parent = nullptr);
    void setEntryTitle(const QString& title);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString title_;
};

// The rows' cells as text, a tab between cells and a line end after each row.
QString tabSeparatedRows(const QAbstractItemModel& model, const QList<int>& rows);

}  // namespace lm
