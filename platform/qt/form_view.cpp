#include "platform/qt/form_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/io/files.h"

namespace qv::qt {
namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
QColor qc(ui::Color c) {
    return QColor(static_cast<QRgb>(c));
}

// The home platform marks a caption's access key with "&" ("&&" is a plain "&"). Buttons,
// check boxes, tabs and group boxes read that themselves; painted captions drop the marks.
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

// Windows' 3-D edges, drawn the same whatever the panel's colour.
constexpr QRgb kHighlight = 0xFFFFFFu;
constexpr QRgb kShadow = 0xA0A0A0u;

void drawBevel(QPainter& p, const QRect& r, bool raised) {
    const QColor topLeft(raised ? kHighlight : kShadow);
    const QColor bottomRight(raised ? kShadow : kHighlight);
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

class FormWindow final : public QWidget {
public:
    std::function<bool()> onClose;  // whether the window may close

protected:
    void closeEvent(QCloseEvent* e) override {
        if (!onClose || onClose())
            e->accept();
        else
            e->ignore();
    }
};

// A raised panel; with an inner border it becomes a sunken read-out whose caption sits
// against the chosen edge.
class PanelWidget final : public QWidget {
public:
    using QWidget::QWidget;

    void set(QString caption, ui::Panel::Alignment alignment, int innerBorder, QColor back) {
        caption_ = std::move(caption);
        alignment_ = alignment;
        innerBorder_ = innerBorder;
        back_ = back;
        update();
    }
    const QString& caption() const { return caption_; }
    QRect textRect() const {
        QRect r = rect().adjusted(1, 1, -1, -1);
        if (innerBorder_ > 0)
            r.adjust(innerBorder_ + 1, innerBorder_ + 1, -innerBorder_ - 1, -innerBorder_ - 1);
        return r.adjusted(1, 0, -1, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), back_);
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        drawBevel(p, outer, true);
        if (innerBorder_ > 0)
            drawBevel(p,
                      outer.adjusted(innerBorder_ + 1, innerBorder_ + 1, -innerBorder_ - 1,
                                     -innerBorder_ - 1),
                      false);
        int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        switch (alignment_) {
            case ui::Panel::Alignment::Left:
                flags |= Qt::AlignLeft;
                break;
            case ui::Panel::Alignment::Center:
                flags |= Qt::AlignHCenter;
                break;
            case ui::Panel::Alignment::Right:
                flags |= Qt::AlignRight;
                break;
        }
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.setClipRect(textRect());
        p.drawText(textRect(), flags, caption_);
    }

private:
    QString caption_;
    ui::Panel::Alignment alignment_ = ui::Panel::Alignment::Center;
    int innerBorder_ = 0;
    QColor back_{QRgb(ui::colors::kBtnFace)};
};

QImage toQImage(const io::Picture& picture) {
    if (picture.empty() ||
        picture.argb.size() < static_cast<std::size_t>(picture.width) * picture.height)
        return {};
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y),
                    picture.argb.data() + static_cast<std::ptrdiff_t>(y) * picture.width,
                    static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t));
    return image;
}

// A picture drawn at its own size from the top-left corner, or stretched over the bounds.
class ImageWidget final : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onDblClick;

    void set(const std::shared_ptr<const io::Picture>& picture, bool stretch) {
        if (picture != picture_) {
            picture_ = picture;
            image_ = picture_ ? toQImage(*picture_) : QImage();
        }
        stretch_ = stretch;
        update();
    }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.isNull()) return;
        QPainter p(this);
        if (stretch_)
            p.drawImage(rect(), image_);
        else
            p.drawImage(0, 0, image_);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
        e->accept();
        if (onDblClick) onDblClick();
    }

private:
    std::shared_ptr<const io::Picture> picture_;
    QImage image_;
    bool stretch_ = false;
};

