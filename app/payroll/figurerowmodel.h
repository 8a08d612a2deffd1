#pragma once

#include "common/countedlistmodel.h"
#include "core/payroll/figurerows.h"

#include <QQmlEngine>

#include <vector>

/**
 * @brief The rows of a payroll book page (reports, year end) for a Repeater or ListView: what
 * kind of row, its label, its value and whether it is bold. A report heading also names the table
 * it heads, so its copy and save buttons know which table they hand on.
 */
class FigureRowModel : public CountedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")

public:
    enum class Kind { Note, Heading, Name, Amount, Text, Entry, Gap };
    Q_ENUM(Kind)
    enum Role { KindRole = Qt::UserRole + 1, LabelRole, ValueRole, BoldRole, TableRole };
    Q_ENUM(Role)

    /** @brief A row and the report table it heads (-1 for none). */
    struct Row {
        core::FigureRow row;
        int table = -1;
    };

    explicit FigureRowModel(QObject* parent = nullptr);

    void setRows(std::vector<Row> rows);
    void setRows(const std::vector<core::FigureRow>& rows);
    void clear() { setRows(std::vector<Row>{}); }
    [[nodiscard]] const std::vector<Row>& rows() const { return m_rows; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<Row> m_rows;
};
