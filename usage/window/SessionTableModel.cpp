// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/window/SessionTableModel.h"

#include "history/HistoryText.h"
#include "history/ZoneTime.h"

#include <array>

namespace lm {

namespace {

// Presents finished sessions and an optional running one as a table that can be sorted, filtered
// and copied. The running session is recognised by position alone: its row number equals the count
// of finished sessions. Cells give text for display and, for times and durations, raw numbers for
// sorting, which the proxy asks for through SortRole. Filtering and copying read the display text.
// The headers here must follow the order of the Column enum.
constexpr std::array<const char*, SessionTableModel::ColumnCount> kHeaders{
    "Start", "End", "Duration", "Prime", "Billed", "Entry", "Ended"};

// The local date and time the session saw, to the second: "2024-03-15 14:03:22".
QString localTime(const LocalInstant& instant) {
    std::string text = isoTime(instant, false);
    // Index 10 is the separator after the ten characters of the date. The first 19 characters end
    // with the seconds, and the rest is cut off.
    text[10] = ' ';
    return QString::fromStdString(text.substr(0, 19));
}

QString endingText(SessionEnding ending) {
    // There is no default case, so a compiler can warn when a new ending is not handled; Unknown
    // leaves the switch for the shared return.
    switch (ending) {
    case SessionEnding::CarrierDrop: return QStringLiteral("Carrier drop");
    case SessionEnding::Stop: return QStringLiteral("Stop");
    case SessionEnding::Exit: return QStringLiteral("Exit");
    case SessionEnding::Signal: return QStringLiteral("Signal");
    case SessionEnding::Logout: return QStringLiteral("Logout");
    case SessionEnding::Recovered: return QStringLiteral("Recovered");
    case SessionEnding::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

QString duration(std::int64_t tenths) { return QString::fromStdString(clockDuration(tenths)); }

}  // namespace

void SessionTableModel::setSessions(std::vector<SessionRow> sessions, std::optional<SessionRow> running) {
    // Both members change inside one reset because rowCount depends on both. Views drop their
    // indexes and selection here.
    beginResetModel();
    sessions_ = std::move(sessions);
    running_ = std::move(running);
    endResetModel();
}

int SessionTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table. Three finished
    // sessions and a running one give 4 rows, with row 3 running.
    return parent.isValid() ? 0 : static_cast<int>(sessions_.size()) + (running_ ? 1 : 0);
}

int SessionTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// The index is not checked here; callers must pass one from 0 to rowCount() - 1, as data does
// after its own check.
const SessionRow& SessionTableModel::row(int index) const {
    return isRunning(index) ? *running_ : sessions_[static_cast<std::size_t>(index)];
}

QVariant SessionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != SortRole)) return {};
    const SessionRow& session = row(index.row());
    const bool display = role == Qt::DisplayRole;
    switch (index.column()) {
    // Sorting by UTC milliseconds keeps the true order when the clocks go back and local times
    // repeat.
    case Start: return display ? QVariant(localTime(session.start)) : QVariant(qlonglong(session.start.utcMs));
    case End:
        if (isRunning(index.row()))
            return display ? QVariant(QStringLiteral("running")) : QVariant(qlonglong(session.end.utcMs));
        return display ? QVariant(localTime(session.end)) : QVariant(qlonglong(session.end.utcMs));
    case Duration:
        return display ? QVariant(duration(session.sessionTenths)) : QVariant(qlonglong(session.sessionTenths));
    case Prime: return display ? QVariant(duration(session.primeTenths)) : QVariant(qlonglong(session.primeTenths));
    case Billed: return display ? QVariant(duration(session.billedTenths)) : QVariant(qlonglong(session.billedTenths));
    // Entry and Ended return the same text for both roles, so they sort alphabetically.
    case Entry: return QString::fromStdString(utf8Title(session.title));
    case Ended: return isRunning(index.row()) ? QStringLiteral("Running") : endingText(session.ending);
    default: return {};
    }
}

QVariant SessionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) return {};
    return QString::fromLatin1(kHeaders[static_cast<std::size_t>(section)]);
}

SessionFilterModel::SessionFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(SessionTableModel::SortRole);
}

void SessionFilterModel::setEntryTitle(const QString& title) {
    // An unchanged title returns early and spares the proxy a new pass over the rows.
    if (title == title_) return;
    title_ = title;
    invalidateRowsFilter();
}

bool SessionFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (title_.isEmpty()) return true;
    // The match is exact and case-sensitive against the displayed title, and the running row is
    // filtered like the others.
    return sourceModel()->index(sourceRow, SessionTableModel::Entry, sourceParent).data().toString() == title_;
}

// Row numbers are those of the model passed in, so rows taken from a sorted proxy need that proxy
// here. They are written in the order given; an empty list gives an empty text.
QString tabSeparatedRows(const QAbstractItemModel& model, const QList<int>& rows) {
    QString text;
    for (const int row : rows) {
        for (int column = 0; column < model.columnCount(); ++column) {
            if (column > 0) text += QLatin1Char('\t');
            text += model.index(row, column).data().toString();
        }
        text += QLatin1Char('\n');
    }
    return text;
}

}  // namespace lm