// Where a chart will be: a raised frame, its title centred on top and an empty plot area.
class ChartWidget final : public QWidget {
public:
    using QWidget::QWidget;
    void setTitle(QString title) {
        title_ = std::move(title);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(QRgb(ui::colors::kBtnFace)));
        drawBevel(p, rect().adjusted(0, 0, -1, -1), true);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const int titleHeight = fontMetrics().height() + 8;
        p.drawText(QRect(0, 2, width(), titleHeight), Qt::AlignCenter, title_);
        const QRect plot(12, titleHeight + 4, width() - 24, height() - titleHeight - 16);
        if (plot.width() > 0 && plot.height() > 0) {
            p.fillRect(plot, Qt::white);
            p.setPen(QColor(kShadow));
            p.drawRect(plot);
        }
    }

private:
    QString title_;
};

// A glyph bitmap may hold up to four states side by side, the normal one first; without an
// alpha channel its bottom-left pixel's colour is transparent, as the home platform draws it.
QIcon glyphIcon(const std::string& glyph) {
    if (glyph.empty()) return {};
    const std::string path = io::nativePath(glyph);
    if (!io::fileExists(path)) return {};
    QImage image(qs(path));
    if (image.isNull()) return {};
    if (image.height() > 0 && image.width() % image.height() == 0) {
        const int states = image.width() / image.height();
        if (states >= 2 && states <= 4) image = image.copy(0, 0, image.height(), image.height());
    }
    if (!image.hasAlphaChannel()) {
        const QRgb key = image.pixel(0, image.height() - 1) & 0xFFFFFFu;
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((row[x] & 0xFFFFFFu) == key) row[x] = 0;
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

// A url as the programs give it: a local path or a file:// URL.
QString localPathOf(const std::string& url) {
    const QString u = qs(url);
    if (u.startsWith(u"file:", Qt::CaseInsensitive)) return QUrl(u).toLocalFile();
    return qs(io::nativePath(url));
}

// The mouse wheel turns a combo box, track bar or date field only while it holds the focus:
// a brewer scrolling past must not change a relay number or a rest time by accident.
class WheelGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return false;
        const auto* w = qobject_cast<QWidget*>(watched);
        return w && !w->hasFocus();
    }
};

bool isGraphicControl(ui::ControlKind kind) {
    // Painted on their parent on the home platform, so always below the windowed controls.
    return kind == ui::ControlKind::Label || kind == ui::ControlKind::Image ||
           kind == ui::ControlKind::Gauge;
}

}  // namespace

QFont toQFont(const ui::Font& font) {
    const QString wanted = qs(font.name);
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

// An editable combo box that fills its list only when the brewer opens it or steps through
// it: the settings tab offers some 3000 choices, and building them all slowed the start.
class ChoiceBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void offer(const std::vector<std::string>& items) {
        if (items == offered_) return;
        offered_ = items;
        filled_ = false;
        if (view() && view()->isVisible()) fill();
    }
    void showPopup() override {
        fill();
        QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        fill();
        QComboBox::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override {
        fill();
        QComboBox::wheelEvent(e);
    }

private:
    void fill() {
        if (filled_) return;
        filled_ = true;
        const QSignalBlocker block(this);
        const QSignalBlocker blockLine(lineEdit());
        const QString text = currentText();
        clear();
        for (const std::string& item : offered_) addItem(QString::fromStdString(item));
        setEditText(text);
    }
    std::vector<std::string> offered_;
    bool filled_ = true;
};

struct FormView::Impl {
    explicit Impl(ui::Form& f) : form(f), window(std::make_unique<FormWindow>()) {}

    ~Impl() {
        // Deleting the widgets emits signals (a tab widget losing its pages changes its
        // current tab); none of them may reach the model.
        for (const QMetaObject::Connection& c : connections) QObject::disconnect(c);
        window.reset();
    }

    template <class Sender, class Signal, class Slot>
    void on(Sender* sender, Signal signal, Slot slot) {
        connections.push_back(QObject::connect(sender, signal, std::move(slot)));
    }

    void start();
    bool deferred(const ui::Control& c) const;
    void buildPending();
    void fill(ui::TabSheet& sheet);
    void buildFor(const ui::Control& c);
    void orderFocusChain();
    QWidget* nextFocusable(QWidget* after) const;
    void guardWheel(QWidget* w);
    QWidget* build(ui::Control& c);
    QWidget* containerFor(ui::Control* parent);
    QWidget* makeWidget(ui::Control& c, QWidget* parent);
    void connectInput(ui::Control& c, QWidget* w);
    void mirror(ui::Control& c);
    void mirrorKind(ui::Control& c, QWidget* w);
    void mirrorPages(ui::PageControl& pages);
    void mirrorForm();
    ui::Control* controlOf(const QWidget* w) const;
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
    WheelGuard* wheelGuard = nullptr;  // owned by the window
    std::optional<QPoint> placedAt;    // the model's position last applied
    std::optional<QSize> sizedTo;
    bool closing = false;  // inside the window's close event
};

void FormView::Impl::start() {
    wheelGuard = new WheelGuard(window.get());
    window->setAttribute(Qt::WA_QuitOnClose, true);
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, qc(ui::colors::kBtnFace));
    window->setPalette(pal);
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
        if (isGraphicControl((*it)->kind())) widgets.at(*it)->lower();
    for (ui::Control* c : batch) mirror(*c);  // the active page of a new page control fills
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
    QWidget* const w = makeWidget(c, parent);
    w->setObjectName(qs(c.name()));
    widgets.emplace(&c, w);
    controls.emplace(w, &c);
    connectInput(c, w);
    return w;
}

