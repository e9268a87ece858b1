#pragma once
// Module Timer: the timer-start dialog TForm2. It is created hidden after the main window;
// its content comes with the timed start.
#include "platform/ui/form.h"

namespace qv::controller {

class TForm2 : public ui::Form {
public:
    explicit TForm2(ui::Application& app);
};

}  // namespace qv::controller
