#include <QTableWidget>
#include <algorithm>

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
        std::size_t columns = 0;
        for (const auto& row : grid.cells) columns = std::max(columns, row.size());
        table.setRowCount(static_cast<int>(grid.cells.size()));
        table.setColumnCount(static_cast<int>(columns));
        for (std::size_t r = 0; r < grid.cells.size(); ++r)
            for (std::size_t col = 0; col < grid.cells[r].size(); ++col) {
                const QString text = qs(grid.cells[r][col]);
                const int ri = static_cast<int>(r), ci = static_cast<int>(col);
                if (QTableWidgetItem* item = table.item(ri, ci))
                    item->setText(text);
                else
                    table.setItem(ri, ci, new QTableWidgetItem(text));  // owned by the table
            }
    }
};

}  // namespace

const Adapter& stringGridAdapter() {
    static const StringGridAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