QWidget* FormView::Impl::makeWidget(ui::Control& c, QWidget* parent) {
    using K = ui::ControlKind;
    switch (c.kind()) {
        case K::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case K::Edit:
            return new QLineEdit(parent);
        case K::ComboBox: {
            auto* box = new ChoiceBox(parent);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setCompleter(nullptr);  // the text is what the brewer typed, nothing more
            box->setMaxVisibleItems(8);
            guardWheel(box);
            return box;
        }
        case K::CheckBox:
            return new QCheckBox(parent);
        case K::Button:
            return new QPushButton(parent);
        case K::BitBtn:
            return new QPushButton(parent);
        case K::Panel:
            return new PanelWidget(parent);
        case K::Image:
            return new ImageWidget(parent);
        case K::Gauge:
        case K::ProgressBar: {
            auto* bar = new QProgressBar(parent);
            bar->setTextVisible(c.kind() == K::Gauge);
            bar->setAlignment(Qt::AlignCenter);
            return bar;
        }
        case K::TrackBar: {
            auto* slider = new QSlider(parent);
            guardWheel(slider);
            return slider;
        }
        case K::GroupBox:
            return new QGroupBox(parent);
        case K::PageControl: {
            auto* tabs = new QTabWidget(parent);
            // Clicking a tab focuses the page control, as on the home platform.
            tabs->setFocusPolicy(Qt::StrongFocus);
            tabs->tabBar()->setFocusPolicy(Qt::StrongFocus);
            return tabs;
        }
        case K::TabSheet: {
            auto& sheet = static_cast<ui::TabSheet&>(c);
            auto* tabs = static_cast<QTabWidget*>(parent);
            auto* page = new QWidget(tabs);
            // Pages in the button face, like the form, so that controls filling their
            // background in that colour do not stand out as grey boxes.
            page->setAutoFillBackground(true);
            QPalette pal = page->palette();
            pal.setColor(QPalette::Window, qc(ui::colors::kBtnFace));
            page->setPalette(pal);
            const QSignalBlocker block(tabs);
            tabs->addTab(page, qs(sheet.caption()));
            return page;
        }
        case K::WebBrowser: {
            auto* browser = new QTextBrowser(parent);
            browser->setFocusPolicy(Qt::NoFocus);
            browser->setOpenExternalLinks(false);
            return browser;
        }
        case K::Chart:
            return new ChartWidget(parent);
        case K::StringGrid: {
            auto* grid = new QTableWidget(parent);
            grid->setFocusPolicy(Qt::NoFocus);
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            return grid;
        }
        case K::DateTimePicker: {
            if (static_cast<ui::DateTimePicker&>(c).timeKind()) {
                auto* edit = new QTimeEdit(parent);
                edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
                guardWheel(edit);
                return edit;
            }
            auto* edit = new QDateEdit(parent);
            edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            edit->setCalendarPopup(true);
            guardWheel(edit);
            return edit;
        }
    }
    return new QWidget(parent);
}

