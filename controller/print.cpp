// "Log drucken": the one-page record of the brew as the log view shows it, title, the five
// charts stacked at full width and the span of the rows shown.
#include "controller/quelvarn.h"
#include "controller/rules/log_line.h"
#include "controller/rules/print_layout.h"

namespace qv::controller {

void TForm1::BitBtn13Click() {
    if (!PrintDialog1.Execute(app().dialogs(), fileDialogPosition())) return;
    io::Printer* printer = app().printer();
    if (!printer) throw Exception("Es ist kein Drucker eingerichtet");
    printer->setPortrait();
    printer->beginDoc();
    try {
        // A row before the first one does not exist (a log of one line ends the view at
        // row 0): the page then ends without the footer and the error is told.
        const auto cell = [this](int column, int row) -> const std::string& {
            if (row < 0) throw EListError("Gitterindex außerhalb des Bereichs");
            return StringGrid1.cell(column, row);
        };
        io::PrinterCanvas& canvas = printer->canvas();
        canvas.font.name = "Arial";
        const io::PrinterCaps caps = printer->caps();
        const rules::PrintDevice device{caps.physicalWidth, caps.dpiX, caps.dpiY, caps.offsetX,
                                        caps.offsetY};

        canvas.font.size = 18;
        canvas.font.bold = true;
        canvas.font.underline = true;
        const std::string title =
            "Dokumentation des Brauvorgangs vom " + cell(rules::kLogDate, ViewFirstRow);
        const rules::PagePoint titleAt = rules::titlePosition(device);
        canvas.textOut(titleAt.x, titleAt.y, title);

        const ui::Chart* const charts[] = {&Chart1, &Chart2, &Chart3, &Chart4, &Chart5};
        std::array<rules::ScreenSize, 5> sizes{};
        for (std::size_t i = 0; i < 5; ++i)
            sizes[i] = {charts[i]->bounds().width, charts[i]->bounds().height};
        const rules::PrintLayout layout =
            rules::layoutPrint(device, canvas.textHeight("Üy"), sizes);
        for (std::size_t i = 0; i < 5; ++i) {
            const rules::PageRect& r = layout.charts[i];
            canvas.drawChart(charts[i]->model(), {r.left, r.top, r.right, r.bottom});
        }

        canvas.font.size = 10;
        canvas.font.bold = false;
        canvas.font.underline = false;
        const std::string footer = "Aufzeichnung vom " + cell(rules::kLogDate, ViewFirstRow) +
                                   ", " + cell(rules::kLogTime, ViewFirstRow) + " bis " +
                                   cell(rules::kLogDate, ViewEndRow - 1) + ", " +
                                   cell(rules::kLogTime, ViewEndRow - 1);
        canvas.textOut(layout.footer.x, layout.footer.y, footer);
    } catch (...) {
        try {
            printer->endDoc();  // the page goes out with what was drawn
        } catch (const std::exception&) {
            // the first error is the one to tell
        }
        throw;
    }
    printer->endDoc();
}

}  // namespace qv::controller
