/*
 * Shows a local page in a QTextBrowser: mirroring compares the model's url with the one kept on
 * the widget and, on a change, clears the view, loads the file or puts up a not-found text.
 */
#include <QTextBrowser>
#include <QUrl>

#include "platform/io/files.h"
#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

// A url as the programs give it: a local path or a file:// URL.
QString localPathOf(const std::string& url) {
    const QString u = qs(url);
    if (u.startsWith(u"file:", Qt::CaseInsensitive)) return QUrl(u).toLocalFile();
    return qs(io::nativePath(url));
}

class WebBrowserAdapter final : public AdapterFor<ui::WebBrowser, QTextBrowser> {
protected:
    QTextBrowser* makeWidget(ui::WebBrowser&, QWidget* parent, ViewHost&) const override {
        auto* browser = new QTextBrowser(parent);
        browser->setFocusPolicy(Qt::NoFocus);
        browser->setOpenExternalLinks(false);
        return browser;
    }
    void mirrorControl(ui::WebBrowser& web, QTextBrowser& browser, ViewHost&) const override {
        const QString url = qs(web.url());
        // Mirroring also brings over bounds, font and hint, so it can run with the url unchanged;
        // loading again would lose the scroll position.
        if (browser.property("qvUrl").toString() == url) return;
        browser.setProperty("qvUrl", url);
        if (url.isEmpty()) {
            browser.clear();
            return;
        }
        const QString path = localPathOf(web.url());
        if (io::fileExists(path.toStdString()))
            browser.setSource(QUrl::fromLocalFile(path));
        else
            browser.setPlainText(QStringLiteral("Die Seite %1 wurde nicht gefunden.").arg(url));
    }
};

}  // namespace

const Adapter& webBrowserAdapter() {
    static const WebBrowserAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
