#pragma once
// Real modal boxes and file dialogs. The boxes run Qt's modal event loop, so window timers
// keep firing while one is up.
#include <optional>
#include <string>

#include "platform/ui/dialogs.h"

namespace qv::qt {

class QtPrinter;

class QtDialogs : public ui::Dialogs {
public:
    // Buttons in the order given; Escape chooses cancelButton (nothing when there is none);
    // the title-bar close button gives kClosed.
    int message(const ui::MessageRequest& request) override;
    std::optional<std::string> openFile(const ui::FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const ui::FileDialogRequest& request) override;
    // Qt's print dialog on the printer set here; without one there is nothing to print on and
    // the answer is false, as when the brewer cancels.
    bool print(const ui::PrintDialogRequest& request) override;
    void setPrinter(QtPrinter* printer) { printer_ = printer; }

private:
    QtPrinter* printer_ = nullptr;
};

// "Rezepte (*.rzt)|*.rzt|Alle (*.*)|*.*" -> "Rezepte (*.rzt);;Alle (*.*)": each name with its
// own patterns in parentheses, as Qt reads them; ";"-separated patterns become a list.
std::string toQtFilter(const std::string& filter);

}  // namespace qv::qt