void FormView::Impl::connectInput(ui::Control& c, QWidget* w) {
    using K = ui::ControlKind;
    switch (c.kind()) {
        case K::Edit: {
            auto& edit = static_cast<ui::Edit&>(c);
            on(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, [this, &edit](const QString& t) {
                if (!edit.userType(t.toStdString())) mirror(edit);
            });
            break;
        }
        case K::ComboBox: {
            auto& combo = static_cast<ui::ComboBox&>(c);
            auto* box = static_cast<QComboBox*>(w);
            on(box->lineEdit(), &QLineEdit::textEdited, [this, &combo](const QString& t) {
                if (!combo.userType(t.toStdString())) mirror(combo);
            });
            on(box, &QComboBox::activated, [this, &combo](int index) {
                if (index < 0 || !combo.userPick(static_cast<std::size_t>(index))) mirror(combo);
            });
            break;
        }
        case K::CheckBox: {
            auto& box = static_cast<ui::CheckBox&>(c);
            on(static_cast<QCheckBox*>(w), &QCheckBox::clicked, [this, &box] {
                box.userClick();
                mirror(box);  // the widget toggled itself; the model has the last word
            });
            break;
        }
        case K::Button:
        case K::BitBtn: {
            auto& button = static_cast<ui::Button&>(c);
            on(static_cast<QPushButton*>(w), &QPushButton::clicked,
               [&button] { button.userClick(); });
            break;
        }
        case K::Image: {
            auto& image = static_cast<ui::Image&>(c);
            static_cast<ImageWidget*>(w)->onDblClick = [&image] { image.userDblClick(); };
            break;
        }
        case K::TrackBar: {
            auto& bar = static_cast<ui::TrackBar&>(c);
            on(static_cast<QSlider*>(w), &QSlider::valueChanged, [this, &bar](int value) {
                bar.userMove(value);
                mirror(bar);
            });
            break;
        }
        case K::PageControl: {
            auto& pages = static_cast<ui::PageControl&>(c);
            auto* tabs = static_cast<QTabWidget*>(w);
            on(tabs, &QTabWidget::currentChanged, [this, &pages, tabs](int index) {
                auto* const sheet =
                    index >= 0 ? dynamic_cast<ui::TabSheet*>(controlOf(tabs->widget(index)))
                               : nullptr;
                if (sheet) pages.userSelect(*sheet);
                mirrorPages(pages);
            });
            break;
        }
        case K::DateTimePicker: {
            auto& picker = static_cast<ui::DateTimePicker&>(c);
            on(static_cast<QDateTimeEdit*>(w), &QDateTimeEdit::dateTimeChanged,
               [this, &picker](const QDateTime& t) {
                   LocalDateTime v = picker.value();
                   if (picker.timeKind()) {
                       v.hour = t.time().hour();
                       v.minute = t.time().minute();
                       v.second = t.time().second();
                   } else {
                       v.year = t.date().year();
                       v.month = t.date().month();
                       v.day = t.date().day();
                   }
                   if (!picker.userSet(v)) mirror(picker);
               });
            break;
        }
        default:
            break;
    }
}

