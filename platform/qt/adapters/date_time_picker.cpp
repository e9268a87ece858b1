// A date picker or a time picker, each changing only its own part of the value.
#include <QDateEdit>
#include <QTimeEdit>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

// Both kinds share the base QDateTimeEdit, so one adapter serves them, and timeKind() decides
// which half of the value is shown and written.
class DateTimePickerAdapter final : public AdapterFor<ui::DateTimePicker, QDateTimeEdit> {
protected:
    QDateTimeEdit* makeWidget(ui::DateTimePicker& picker, QWidget* parent,
                              ViewHost& view) const override {
        // The widget is chosen once, here. The other methods ask timeKind() again and rely on
        // getting the same answer.
        if (picker.timeKind()) {
            auto* edit = new QTimeEdit(parent);
            edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
            view.guardWheel(edit);
            return edit;
        }
        auto* edit = new QDateEdit(parent);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        view.guardWheel(edit);
        return edit;
    }
    void connectInput(ui::DateTimePicker& picker, QDateTimeEdit& edit,
                      ViewHost& view) const override {
        view.on(&edit, &QDateTimeEdit::dateTimeChanged, [&view, &picker](const QDateTime& t) {
            // Starts from the control's value because the widget's other half is never mirrored:
            // with 5 March 14:30:00 in the control, picking 6 March must keep 14:30:00.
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
            // A refused value is still displayed by the widget, so mirroring puts the control's
            // own value back; signals are blocked then, so this handler does not run again.
            if (!picker.userSet(v)) view.mirror(picker);
        });
    }
    void mirrorControl(ui::DateTimePicker& picker, QDateTimeEdit& edit, ViewHost&) const override {
        const LocalDateTime& v = picker.value();
        if (picker.timeKind())
            edit.setTime(QTime(v.hour, v.minute, v.second));
        else
            edit.setDate(QDate(v.year, v.month, v.day));
    }
};

}  // namespace

const Adapter& dateTimePickerAdapter() {
    static const DateTimePickerAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
