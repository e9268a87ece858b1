#include "platform/qt/form_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/qt/adapters/adapter.h"
#include "platform/qt/widgets/wheel_guard.h"

namespace qv::qt {
namespace {

// How long a hint stays on screen, whatever its length.
constexpr int kHintShownMs = 3000;

class FormWindow final : public QWidget {
public:
    std::function<bool()> onClose;  // whether the window may close
    std::function<void()> onEnter;  // an Enter key that no control took

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            e->accept();
            return;
        }
        QWidget::keyPressEvent(e);
    }

    void closeEvent(QCloseEvent* e) override {
        if (!onClose || onClose())
            e->accept();
        else
            e->ignore();
    }
};

// Lies over a disabled window and takes its input: the home platform blocks a disabled
// window's input but leaves its controls painted as they are, so the readings stay legible.
class InputBlocker final : public QWidget {
public:
    explicit InputBlocker(QWidget* window) : QWidget(window) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
                e->accept();
                return true;  // Tab included: the focus stays here
            default:
                return QWidget::event(e);
        }
    }
};

}  // namespace

struct FormView::Impl final : ViewHost {
    explicit Impl(ui::Form& f) : form(f), window(std::make_unique<FormWindow>()) {}

    ~Impl() {
        // Deleting the widgets emits signals (a tab widget losing its pages changes its
        // current tab); none of them may reach the model.
        for (const QMetaObject::Connection& c : connections) QObject::disconnect(c);
        window.reset();
    }

    void start();
    bool deferred(const ui::Control& c) const;
    void buildPending();
    void fill(ui::TabSheet& sheet) override;
    void buildFor(const ui::Control& c);
    void orderFocusChain();
    QWidget* nextFocusable(QWidget* after) const;
    void guardWheel(QWidget* w) override;
    QWidget* build(ui::Control& c);
    QWidget* containerFor(ui::Control* parent);
    void mirror(ui::Control& c) override;
    void mirrorNow(ui::Control& c);
    void mirrorForm();
    ui::Control* controlOf(const QWidget* w) const override;
    QWidget* builtWidget(const ui::Control& c) const override {
        const auto it = widgets.find(&c);
        return it == widgets.end() ? nullptr : it->second;
    }
    void keep(QMetaObject::Connection c) override { connections.push_back(std::move(c)); }
    // Resolving a family asks fontconfig, which is slow; a window has only a few fonts.
    const QFont& fontFor(const ui::Font& f) {
        for (const auto& [key, font] : fonts)
            if (key == f) return font;
        fonts.emplace_back(f, toQFont(f));
        return fonts.back().second;
    }

    ui::Form& form;
    std::deque<std::pair<ui::Font, QFont>> fonts;
    std::unique_ptr<FormWindow> window;
    std::unordered_map<const ui::Control*, QWidget*> widgets;  // owned by the window
    std::unordered_map<const QWidget*, ui::Control*> controls;
    // The controls in the order their widgets would be made all at once (a parent before its
    // children); the widgets of a page are made when it is first shown, in this order.
    std::vector<ui::Control*> order;
    std::unordered_set<const ui::Control*> filled;  // pages whose controls have widgets
    int filling = 0;                                // pages being filled, one inside another
    std::vector<QMetaObject::Connection> connections;
    // Controls whose mirror waits for the next turn of the event loop (Adapter::oncePerTurn).
    std::unordered_set<const ui::Control*> pendingMirrors;
    WheelGuard* wheelGuard = nullptr;  // owned by the window
    std::optional<QPoint> placedAt;    // the model's position last applied
    std::optional<QSize> sizedTo;
    bool closing = false;        // inside the window's close event
    QWidget* blocker = nullptr;  // owned by the window; shown while the form is disabled
    QPointer<QWidget> refocus;   // where the focus was when the window was disabled
};

void FormView::Impl::start() {
    wheelGuard = new WheelGuard(window.get());
    window->setAttribute(Qt::WA_QuitOnClose, true);
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, qc(ui::colors::kBtnFace));
    window->setPalette(pal);
    // Enter presses the focused button, else the window's default button.
    window->onEnter = [this] {
        ui::Control* const focused = form.focused();
        if (focused && (focused->kind() == ui::ControlKind::Button ||
                        focused->kind() == ui::ControlKind::BitBtn)) {
            static_cast<ui::Button*>(focused)->userClick();
        } else if (form.defaultButton) {
            form.defaultButton->userClick();
        }
    };
    window->onClose = [this] {
        closing = true;
        const bool closed = form.userClose();
        closing = false;
        return closed;
    };

    std::unordered_set<const ui::Control*> listed;
    std::vector<ui::Control*> line;
    for (ui::Control* c : form.controls()) {
        for (ui::Control* p = c; p && !listed.count(p); p = p->parent()) line.push_back(p);
        for (auto it = line.rbegin(); it != line.rend(); ++it) {
            listed.insert(*it);
            order.push_back(*it);
        }
        line.clear();
    }
    // The pages shown at the start are built with the rest, so the focus chain needs no repair.
    for (ui::Control* c : order)
        if (c->kind() == ui::ControlKind::PageControl && !deferred(*c))
            if (ui::TabSheet* const active = static_cast<ui::PageControl*>(c)->activePage())
                filled.insert(active);
    buildPending();

    on(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != window.get()) return;
        if (ui::Control* const c = controlOf(now); c && c->focusable()) form.moveFocus(c);
    });
    mirrorForm();
}

