// One contract for both dialog services: the scripted one the form tests drive and the Qt one
// the programs run. Each case shows a box or a file dialog and lets the brewer act on it (a
// click, a typed name, Enter, Escape, the close box); both must show the same and give the
// same answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "message_box_support.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/virtual_scheduler.h"
#include "platform/ui/application.h"
#include "test_support.h"

namespace qv {
namespace {

using ui::Dialogs;
using ui::MessageKind;
using ui::MessageRequest;

struct Act {
    enum Kind { Click, Enter, Escape, CloseBox } kind = Click;
    int button = 0;  // for Click; for Escape, the click that follows when the box stays up
};

// In a file dialog: type a name into the name box and press Enter, Enter on the name it
// proposes, or Escape.
struct FileAct {
    enum Kind { Type, Enter, Escape } kind = Enter;
    std::string name;  // for Type
};
enum class FileKind { Open, Save };

// What the file dialog showed: folder, name box, filters, and where it stood.
struct SeenFile {
    ui::FileDialogView view;
    std::optional<ui::Point> topLeft;
};

// What the box showed the brewer.
struct Seen {
    MessageKind kind = MessageKind::Plain;
    std::string title;
    std::string text;
    std::vector<std::string> captions;  // left to right
    std::string defaultCaption;
};

class ScriptedDriver {
public:
    static constexpr const char* name = "Scripted";
    int show(const MessageRequest& request, Act act) {
        // Fresh for every box: an answer the box left over goes with it.
        dialogs_ = std::make_unique<testing::ScriptedDialogs>();
        switch (act.kind) {
            case Act::Click:
                dialogs_->answer(act.button);
                break;
            case Act::Enter:
                break;  // an unscripted box takes its default button
            case Act::Escape:
                dialogs_->answerEscape();
                dialogs_->answer(act.button);  // taken only when Escape left the box up
                break;
            case Act::CloseBox:
                dialogs_->answer(Dialogs::kClosed);
                break;
        }
        const int answer = dialogs_->message(request);
        const MessageRequest& shown = dialogs_->shown().back();
        seen = {shown.kind, shown.title, shown.text, shown.buttons, {}};
        if (shown.defaultButton >= 0 && shown.defaultButton < std::ssize(shown.buttons))
            seen.defaultCaption = shown.buttons[static_cast<std::size_t>(shown.defaultButton)];
        return answer;
    }
    std::optional<std::string> showFile(FileKind kind, const ui::FileDialogRequest& request,
                                        const FileAct& act) {
        dialogs_ = std::make_unique<testing::ScriptedDialogs>();
        if (act.kind == FileAct::Type) dialogs_->answerTyped(act.name);
        if (act.kind == FileAct::Enter) dialogs_->answerTyped("");
        const auto answer =
            kind == FileKind::Open ? dialogs_->openFile(request) : dialogs_->saveFile(request);
        seenFile = {dialogs_->fileViews.back(), dialogs_->fileDialogs.back().topLeft};
        return answer;
    }
    // The program ends while the box is up; the answer its program sees.
    int showUntilTheEnd(const MessageRequest& request) {
        dialogs_ = std::make_unique<testing::ScriptedDialogs>();
        testing::VirtualScheduler clock;
        qt::QtPictureLoader pictures;
        ui::Application app(clock, *dialogs_, pictures);
        dialogs_->answer(0, [&] { app.terminate(); });
        return app.dialogs().message(request);
    }
    static constexpr bool leftByTheEnd = true;  // its act done, a scripted box is left
    // `brewerPrints` empty: the program has no printer to print on.
    bool print(std::optional<bool> brewerPrints) {
        dialogs_ = std::make_unique<testing::ScriptedDialogs>();
        if (brewerPrints) dialogs_->answerPrint(*brewerPrints);
        return dialogs_->print({});
    }
    Seen seen;
    SeenFile seenFile;

private:
    std::unique_ptr<testing::ScriptedDialogs> dialogs_;
};

MessageKind kindOf(QMessageBox::Icon icon) {
    switch (icon) {
        case QMessageBox::Warning:
            return MessageKind::Warning;
        case QMessageBox::Information:
            return MessageKind::Information;
        case QMessageBox::Critical:
            return MessageKind::Error;
        case QMessageBox::Question:
            return MessageKind::Confirmation;
        case QMessageBox::NoIcon:
            break;
    }
    return MessageKind::Plain;
}

class QtDriver {
public:
    static constexpr const char* name = "Qt";
    // The act comes from inside the box's modal loop, as a key or click of the brewer's; a box
    // the act left up is closed, so a failing case cannot hang.
    int show(const MessageRequest& request, Act act) {
        qt::testing::whenModal<QMessageBox>([this, act](QMessageBox& box) {
            seen = {kindOf(box.icon()),
                    box.windowTitle().toStdString(),
                    box.text().toStdString(),
                    {},
                    {}};
            const QList<QAbstractButton*> buttons = qt::testing::buttonsLeftToRight(box);
            for (QAbstractButton* b : buttons) seen.captions.push_back(b->text().toStdString());
            if (box.defaultButton())
                seen.defaultCaption = box.defaultButton()->text().toStdString();
            switch (act.kind) {
                case Act::Click:
                    buttons.at(act.button)->click();
                    break;
                case Act::Enter:
                    QTest::keyClick(&box, Qt::Key_Return);
                    break;
                case Act::Escape:
                    QTest::keyClick(&box, Qt::Key_Escape);
                    QApplication::processEvents();
                    if (box.isVisible()) buttons.at(act.button)->click();
                    break;
                case Act::CloseBox:
                    box.close();
                    break;
            }
            if (box.isVisible()) box.close();
        });
        return dialogs_.message(request);
    }
    // The name box is typed into and Enter pressed there, as the brewer does; a dialog the act
    // left up is cancelled, so a failing case cannot hang.
    std::optional<std::string> showFile(FileKind kind, const ui::FileDialogRequest& request,
                                        const FileAct& act) {
        qt::testing::whenModal<QFileDialog>([this, act](QFileDialog& dialog) {
            auto* const nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            seenFile = {
                {dialog.directory().absolutePath().toStdString(),
                 nameBox ? nameBox->text().toStdString() : "?", filtersOf(dialog.nameFilters())},
                ui::Point{dialog.x(), dialog.y()}};
            if (!nameBox) ADD_FAILURE() << "no name box";
            switch (act.kind) {
                case FileAct::Type:
                    if (!nameBox) break;
                    nameBox->setFocus();
                    nameBox->selectAll();
                    QTest::keyClicks(nameBox, QString::fromStdString(act.name));
                    QTest::keyClick(nameBox, Qt::Key_Return);
                    break;
                case FileAct::Enter:
                    if (nameBox) QTest::keyClick(nameBox, Qt::Key_Return);
                    break;
                case FileAct::Escape:
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                    break;
            }
            if (dialog.isVisible()) dialog.reject();
        });
        return kind == FileKind::Open ? dialogs_.openFile(request) : dialogs_.saveFile(request);
    }
    int showUntilTheEnd(const MessageRequest& request) {
        qt::QtScheduler scheduler;
        qt::QtPictureLoader pictures;
        ui::Application app(scheduler, dialogs_, pictures);
        app.onTerminate = [] { QCoreApplication::exit(0); };  // as the programs' main has it
        // Still up later only when the end did not leave its loop: closed, so that the case
        // fails instead of hanging.
        bool forced = false;
        QTimer stillUp;
        stillUp.setSingleShot(true);
        QObject::connect(&stillUp, &QTimer::timeout, [&forced] {
            forced = true;
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        qt::testing::whenModal<QMessageBox>([&](QMessageBox&) {
            app.terminate();
            stillUp.start(3000);
        });
        const int answer = app.dialogs().message(request);
        leftByTheEnd = !forced;
        // exit() holds every later loop back until the application's own loop has run.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        return answer;
    }
    bool leftByTheEnd = false;
    bool print(std::optional<bool> brewerPrints) {
        if (!brewerPrints) {
            dialogs_.setPrinter(nullptr);
            return dialogs_.print({});
        }
        qt::QtPrinter printer(dir_.filePath("contract.pdf").toStdString());
        dialogs_.setPrinter(&printer);
        const bool prints = *brewerPrints;
        qt::testing::whenModal<QPrintDialog>([prints](QPrintDialog& d) {
            if (prints)
                d.accept();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        const bool answer = dialogs_.print({});
        dialogs_.setPrinter(nullptr);
        return answer;
    }
    Seen seen;
    SeenFile seenFile;

private:
    // "Rezept-Datei (*.rzt)" as the dialog lists it, back into name and patterns.
    static std::vector<ui::FileFilter> filtersOf(const QStringList& entries) {
        std::vector<ui::FileFilter> filters;
        for (const QString& entry : entries) {
            ui::FileFilter f;
            QString patterns = entry;
            if (const qsizetype open = entry.lastIndexOf(u'('); open > 0 && entry.endsWith(u')')) {
                f.name = entry.left(open).trimmed().toStdString();
                patterns = entry.mid(open + 1, entry.size() - open - 2);
            }
            for (const QString& p : patterns.split(u' ', Qt::SkipEmptyParts))
                f.patterns.push_back(p.toStdString());
            filters.push_back(std::move(f));
        }
        return filters;
    }

    QTemporaryDir dir_;
    qt::QtDialogs dialogs_;
};

template <class Driver>
class DialogsContract : public ::testing::Test {
protected:
    Driver driver;
};

using Drivers = ::testing::Types<ScriptedDriver, QtDriver>;
TYPED_TEST_SUITE(DialogsContract, Drivers, qt::testing::DriverNames);

TYPED_TEST(DialogsContract, ShowsKindTitleTextAndButtonsInTheirOrder) {
    for (const MessageKind kind :
         {MessageKind::Plain, MessageKind::Warning, MessageKind::Information, MessageKind::Error,
          MessageKind::Confirmation}) {
        MessageRequest r = qt::testing::saveRecipeRequest();
        r.kind = kind;
        r.buttons = {"Eins", "Zwei", "Drei", "Vier"};
        r.defaultButton = 2;
        this->driver.show(r, {Act::Click, 0});
        const Seen& seen = this->driver.seen;
        EXPECT_EQ(seen.kind, kind);
        EXPECT_EQ(seen.title, "Quelvarn");
        EXPECT_EQ(seen.text, "Rezept speichern?");
        EXPECT_EQ(seen.captions, (std::vector<std::string>{"Eins", "Zwei", "Drei", "Vier"}));
        EXPECT_EQ(seen.defaultCaption, "Drei");
    }
}

TYPED_TEST(DialogsContract, TheBrewersActGivesItsAnswer) {
    struct Case {
        const char* name;
        int cancelButton;
        Act act;
        int expected;
    };
    const Case cases[] = {
        {"click first", 2, {Act::Click, 0}, 0},
        {"click second", 2, {Act::Click, 1}, 1},
        {"click last", 2, {Act::Click, 2}, 2},
        {"enter takes the default", 2, {Act::Enter}, 1},
        {"escape takes the cancel button", 2, {Act::Escape, 1}, 2},
        {"escape takes another cancel button", 0, {Act::Escape, 1}, 0},
        {"escape does nothing without a cancel button", -1, {Act::Escape, 1}, 1},
        {"close box with a cancel button", 2, {Act::CloseBox}, Dialogs::kClosed},
        {"close box without one", -1, {Act::CloseBox}, Dialogs::kClosed},
    };
    for (const Case& c : cases) {
        MessageRequest r = qt::testing::saveRecipeRequest();
        r.cancelButton = c.cancelButton;
        EXPECT_EQ(this->driver.show(r, c.act), c.expected) << c.name;
    }
}

// A box waits for nobody once the program ends (a signal, say): its loop is left and it answers
// as closed, whatever the brewer might have chosen.
TYPED_TEST(DialogsContract, TheProgramsEndLeavesTheBoxThatIsUp) {
    MessageRequest r = qt::testing::saveRecipeRequest();
    r.cancelButton = 1;
    EXPECT_EQ(this->driver.showUntilTheEnd(r), Dialogs::kClosed);
    EXPECT_TRUE(this->driver.leftByTheEnd);
}

// Without a printer there is nothing to print on: the answer is "nothing printed", never an
// error that would end the brewer's event.
TYPED_TEST(DialogsContract, PrintAnswersAndWithoutAPrinterPrintsNothing) {
    bool answer = true;
    EXPECT_NO_THROW(answer = this->driver.print(std::nullopt));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(this->driver.print(true));
    EXPECT_FALSE(this->driver.print(false));
}

// An install folder's recipe and log folders, as the controller names them: with "\\" after
// the program folder. Each dialog must list the real folder, propose only what it is given,
// offer the filters as passed and answer with the file the brewer chose.
TYPED_TEST(DialogsContract, FileDialogsShowTheirFolderNameAndFiltersAndAnswerTheChoice) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const std::string root = QDir(temp.path()).canonicalPath().toStdString();
    const std::string install = root + "/Quelvarn";
    for (const char* file : {"/Rezepte/Pils.rzt", "/log/Test-Log.log"}) {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(install + file).section(u'/', 0, -2)));
        QFile f(QString::fromStdString(install + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const std::string installDir = install + "\\";  // as the controller holds it
    const std::vector<ui::FileFilter> recipes = {{"Rezept-Datei", {"*.rzt"}},
                                                 {"Alle Dateien", {"*.*"}}};
    const std::vector<ui::FileFilter> logs = {{"Log-Datei", {"*.log"}}, {"Alle Dateien", {"*.*"}}};
    const char* const recipeFilter = "Rezept-Datei|*.rzt|Alle Dateien|*.*";
    struct Case {
        const char* name;
        FileKind kind;
        std::string initialDir;
        std::string fileName;
        const char* filter;
        FileAct act;
        std::string folder;  // shown
        std::string shownName;
        std::vector<ui::FileFilter> filters;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {"first save: the recipe folder, no name",
         FileKind::Save,
         installDir + "Rezepte",
         "",
         recipeFilter,
         {FileAct::Type, "Dunkel"},
         install + "/Rezepte",
         "",
         recipes,
         install + "/Rezepte/Dunkel.rzt"},
        {"a typed extension stays",
         FileKind::Save,
         installDir + "Rezepte",
         "",
         recipeFilter,
         {FileAct::Type, "Dunkel.txt"},
         install + "/Rezepte",
         "",
         recipes,
         install + "/Rezepte/Dunkel.txt"},
        {"a save proposes the last name alone",
         FileKind::Save,
         installDir + "Rezepte",
         install + "/Rezepte/Pils.rzt",
         recipeFilter,
         {FileAct::Enter, {}},
         install + "/Rezepte",
         "Pils.rzt",
         recipes,
         install + "/Rezepte/Pils.rzt"},
        {"the last name in the programs' form",
         FileKind::Save,
         installDir + "Rezepte",
         installDir + "Rezepte\\Pils.rzt",
         recipeFilter,
         {FileAct::Enter, {}},
         install + "/Rezepte",
         "Pils.rzt",
         recipes,
         install + "/Rezepte/Pils.rzt"},
        {"a folder in another letter case",
         FileKind::Save,
         root + "/quelvarn\\rezepte",
         "",
         recipeFilter,
         {FileAct::Type, "Hell"},
         install + "/Rezepte",
         "",
         recipes,
         install + "/Rezepte/Hell.rzt"},
        {"save cancelled",
         FileKind::Save,
         installDir + "Rezepte",
         "",
         recipeFilter,
         {FileAct::Escape, {}},
         install + "/Rezepte",
         "",
         recipes,
         std::nullopt},
        {"open a recipe",
         FileKind::Open,
         installDir + "Rezepte",
         "",
         recipeFilter,
         {FileAct::Type, "Pils.rzt"},
         install + "/Rezepte",
         "",
         recipes,
         install + "/Rezepte/Pils.rzt"},
        {"open a log",
         FileKind::Open,
         installDir + "log",
         "",
         "Log-Datei|*.log|Alle Dateien|*.*",
         {FileAct::Type, "Test-Log.log"},
         install + "/log",
         "",
         logs,
         install + "/log/Test-Log.log"},
        {"open cancelled",
         FileKind::Open,
         installDir + "log",
         "",
         "Log-Datei|*.log|Alle Dateien|*.*",
         {FileAct::Escape, {}},
         install + "/log",
         "",
         logs,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::FileDialogRequest request;
        request.initialDir = c.initialDir;
        request.fileName = c.fileName;
        request.filter = c.filter;
        request.defaultExt = "rzt";  // the log's open dialog keeps the recipes' extension
        request.topLeft = ui::Point{220, 120};
        EXPECT_EQ(this->driver.showFile(c.kind, request, c.act), c.answer);
        const SeenFile& seen = this->driver.seenFile;
        EXPECT_EQ(seen.view.folder, c.folder);
        EXPECT_EQ(seen.view.name, c.shownName);
        EXPECT_EQ(seen.view.filters, c.filters);
        EXPECT_EQ(seen.topLeft, (ui::Point{220, 120}));
    }
}

}  // namespace
}  // namespace qv
