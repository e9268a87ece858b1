/*
 * Turns captions that mark access keys with "&" into plain text for widgets that paint them as
 * given.
 */
#include "platform/qt/adapters/adapter.h"

namespace qv::qt {

// The character after a mark is copied unread: "&Start" gives "Start", "A&&B" gives "A&B", and a
// trailing "&" stays.
QString withoutAccel(const std::string& caption) {
    const QString text = qs(caption);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

}  // namespace qv::qt
