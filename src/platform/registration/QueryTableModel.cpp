/*
 * Shows a db::Query's rows as a Qt table through a list of GridColumns. Each column names a query
 * field, and every cell is formatted text read from the query when asked, with no copy kept.
 * Opening or closing the query resets the model, so views read the rows again.
 */
#include "QueryTableModel.h"

#include "LineEditBinding.h"
#include "core/NumberText.h"
#include "db/Query.h"

#include <QDate>
#include <QDateTime>

namespace platform {

QueryTableModel::QueryTableModel(db::Query* query, const QList<GridColumn>& columns,
                                 QObject* parent)
    : QAbstractTableModel(parent), m_query(query), m_columns(columns) {
    // A column without a title shows its field name as the header.
    for (GridColumn& c : m_columns)
        if (c.title.isEmpty())
            c.title = c.field;
    connect(query, &db::Query::afterOpen, this, &QueryTableModel::reload);
    connect(query, &db::Query::afterClose, this, &QueryTableModel::reload);
}

// An empty reset is enough because cells are always read live from the query.
void QueryTableModel::reload() {
    beginResetModel();
    endResetModel();
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    // A closed query shows no rows.
    return parent.isValid() || !m_query->isOpen() ? 0 : m_query->rowCount();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString QueryTableModel::cellText(int row, int column) const {
    const GridColumn& c = m_columns.at(column);
    // A field the query lacks gives a blank cell instead of an error.
    if (!m_query->hasField(c.field))
        return {};
    const QVariant v = m_query->valueAt(row, c.field);
    if (v.isNull())
        return {};
    // Checked before the type switch, so such a column is formatted by pointText whatever its
    // stored type.
    if (c.pointTime)
        return numtext::pointText(v.toDouble());
    switch (v.typeId()) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        case QMetaType::QTime:
            // A TIME column comes with milliseconds; the station shows seconds.
            return v.toTime().toString(QStringLiteral("hh:mm:ss"));
        case QMetaType::Double:
            return LineEditBinding::decimalText(v.toDouble(), c.decimals);
        case QMetaType::QByteArray:
            return {};  // pictures are shown by their boxes
        default:
            return v.toString();
    }
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // Alignment follows the stored type: Int, LongLong and Double align right, everything
        // else, including a missing field, aligns left.
        const QVariant v = m_query->hasField(m_columns.at(index.column()).field)
                               ? m_query->valueAt(index.row(), m_columns.at(index.column()).field)
                               : QVariant();
        const bool number = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double ||
                            v.typeId() == QMetaType::LongLong;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display titles come from the columns; everything else falls back to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace platform
