#include "controller/timer_form.h"

namespace qv::controller {

TForm2::TForm2(ui::Application& app) : Form(app, "Form2", "Timer-Steuerung") {
    setClientSize(360, 220);
    setVisible(false);
}

}  // namespace qv::controller
