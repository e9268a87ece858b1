// Renders the controller's main window, each tab, to PNG for review: the real window
// definition and start-up in a copy of the install folder, on the offscreen platform.
#include <QApplication>
#include <filesystem>
#include <iostream>

#include "controller/quelvarn.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/render.h"
#include "platform/testing/recording_hardware.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quelvarn_screens <install folder> <output folder>\n";
        return 2;
    }
    QApplication qtApp(argc, argv);
    const fs::path work = fs::temp_directory_path() / ("qv_screens_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::copy(argv[1], work, fs::copy_options::recursive);
    const fs::path out = argv[2];
    fs::create_directories(out);

    qv::qt::QtScheduler scheduler;
    qv::qt::QtDialogs dialogs;
    qv::qt::QtPictureLoader pictures;
    qv::ui::Application app(scheduler, dialogs, pictures);
    app.setTitle("Quelvarn");
    qv::testing::RecordingParallelPort lpt;
    qv::testing::RecordingFtdi ftdi;
    qv::testing::RecordingShell shell;
    qv::controller::TForm1 form(
        app, (work / "Quelvarn").string(),
        {lpt, ftdi, shell, [] { return std::unique_ptr<qv::io::BlockSerial>(); }});
    qv::qt::FormView view(form);
    view.show();
    int failures = 0;
    const char* const names[] = {"brauprozess", "log", "einstellungen", "hilfe"};
    for (int page = 0; page < 4; ++page) {
        view.showPage(page);
        form.PageControl1Change();  // what a switch of tab by the brewer runs
        if (!qv::qt::renderToPng(
                view, (out / (std::string("quelvarn-") + names[page] + ".png")).string()))
            ++failures;
    }
    // The other faces of the process tab: the manual view and the text mode.
    view.showPage(0);
    form.BitBtn10Click();
    failures += !qv::qt::renderToPng(view, (out / "quelvarn-manuell.png").string());
    form.Button20Click();  // the simulation's slider beside the thermometer
    failures += !qv::qt::renderToPng(view, (out / "quelvarn-simulation.png").string());
    form.Button20Click();
    form.BitBtn11Click();
    form.Button29Click();
    failures += !qv::qt::renderToPng(view, (out / "quelvarn-texte.png").string());
    // A running brew: rest 1 heating up, rest 2 waiting, the others hidden.
    form.Button30Click();
    form.CheckBox1.setChecked(true);
    form.Edit1.setText("62");
    form.Edit2.setText("40");
    form.CheckBox21.setChecked(true);
    form.CheckBox2.setChecked(true);
    form.Edit3.setText("72");
    form.Edit4.setText("20");
    form.CheckBox32.setChecked(false);  // no log file for a picture
    form.BitBtn1Click();
    failures += !qv::qt::renderToPng(view, (out / "quelvarn-brauprozess-aktiv.png").string());
    // The timer-start dialog, opened as the timer button opens it.
    qv::qt::FormView timerView(*form.Form2);
    form.BitBtn11Click();
    form.BitBtn16Click();
    failures += !qv::qt::renderToPng(timerView, (out / "timer-steuerung.png").string());
    fs::remove_all(work);
    return failures == 0 ? 0 : 1;
}