// Whether the control lies on a page not built yet (the page itself is always built with its
// page control: the tab bar shows every tab from the start).
bool FormView::Impl::deferred(const ui::Control& c) const {
    for (const ui::Control* p = c.parent(); p; p = p->parent())
        if (p->kind() == ui::ControlKind::TabSheet && !filled.count(p)) return true;
    return false;
}

// Makes the widgets of every control that may have them now and has none yet, then mirrors
// them: whatever the program changed before is shown from here on.
void FormView::Impl::buildPending() {
    std::vector<ui::Control*> batch;
    for (ui::Control* c : order)
        if (!widgets.count(c) && !deferred(*c)) batch.push_back(c);
    for (ui::Control* c : batch) build(*c);
    for (auto it = batch.rbegin(); it != batch.rend(); ++it)
        if (adapterFor((*it)->kind()).painted()) widgets.at(*it)->lower();
    for (ui::Control* c : batch) mirrorNow(*c);  // the active page of a new page control fills
}

void FormView::Impl::fill(ui::TabSheet& sheet) {
    if (filled.count(&sheet) || !widgets.count(&sheet)) return;
    filled.insert(&sheet);
    ++filling;
    buildPending();
    if (--filling == 0) orderFocusChain();
}

// Builds the pages a control lies on, the outer ones first.
void FormView::Impl::buildFor(const ui::Control& c) {
    std::vector<ui::TabSheet*> sheets;
    for (ui::Control* p = c.parent(); p; p = p->parent())
        if (p->kind() == ui::ControlKind::TabSheet && !filled.count(p))
            sheets.push_back(static_cast<ui::TabSheet*>(p));
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) fill(**it);
}

// Qt's Tab order is the focus chain, which a new widget joins at its end. A page built later
// is moved into place, a control's widgets at a time, so that the order stays that of the
// controls, as if every page had been built at the start.
void FormView::Impl::orderFocusChain() {
    QWidget* const end = window.get();
    QWidget* placed = nullptr;  // the last focusable widget in order so far
    for (ui::Control* c : order) {
        const auto it = widgets.find(c);
        if (it == widgets.end()) continue;
        QWidget* const w = it->second;
        // A control's own widgets follow it in the chain: a combo box's line edit, a tab
        // widget's bar; the next control's widget ends them.
        const auto own = [&](QWidget* x) {
            return x == w || (w->isAncestorOf(x) && controlOf(x) == c);
        };
        QWidget* first = nullptr;
        for (QWidget* x = w; x && x != end && own(x); x = x->nextInFocusChain())
            if (x->focusPolicy() != Qt::NoFocus) {
                first = x;
                break;
            }
        if (!first) continue;
        if (placed && nextFocusable(placed) != first) QWidget::setTabOrder(placed, first);
        for (QWidget* x = first; x && x != end && own(x); x = x->nextInFocusChain())
            if (x->focusPolicy() != Qt::NoFocus) placed = x;
    }
}

QWidget* FormView::Impl::nextFocusable(QWidget* after) const {
    for (QWidget* x = after->nextInFocusChain(); x && x != window.get(); x = x->nextInFocusChain())
        if (x->focusPolicy() != Qt::NoFocus) return x;
    return nullptr;
}

void FormView::Impl::guardWheel(QWidget* w) {
    w->setFocusPolicy(Qt::StrongFocus);  // no focus by wheel either
    w->installEventFilter(wheelGuard);
}

QWidget* FormView::Impl::containerFor(ui::Control* parent) {
    if (!parent) return window.get();
    if (const auto it = widgets.find(parent); it != widgets.end()) return it->second;
    return build(*parent);
}

QWidget* FormView::Impl::build(ui::Control& c) {
    if (const auto it = widgets.find(&c); it != widgets.end()) return it->second;
    QWidget* const parent = containerFor(c.parent());
    const Adapter& adapter = adapterFor(c.kind());
    QWidget* const w = adapter.make(c, parent, *this);
    w->setObjectName(qs(c.name()));
    w->setToolTipDuration(kHintShownMs);
    widgets.emplace(&c, w);
    controls.emplace(w, &c);
    adapter.connect(c, w, *this);
    return w;
}

