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
        : scheduler_(scheduler), dialogs_(dialogs, terminated_), pictures_(pictures) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    Scheduler& scheduler() { return scheduler_; }
    // The boxes of a program on its way out wait for nobody: once it is terminated no box is
    // shown any more, and one that was up then answers as closed through its close box (file
    // and print dialogs: nothing chosen), whatever ended its modal loop.
    Dialogs& dialogs() { return dialogs_; }
    io::PictureLoader& pictures() { return pictures_; }
    // The printer that print jobs go to; none until the program's main sets one.
    io::Printer* printer() { return printer_; }
    void setPrinter(io::Printer* printer) { printer_ = printer; }

    // Runs one event; an error that escapes it ends that event with the standard error box.
    void dispatch(const std::function<void()>& event) noexcept;
    // The standard error box: application title, error icon, the error's message, "OK".
    void showException(const std::exception& error) noexcept;

    // Ends the program: the main loop and every modal loop are left. Again when called again,
    // so a later request still ends a loop that was entered since.
    void terminate();
    bool terminated() const { return terminated_; }
    // The Qt main loop listens here to quit.
    std::function<void()> onTerminate;

private:
    class UntilTheEnd final : public Dialogs {
    public:
        UntilTheEnd(Dialogs& dialogs, const bool& ended) : dialogs_(dialogs), ended_(ended) {}
        int message(const MessageRequest& request) override;
        std::optional<std::string> openFile(const FileDialogRequest& request) override;
        std::optional<std::string> saveFile(const FileDialogRequest& request) override;
        bool print(const PrintDialogRequest& request) override;

    private:
        Dialogs& dialogs_;
        const bool& ended_;
    };

    bool terminated_ = false;  // before dialogs_, which refers to it
    Scheduler& scheduler_;
    UntilTheEnd dialogs_;
    io::PictureLoader& pictures_;
    io::Printer* printer_ = nullptr;
    std::string title_;
};

}  // namespace qv::ui
