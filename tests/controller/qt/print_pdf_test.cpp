// The printed record of the sample log, through Qt's print dialog and Qt's printer into a
// real PDF, read back as text and as a picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrintDialog>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "controller/quelvarn.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_printer.h"
#include "platform/testing/install_copy.h"
#include "platform/testing/recording_hardware.h"
#include "platform/testing/virtual_scheduler.h"
#include "tests/platform/qt/test_support.h"

namespace fs = std::filesystem;
using qv::qt::testing::whenModal;

namespace qv::controller::test {
namespace {

// A file that cannot be opened gives an empty string, which then fails the searches for text.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The number in name="..." of the tag that starts at `tag`.
double attribute(const std::string& text, std::size_t tag, const std::string& name) {
    const std::size_t at = text.find(" " + name + "=\"", tag);
    if (tag == std::string::npos || at == std::string::npos) return 0;
    return std::stod(text.substr(at + name.size() + 3));
}

TEST(PrintPdf, TheSampleLogOnOnePage) {
    // The install copy brings the sample log along.
    const qv::testing::InstallCopy install("PrintPdf");
    const fs::path& dir = install.dir();
    const fs::path pdf = dir / "record.pdf";

    qv::testing::VirtualScheduler clock;
    qt::QtDialogs dialogs;
    qt::QtPictureLoader pictures;
    qt::QtPrinter printer(pdf.string());
    dialogs.setPrinter(&printer);
    ui::Application app(clock, dialogs, pictures);
    app.setPrinter(&printer);
    app.setTitle("Quelvarn");
    qv::testing::RecordingParallelPort lpt;
    qv::testing::RecordingFtdi ftdi;
    qv::testing::RecordingShell shell;
    {
        TForm1 form(app, (dir / "Quelvarn").string(), Hardware{lpt, ftdi, shell, {}});
        form.setVisible(true);
        ASSERT_TRUE(form.PageControl1.userSelect(form.TabSheet2));
        ASSERT_GT(form.StringGrid1.rowCount(), 720);
        const std::string first = form.StringGrid1.cell(0, 1) + ", " + form.StringGrid1.cell(1, 1);
        const int last = form.ViewEndRow - 1;
        const std::string end =
            form.StringGrid1.cell(0, last) + ", " + form.StringGrid1.cell(1, last);

        bool dialogShown = false;
        whenModal<QPrintDialog>([&](QPrintDialog& d) {
            dialogShown = true;
            d.accept();
        });
        ASSERT_TRUE(form.BitBtn13.userClick());
        EXPECT_TRUE(dialogShown);
        ASSERT_TRUE(fs::exists(pdf));

        const fs::path txt = dir / "record.txt";
        ASSERT_EQ(std::system(
                      ("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()),
                  0);
        const std::string text = slurp(txt);
        EXPECT_NE(text.find("Dokumentation des Brauvorgangs vom " + form.StringGrid1.cell(0, 1)),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("Aufzeichnung vom " + first + " bis " + end), std::string::npos)
            << text;
        EXPECT_NE(text.find("Ist Temp"), std::string::npos);
        EXPECT_NE(text.find("Alarm"), std::string::npos);

        // The title names Arial; with a font of Arial's widths it ends inside the page's
        // half-inch margin. Its last word is the first date on the page.
        const fs::path boxes = dir / "record.html";
        ASSERT_EQ(std::system(
                      ("pdftotext -bbox '" + pdf.string() + "' '" + boxes.string() + "'").c_str()),
                  0);
        const std::string words = slurp(boxes);
        const double pageWidth = attribute(words, words.find("<page "), "width");
        const std::size_t date = words.find(">" + form.StringGrid1.cell(0, 1) + "</word>");
        ASSERT_NE(date, std::string::npos) << words;
        const double titleRight = attribute(words, words.rfind("<word ", date), "xMax");
        EXPECT_GT(pageWidth, 590);  // A4, in points
        EXPECT_LE(titleRight, pageWidth - 36) << "the title runs into the right margin";
    }
    // The page as a picture: the red actual temperature and the green target and step curves
    // stand in the charts' part of the page.
    const fs::path png = dir / "record";
    ASSERT_EQ(std::system(
                  ("pdftoppm -r 60 -png -singlefile '" + pdf.string() + "' '" + png.string() + "'")
                      .c_str()),
              0);
    const QImage page(QString::fromStdString(png.string() + ".png"));
    ASSERT_FALSE(page.isNull());
    int red = 0, green = 0;
    for (int y = 0; y < page.height() * 3 / 4; ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++red;
            if (c.green() > 90 && c.red() < 60 && c.blue() < 60) ++green;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 1000);
    if (const char* keep = std::getenv("QV_KEEP_PRINT"))
        fs::copy_file(png.string() + ".png", keep, fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace qv::controller::test
