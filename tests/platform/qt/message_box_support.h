#pragma once
// Message boxes in the Qt tests: the request most cases start from and the box's buttons as
// the brewer sees them.
#include <QAbstractButton>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <algorithm>

#include "platform/ui/dialogs.h"

namespace qv::qt::testing {

// "Rezept speichern?" with "&Ja", "&Nein" (the default) and "Abbrechen" (what Escape presses).
inline ui::MessageRequest saveRecipeRequest() {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.title = "Quelvarn";
    r.text = "Rezept speichern?";
    r.buttons = {"&Ja", "&Nein", "Abbrechen"};
    r.defaultButton = 1;
    r.cancelButton = 2;
    return r;
}

// Left to right as laid out, which need not be the order Qt keeps them in.
inline QList<QAbstractButton*> buttonsLeftToRight(const QMessageBox& box) {
    QList<QAbstractButton*> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    return buttons;
}

inline QAbstractButton* buttonByText(const QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace qv::qt::testing