void FormView::Impl::mirror(ui::Control& c) {
    const auto it = widgets.find(&c);
    if (it == widgets.end()) return;
    QWidget* const w = it->second;
    const QSignalBlocker block(w);

    if (c.kind() != ui::ControlKind::TabSheet) {  // the page control places and shows its pages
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
    switch (c.kind()) {
        case ui::ControlKind::Edit:
        case ui::ControlKind::ComboBox:
            pal.setColor(QPalette::Base, qc(c.color()));
            break;
        case ui::ControlKind::CheckBox:
        case ui::ControlKind::GroupBox:
            // In the button face they take on what lies beneath (a group box's inner shade);
            // any other colour fills their rectangle.
            pal.setColor(QPalette::Window, qc(c.color()));
            w->setAutoFillBackground(c.color() != ui::colors::kBtnFace);
            break;
        default:
            break;
    }
    w->setPalette(pal);
    mirrorKind(c, w);
}

void FormView::Impl::mirrorKind(ui::Control& c, QWidget* w) {
    using K = ui::ControlKind;
    switch (c.kind()) {
        case K::Label:
            static_cast<QLabel*>(w)->setText(withoutAccel(static_cast<ui::Label&>(c).caption()));
            break;
        case K::Edit: {
            const auto& edit = static_cast<ui::Edit&>(c);
            auto* line = static_cast<QLineEdit*>(w);
            // Only a real change: setting the same text would move the brewer's cursor.
            if (const QString text = qs(edit.text()); line->text() != text) line->setText(text);
            line->setReadOnly(edit.readOnly());
            line->setFocusPolicy(edit.tabStop() ? Qt::StrongFocus : Qt::ClickFocus);
            break;
        }
        case K::ComboBox: {
            const auto& combo = static_cast<ui::ComboBox&>(c);
            auto* box = static_cast<ChoiceBox*>(w);
            const QSignalBlocker blockLine(box->lineEdit());
            box->offer(combo.items());
            if (const QString text = qs(combo.text()); box->currentText() != text)
                box->setEditText(text);
            break;
        }
        case K::CheckBox: {
            const auto& check = static_cast<ui::CheckBox&>(c);
            auto* box = static_cast<QCheckBox*>(w);
            box->setText(qs(check.caption()));
            box->setChecked(check.checked());
            break;
        }
        case K::Button:
            static_cast<QPushButton*>(w)->setText(qs(static_cast<ui::Button&>(c).caption()));
            break;
        case K::BitBtn: {
            const auto& bit = static_cast<ui::BitBtn&>(c);
            auto* button = static_cast<QPushButton*>(w);
            button->setText(qs(bit.caption()));
            // The file is read again only for a new glyph.
            const QString glyph = qs(bit.glyph());
            if (button->property("qvGlyph").toString() == glyph && !glyph.isEmpty()) break;
            button->setProperty("qvGlyph", glyph);
            const QIcon icon = glyphIcon(bit.glyph());
            button->setIcon(icon);
            if (!icon.isNull()) button->setIconSize(icon.availableSizes().value(0, QSize(16, 16)));
            break;
        }
        case K::Panel: {
            const auto& panel = static_cast<ui::Panel&>(c);
            static_cast<PanelWidget*>(w)->set(withoutAccel(panel.caption()), panel.alignment,
                                              panel.innerBorder, qc(panel.color()));
            break;
        }
        case K::GroupBox:
            static_cast<QGroupBox*>(w)->setTitle(qs(static_cast<ui::GroupBox&>(c).caption()));
            break;
        case K::Image: {
            const auto& image = static_cast<ui::Image&>(c);
            static_cast<ImageWidget*>(w)->set(image.picture(), image.stretch);
            break;
        }
        case K::Gauge:
        case K::ProgressBar: {
            const auto& gauge = static_cast<ui::Gauge&>(c);
            auto* bar = static_cast<QProgressBar*>(w);
            bar->setRange(gauge.minValue, std::max(gauge.minValue, gauge.maxValue));
            bar->setValue(gauge.progress());
            break;
        }
        case K::TrackBar: {
            const auto& track = static_cast<ui::TrackBar&>(c);
            auto* slider = static_cast<QSlider*>(w);
            slider->setOrientation(track.vertical ? Qt::Vertical : Qt::Horizontal);
            // The home platform's vertical track bar has its minimum at the top.
            slider->setInvertedAppearance(track.vertical);
            slider->setRange(track.min(), track.max());
            slider->setValue(track.position());
            slider->setTickInterval(std::max(1, track.frequency));
            slider->setTickPosition(QSlider::TicksBelow);
            break;
        }
        case K::PageControl:
            mirrorPages(static_cast<ui::PageControl&>(c));
            break;
        case K::TabSheet:
            mirrorPages(static_cast<ui::TabSheet&>(c).pageControl());
            break;
        case K::WebBrowser: {
            const auto& web = static_cast<ui::WebBrowser&>(c);
            auto* browser = static_cast<QTextBrowser*>(w);
            const QString url = qs(web.url());
            if (browser->property("qvUrl").toString() == url) break;
            browser->setProperty("qvUrl", url);
            if (url.isEmpty()) {
                browser->clear();
                break;
            }
            const QString path = localPathOf(web.url());
            if (io::fileExists(path.toStdString()))
                browser->setSource(QUrl::fromLocalFile(path));
            else
                browser->setPlainText(
                    QStringLiteral("Die Seite %1 wurde nicht gefunden.").arg(url));
            break;
        }
        case K::Chart:
            static_cast<ChartWidget*>(w)->setTitle(qs(static_cast<ui::Chart&>(c).title()));
            break;
        case K::StringGrid: {
            const auto& grid = static_cast<ui::StringGrid&>(c);
            auto* table = static_cast<QTableWidget*>(w);
            std::size_t columns = 0;
            for (const auto& row : grid.cells) columns = std::max(columns, row.size());
            table->setRowCount(static_cast<int>(grid.cells.size()));
            table->setColumnCount(static_cast<int>(columns));
            for (std::size_t r = 0; r < grid.cells.size(); ++r)
                for (std::size_t col = 0; col < grid.cells[r].size(); ++col) {
                    const QString text = qs(grid.cells[r][col]);
                    const int ri = static_cast<int>(r), ci = static_cast<int>(col);
                    if (QTableWidgetItem* item = table->item(ri, ci))
                        item->setText(text);
                    else
                        table->setItem(ri, ci, new QTableWidgetItem(text));  // owned by the table
                }
            break;
        }
        case K::DateTimePicker: {
            const auto& picker = static_cast<ui::DateTimePicker&>(c);
            auto* edit = static_cast<QDateTimeEdit*>(w);
            const LocalDateTime& v = picker.value();
            if (picker.timeKind())
                edit->setTime(QTime(v.hour, v.minute, v.second));
            else
                edit->setDate(QDate(v.year, v.month, v.day));
            break;
        }
    }
}

void FormView::Impl::mirrorPages(ui::PageControl& pages) {
    const auto it = widgets.find(&pages);
    if (it == widgets.end()) return;
    auto* tabs = static_cast<QTabWidget*>(it->second);
    // Hiding the current tab makes Qt pick another; that must not look like a user's pick.
    const QSignalBlocker block(tabs);
    for (ui::TabSheet* sheet : pages.pages()) {
        const auto page = widgets.find(sheet);
        if (page == widgets.end()) continue;
        const int index = tabs->indexOf(page->second);
        if (index < 0) continue;
        tabs->setTabText(index, qs(sheet->caption()));
        tabs->setTabVisible(index, sheet->tabVisible());
        tabs->setTabEnabled(index, sheet->enabled());
    }
    // A page's widgets are made when it is first shown, before it appears.
    if (ui::TabSheet* const active = pages.activePage()) {
        if (const auto page = widgets.find(active); page != widgets.end()) {
            QWidget* const shown = page->second;
            fill(*active);
            tabs->setCurrentWidget(shown);
        }
    }
    if (auto* const shown = dynamic_cast<ui::TabSheet*>(controlOf(tabs->currentWidget())))
        fill(*shown);
}

void FormView::Impl::mirrorForm() {
    window->setWindowTitle(qs(form.caption()));

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    if (form.resizable) flags |= Qt::WindowMaximizeButtonHint;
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
