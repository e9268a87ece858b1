/*
 * Copies a string grid's cells into a QTableWidget that the user can neither edit nor focus. Every
 * mirror of a visible grid walks all its cells, reusing the table's items where they exist.
 */
#include <QTableWidget>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

class StringGridAdapter final : public AdapterFor<ui::StringGrid, QTableWidget> {
protected:
    QTableWidget* makeWidget(ui::StringGrid&, QWidget* parent, ViewHost&) const override {
        auto* grid = new QTableWidget(parent);
        grid->setFocusPolicy(Qt::NoFocus);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return grid;
    }
    void mirrorControl(ui::StringGrid& grid, QTableWidget& table, ViewHost&) const override {
        // A hidden grid (the log view's holds a whole day of rows) is filled when shown.
        if (!grid.visible()) return;
        // The size comes first: setItem needs an existing cell, and shrinking deletes the items
        // outside the new size.
        table.setRowCount(grid.rowCount());
        table.setColumnCount(grid.colCount());
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int col = 0; col < grid.colCount(); ++col) {
                // The control takes the column first, the table the row: cell(2, 0) lands in
                // item(0, 2).
                const QString text = qs(grid.cell(col, r));
                // A cell has no item until one is set, so null here means it was never filled.
                if (QTableWidgetItem* item = table.item(r, col))
                    item->setText(text);
                else
                    table.setItem(r, col, new QTableWidgetItem(text));  // owned by the table
            }
    }
};

}  // namespace

const Adapter& stringGridAdapter() {
    static const StringGridAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
