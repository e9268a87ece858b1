/*
 * Grabs a form's window and writes it as PNG, either bare or painted into a larger image with a
 * drawn border and title bar. Events are delivered before the grab, so handlers waiting in the
 * queue may run inside this call.
 */
#include "platform/qt/render.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace qv::qt {

bool renderToPng(FormView& view, const std::string& path, RenderOptions options) {
    QWidget& window = view.window();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    window.ensurePolished();
    const QPixmap client = window.grab();
    if (client.isNull()) return false;
    if (!options.caption) return client.save(QString::fromStdString(path), "PNG");

    constexpr int kTitle = 22;
    // One pixel of border at the left, right and bottom, 22 rows on top: a 300 by 200 client gives
    // 302 by 223.
    QImage framed(client.width() + 2, client.height() + kTitle + 1, QImage::Format_RGB32);
    framed.fill(QColor(0x99, 0xB4, 0xD1));
    QPainter p(&framed);
    p.fillRect(QRect(1, 1, framed.width() - 2, kTitle - 1), QColor(0x00, 0x54, 0xE3));
    QFont font = window.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(6, 1, framed.width() - 12, kTitle - 1), Qt::AlignVCenter | Qt::AlignLeft,
               window.windowTitle());
    p.drawPixmap(1, kTitle, client);
    p.end();
    return framed.save(QString::fromStdString(path), "PNG");
}

}  // namespace qv::qt
