#pragma once
// One per program: its title, its services, and the event dispatch that turns an error
// that no handler caught into the standard error box and lets the program go on.
#include <exception>
#include <functional>
#include <string>

#include "platform/io/picture.h"
#include "platform/io/printer.h"
#include "platform/time/scheduler.h"
#include "platform/ui/dialogs.h"

namespace qv::ui {

class Application {
public:
    Application(Scheduler& scheduler, Dialogs& dialogs, io::PictureLoader& pictures)
        : scheduler_(scheduler), dialogs_(dialogs), pictures_(pictures) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    Scheduler& scheduler() { return scheduler_; }
    Dialogs& dialogs() { return dialogs_; }
    io::PictureLoader& pictures() { return pictures_; }
    // The printer that print jobs go to; none until the program's main sets one.
    io::Printer* printer() { return printer_; }
    void setPrinter(io::Printer* printer) { printer_ = printer; }

    // Runs one event; an error that escapes it ends that event with the standard error box.
    void dispatch(const std::function<void()>& event) noexcept;
    // The standard error box: application title, error icon, the error's message, "OK".
    void showException(const std::exception& error) noexcept;

    void terminate();
    bool terminated() const { return terminated_; }
    // The Qt main loop listens here to quit.
    std::function<void()> onTerminate;

private:
    Scheduler& scheduler_;
    Dialogs& dialogs_;
    io::PictureLoader& pictures_;
    io::Printer* printer_ = nullptr;
    std::string title_;
    bool terminated_ = false;
};

}  // namespace qv::ui
