#pragma once
// One adapter per control kind stands between a control and its widget: it makes the widget,
// connects the widget's input to the control's user methods, and mirrors the control into
// the widget. The view calls `mirror` with the widget's signals blocked and after it has set
// what every kind shares (place, visibility, enabled, hint, font, ink), so a program's write
// raises no event. Adapters are found by kind in adapters/table.cpp.
#include <QColor>
#include <QObject>
#include <QString>
#include <string>
#include <utility>

#include "platform/ui/controls.h"

class QWidget;

namespace qv::qt {

// What an adapter may ask of the view that holds its widget.
class ViewHost {
public:
    // Connects a widget's signal; the view cuts every such connection before its widgets go,
    // so that no signal of a dying widget reaches the model.
    template <class Sender, class Signal, class Slot>
    void on(Sender* sender, Signal signal, Slot slot) {
        keep(QObject::connect(sender, signal, std::move(slot)));
    }
    // Shows the control's state again, e.g. after the widget changed itself and the control
    // refused or changed the input.
    virtual void mirror(ui::Control& control) = 0;
    // The control a widget belongs to, looking through its parents.
    virtual ui::Control* controlOf(const QWidget* widget) const = 0;
    // The control's widget if it has been built, else nullptr; builds nothing.
    virtual QWidget* builtWidget(const ui::Control& control) const = 0;
    // Makes the widgets of a tab page's controls if not done yet.
    virtual void fill(ui::TabSheet& sheet) = 0;
    // The mouse wheel turns the widget only while it holds the focus.
    virtual void guardWheel(QWidget* widget) = 0;

protected:
    ~ViewHost() = default;

private:
    virtual void keep(QMetaObject::Connection connection) = 0;
};

class Adapter {
public:
    virtual ~Adapter() = default;
    // Painted on its parent on the home platform, so always below the windowed controls.
    virtual bool painted() const { return false; }
    // Placed and shown by its owner (a tab page by its page control), not by the view.
    virtual bool placedByOwner() const { return false; }
    // Mirrored once per turn of the event loop, however often it changed in it: for a control
    // that can change far more often than a screen can show (a message list takes each byte
    // received). The first mirror, when the widget is made, comes at once.
    virtual bool oncePerTurn() const { return false; }
    virtual QWidget* make(ui::Control& control, QWidget* parent, ViewHost& view) const = 0;
    virtual void connect(ui::Control& control, QWidget* widget, ViewHost& view) const = 0;
    virtual void mirror(ui::Control& control, QWidget* widget, ViewHost& view) const = 0;
};

// An adapter for one control class C shown by one widget class W.
template <class C, class W>
class AdapterFor : public Adapter {
public:
    QWidget* make(ui::Control& c, QWidget* parent, ViewHost& view) const final {
        return makeWidget(static_cast<C&>(c), parent, view);
    }
    void connect(ui::Control& c, QWidget* w, ViewHost& view) const final {
        connectInput(static_cast<C&>(c), *static_cast<W*>(w), view);
    }
    void mirror(ui::Control& c, QWidget* w, ViewHost& view) const final {
        mirrorControl(static_cast<C&>(c), *static_cast<W*>(w), view);
    }

protected:
    virtual W* makeWidget(C& control, QWidget* parent, ViewHost& view) const = 0;
    // Most kinds that show only take no input.
    virtual void connectInput(C&, W&, ViewHost&) const {}
    virtual void mirrorControl(C& control, W& widget, ViewHost& view) const = 0;
};

// The adapter for a kind; every kind has one.
const Adapter& adapterFor(ui::ControlKind kind);

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
inline QColor qc(ui::Color c) {
    return QColor(static_cast<QRgb>(c));
}
// The home platform marks a caption's access key with "&" ("&&" is a plain "&"). Buttons,
// check boxes, tabs and group boxes read that themselves; painted captions drop the marks.
QString withoutAccel(const std::string& caption);

}  // namespace qv::qt
