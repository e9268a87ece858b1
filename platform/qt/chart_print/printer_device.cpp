/*
 * Prints text and charts through one QPrinter, which stands for the system's printer or a PDF
 * file. A job runs from beginDoc to endDoc, and the painter's active state is the only record of
 * it: drawing outside a job throws, while capabilities and text height are read from the printer
 * and need no job. The device is its own canvas, so text is drawn and measured with the font
 * currently set there. A chart is built in a temporary scene by the same code as on screen and
 * then rendered onto the page.
 */
#include "platform/qt/chart_print/printer_device.h"

#include <QApplication>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <vector>

#include "platform/errors.h"
#include "platform/qt/chart_print/chart_scene.h"

namespace qv::qt {
namespace {

// A printed chart is laid out at its on-screen width and scaled into its rectangle, so it
// looks as the brewer saw it.
constexpr double kScreenWidth = 769;

// Delivers the events posted to the scene, its items and their helpers (type 0: all kinds).
void deliverPostedEvents(QGraphicsScene& scene, int type) {
    // Guarded pointers, because delivering an event to one receiver may delete another further
    // down the list; that one then reads as null and is skipped.
    std::vector<QPointer<QObject>> receivers{&scene};
    for (QGraphicsItem* item : scene.items())
        if (QGraphicsObject* const object = item->toGraphicsObject()) {
            receivers.emplace_back(object);
            for (QObject* child : object->findChildren<QObject*>()) receivers.emplace_back(child);
        }
    for (const QPointer<QObject>& receiver : receivers)
        if (receiver) QCoreApplication::sendPostedEvents(receiver, type);
}

// QPrinter with a painter on it for the job under way.
class QtPrinterDevice final : public PrinterDevice, private io::PrinterCanvas {
public:
    QtPrinterDevice() : printer_(QPrinter::HighResolution) {}
    explicit QtPrinterDevice(const std::string& pdfPath);
    ~QtPrinterDevice() override;

    void setPortrait() override;
    void beginDoc() override;
    void endDoc() override;
    bool printing() const override { return painter_.isActive(); }
    io::PrinterCaps caps() const override;
    io::PrinterCanvas& canvas() override { return *this; }
    bool runPrintDialog(const ui::PrintDialogRequest& request) override;

private:
    void textOut(int x, int y, const std::string& utf8) override;
    int textHeight(const std::string& utf8) override;
    void drawChart(const ui::ChartModel& chart, const io::PrinterRect& rect) override;
    QFont qfont() const;

    mutable QPrinter printer_;
    // Declared after the printer so that it is destroyed first: a painter must not outlive the
    // device it paints on.
    QPainter painter_;
};

}  // namespace

QtPrinterDevice::QtPrinterDevice(const std::string& pdfPath) : printer_(QPrinter::HighResolution) {
    // Set outright, so that the output is a PDF whatever the file name ends in.
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString(pdfPath));
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setPageMargins(QMarginsF(0, 0, 0, 0));
}

QtPrinterDevice::~QtPrinterDevice() {
    if (painter_.isActive()) painter_.end();
}

void QtPrinterDevice::setPortrait() {
    printer_.setPageOrientation(QPageLayout::Portrait);
}

void QtPrinterDevice::beginDoc() {
    if (painter_.isActive()) throw Exception("Der Druckvorgang läuft bereits");
    if (!painter_.begin(&printer_)) throw Exception("Der Drucker konnte nicht gestartet werden");
}

void QtPrinterDevice::endDoc() {
    if (!painter_.isActive()) throw Exception("Es läuft kein Druckvorgang");
    if (!painter_.end()) throw Exception("Die Seite konnte nicht gedruckt werden");
}

io::PrinterCaps QtPrinterDevice::caps() const {
    const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    io::PrinterCaps c;
    c.physicalWidth = static_cast<int>(paper.width());
    c.physicalHeight = static_cast<int>(paper.height());
    c.dpiX = printer_.logicalDpiX();
    c.dpiY = printer_.logicalDpiY();
    // The distance from the paper's edge to the printable area, with fractions of a pixel cut off;
    // it is 0 for the PDF printer, whose margins are 0.
    c.offsetX = static_cast<int>(page.left() - paper.left());
    c.offsetY = static_cast<int>(page.top() - paper.top());
    return c;
}

QFont QtPrinterDevice::qfont() const {
    QFont f(QString::fromStdString(font.name));
    f.setPointSize(font.size);
    f.setBold(font.bold);
    f.setUnderline(font.underline);
    // Tied to the printer, the point size is resolved at the printer's resolution and not the
    // screen's: 10 points at 1200 dpi are about 167 pixels.
    return QFont(f, &printer_);
}

void QtPrinterDevice::textOut(int x, int y, const std::string& utf8) {
    if (!painter_.isActive()) throw Exception("Es läuft kein Druckvorgang");
    const QFont f = qfont();
    painter_.setFont(f);
    painter_.setPen(Qt::black);
    // The caller gives the top of the line but drawText wants the baseline: with y = 100 and an
    // ascent of 150 the text is drawn at 250.
    painter_.drawText(QPoint(x, y + QFontMetrics(f, &printer_).ascent()),
                      QString::fromStdString(utf8));
}

int QtPrinterDevice::textHeight(const std::string&) {
    return QFontMetrics(qfont(), &printer_).height();
}

void QtPrinterDevice::drawChart(const ui::ChartModel& model, const io::PrinterRect& rect) {
    if (!painter_.isActive()) throw Exception("Es läuft kein Druckvorgang");
    const double w = rect.right - rect.left;
    const double h = rect.bottom - rect.top;
    // An empty or reversed rectangle draws nothing; this also keeps the division by the width
    // below from meeting zero.
    if (w <= 0 || h <= 0) return;
    // The scene has the proportions of the target, so both directions scale alike: a rectangle of
    // 4000 by 2000 gives a scene of 769 by 384.5.
    const QSizeF size(kScreenWidth, kScreenWidth * h / w);
    QGraphicsScene scene;
    auto* chart = new QChart;  // owned by the scene
    scene.addItem(chart);
    showChartModel(*chart, model);
    layOutChart(*chart, size, model);
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    // Off screen nothing runs the chart's deferred layout: run it before drawing. Only the
    // scene's own events are delivered: the program's own work (window timers, the brewer's
    // input) waits for the event loop, so no handler runs in the middle of a page.
    deliverPostedEvents(scene, QEvent::LayoutRequest);
    // The layout is made to place its items at once, and the second delivery then handles events
    // posted meanwhile, so that rendering finds the items in place.
    if (chart->layout()) chart->layout()->activate();
    deliverPostedEvents(scene, 0);
    scene.render(&painter_, QRectF(rect.left, rect.top, w, h), scene.sceneRect(),
                 Qt::IgnoreAspectRatio);
}

bool QtPrinterDevice::runPrintDialog(const ui::PrintDialogRequest& request) {
    QPrintDialog dialog(&printer_, QApplication::activeWindow());
    if (request.topLeft) dialog.move(request.topLeft->x, request.topLeft->y);
    // The dialog works on this device's own printer, so accepted choices hold for the jobs begun
    // afterwards.
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<PrinterDevice> makePrinterDevice(const std::optional<std::string>& pdfPath) {
    if (pdfPath) return std::make_unique<QtPrinterDevice>(*pdfPath);
    return std::make_unique<QtPrinterDevice>();
}

}  // namespace qv::qt
