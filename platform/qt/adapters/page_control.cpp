// A page control is a tab widget; its tab sheets are the widget's pages.
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

void mirrorPages(ui::PageControl& pages, ViewHost& view) {
    auto* tabs = static_cast<QTabWidget*>(view.builtWidget(pages));
    if (!tabs) return;
    // Hiding the current tab makes Qt pick another; that must not look like a user's pick.
    const QSignalBlocker block(tabs);
    for (ui::TabSheet* sheet : pages.pages()) {
        QWidget* const page = view.builtWidget(*sheet);
        if (!page) continue;
        const int index = tabs->indexOf(page);
        if (index < 0) continue;
        tabs->setTabText(index, qs(sheet->caption()));
        tabs->setTabVisible(index, sheet->tabVisible());
        tabs->setTabEnabled(index, sheet->enabled());
    }
    // A page's widgets are made when it is first shown, before it appears.
    if (ui::TabSheet* const active = pages.activePage()) {
        if (QWidget* const shown = view.builtWidget(*active)) {
            view.fill(*active);
            tabs->setCurrentWidget(shown);
        }
    }
    if (auto* const shown = dynamic_cast<ui::TabSheet*>(view.controlOf(tabs->currentWidget())))
        view.fill(*shown);
}

class PageControlAdapter final : public AdapterFor<ui::PageControl, QTabWidget> {
protected:
    QTabWidget* makeWidget(ui::PageControl&, QWidget* parent, ViewHost&) const override {
        auto* tabs = new QTabWidget(parent);
        // Clicking a tab focuses the page control, as on the home platform.
        tabs->setFocusPolicy(Qt::StrongFocus);
        tabs->tabBar()->setFocusPolicy(Qt::StrongFocus);
        return tabs;
    }
    void connectInput(ui::PageControl& pages, QTabWidget& tabs, ViewHost& view) const override {
        view.on(&tabs, &QTabWidget::currentChanged, [&view, &pages, &tabs](int index) {
            auto* const sheet =
                index >= 0 ? dynamic_cast<ui::TabSheet*>(view.controlOf(tabs.widget(index)))
                           : nullptr;
            if (sheet) pages.userSelect(*sheet);
            mirrorPages(pages, view);
        });
    }
    void mirrorControl(ui::PageControl& pages, QTabWidget&, ViewHost& view) const override {
        mirrorPages(pages, view);
    }
};

class TabSheetAdapter final : public AdapterFor<ui::TabSheet, QWidget> {
public:
    bool placedByOwner() const override { return true; }

protected:
    QWidget* makeWidget(ui::TabSheet& sheet, QWidget* parent, ViewHost&) const override {
        auto* tabs = static_cast<QTabWidget*>(parent);
        auto* page = new QWidget(tabs);
        // Pages in the button face, like the form, so that controls filling their background
        // in that colour do not stand out as grey boxes.
        page->setAutoFillBackground(true);
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, qc(ui::colors::kBtnFace));
        page->setPalette(pal);
        const QSignalBlocker block(tabs);
        tabs->addTab(page, qs(sheet.caption()));
        return page;
    }
    void mirrorControl(ui::TabSheet& sheet, QWidget&, ViewHost& view) const override {
        mirrorPages(sheet.pageControl(), view);
    }
};

}  // namespace

const Adapter& pageControlAdapter() {
    static const PageControlAdapter adapter;
    return adapter;
}

const Adapter& tabSheetAdapter() {
    static const TabSheetAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
