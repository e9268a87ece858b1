#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <algorithm>
#include <initializer_list>

namespace qv::qt {

QFont toQFont(const ui::Font& font) {
    const QString wanted = QString::fromStdString(font.name);
    QString family = wanted;
    QFont::StyleHint hint = QFont::AnyStyle;
    bool bold = font.bold;
    int stretch = QFont::Unstretched;
    if (!QFontDatabase::hasFamily(wanted)) {
        const QString name = wanted.toLower();
        const auto any = [&](std::initializer_list<const char*> words) {
            return std::any_of(words.begin(), words.end(),
                               [&](const char* w) { return name.contains(QLatin1String(w)); });
        };
        if (any({"courier", "mono", "consol", "fixedsys", "terminal", "lucida console"})) {
            family = QStringLiteral("DejaVu Sans Mono");
            hint = QFont::TypeWriter;
        } else if (any({"times", "roman", "georgia", "garamond"}) ||
                   (name.contains(QLatin1String("serif")) &&
                    !name.contains(QLatin1String("sans")))) {
            family = QStringLiteral("DejaVu Serif");
            hint = QFont::Serif;
        } else if (any({"sans", "arial", "tahoma", "verdana", "segoe", "helvetica", "system",
                        "calibri", "trebuchet"})) {
            family = QStringLiteral("DejaVu Sans");
            hint = QFont::SansSerif;
            // The Windows faces run narrower; at full width captions would be cut off.
            stretch = 88;
        } else {
            // A display face such as a seven-segment one: a heavy fixed-pitch face keeps the
            // digits' widths even, as a read-out does.
            family = QStringLiteral("DejaVu Sans Mono");
            hint = QFont::TypeWriter;
            bold = true;
            stretch = 75;  // seven-segment digits are tall and narrow
        }
    }
    QFont out(family);
    out.setStyleHint(hint);
    out.setPixelSize(std::max(1, font.height));
    out.setBold(bold);
    out.setStretch(stretch);
    return out;
}

}  // namespace qv::qt