void FormView::Impl::mirror(ui::Control& c) {
    if (!adapterFor(c.kind()).oncePerTurn()) return mirrorNow(c);
    if (!widgets.count(&c) || !pendingMirrors.insert(&c).second) return;
    QMetaObject::invokeMethod(
        window.get(),
        [this, &c] {
            pendingMirrors.erase(&c);
            mirrorNow(c);
        },
        Qt::QueuedConnection);
}

void FormView::Impl::mirrorNow(ui::Control& c) {
    const auto it = widgets.find(&c);
    if (it == widgets.end()) return;
    QWidget* const w = it->second;
    const QSignalBlocker block(w);
    const Adapter& adapter = adapterFor(c.kind());

    if (!adapter.placedByOwner()) {
        const ui::Bounds& b = c.bounds();
        w->setGeometry(b.left, b.top, b.width, b.height);
        w->setVisible(c.visible());
        w->setEnabled(c.enabled());
    }
    QStringList hint;
    for (const std::string& line : c.hint()) hint << qs(line);
    w->setToolTip(hint.join(u'\n'));
    w->setFont(fontFor(c.font()));

    QPalette pal = w->palette();
    const QColor ink = qc(c.font().color);
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(group, role, ink);
    w->setPalette(pal);
    adapter.mirror(c, w, *this);
}

void FormView::Impl::mirrorForm() {
    window->setWindowTitle(qs(form.caption()));

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.dialogBorder)
        flags |= Qt::Dialog;
    else
        flags |= Qt::WindowMinimizeButtonHint;
    if (form.resizable) flags |= Qt::WindowMaximizeButtonHint;
    if (form.stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    if (window->windowFlags() != flags) {
        const bool shown = window->isVisible();
        window->setWindowFlags(flags);  // hides a shown window
        if (shown) window->show();
    }

    const QSize size(form.clientWidth(), form.clientHeight());
    if (form.resizable) {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (sizedTo != size) window->resize(size);
    } else {
        window->setFixedSize(size);
    }
    sizedTo = size;

    // Only a new position from the program moves the window; the brewer may have moved it.
    if (const QPoint at(form.left(), form.top()); placedAt != at) {
        window->move(at);
        placedAt = at;
    }

    if (!blocker) blocker = new InputBlocker(window.get());
    if (!form.enabled()) {
        blocker->setGeometry(window->rect());
        blocker->raise();  // above the widgets of pages built since
        if (!blocker->isVisible()) {
            QWidget* const focused = QApplication::focusWidget();
            refocus = focused && window->isAncestorOf(focused) ? focused : nullptr;
            blocker->show();
            blocker->setFocus();
        }
    } else if (blocker->isVisible()) {
        blocker->hide();
        if (refocus) refocus->setFocus();
    }

    if (form.visible() && !window->isVisible())
        window->show();
    else if (!form.visible() && window->isVisible() && !closing)
        window->hide();
}

ui::Control* FormView::Impl::controlOf(const QWidget* w) const {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (const auto it = controls.find(p); it != controls.end()) return it->second;
        if (p == window.get()) break;
    }
    return nullptr;
}

FormView::FormView(ui::Form& form) : impl_(std::make_unique<Impl>(form)) {
    impl_->start();
    form.setObserver(this);
}

FormView::~FormView() {
    impl_->form.setObserver(nullptr);
}

ui::Form& FormView::form() const {
    return impl_->form;
}

QWidget& FormView::window() const {
    return *impl_->window;
}

void FormView::show() {
    impl_->form.setVisible(true);
    impl_->mirrorForm();
}

void FormView::hide() {
    impl_->form.setVisible(false);
    impl_->mirrorForm();
}

QWidget* FormView::widgetOf(const ui::Control& control) const {
    impl_->buildFor(control);
    const auto it = impl_->widgets.find(&control);
    return it == impl_->widgets.end() ? nullptr : it->second;
}

ui::Control* FormView::controlOf(const QWidget* widget) const {
    return impl_->controlOf(widget);
}

bool FormView::showPage(int index) {
    for (ui::Control* c : impl_->form.controls())
        if (c->kind() == ui::ControlKind::PageControl)
            return showPage(static_cast<ui::PageControl&>(*c), index);
    return false;
}

bool FormView::showPage(ui::PageControl& pages, int index) {
    if (index < 0 || index >= std::ssize(pages.pages())) return false;
    pages.setActivePage(pages.pages()[static_cast<std::size_t>(index)]);
    return true;
}

void FormView::controlChanged(ui::Control& control) {
    impl_->mirror(control);
}

void FormView::formChanged() {
    impl_->mirrorForm();
}

}  // namespace qv::qt
