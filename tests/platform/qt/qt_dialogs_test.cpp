#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "message_box_support.h"
#include "platform/errors.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_scheduler.h"
#include "test_support.h"

namespace qv::qt {
namespace {

using testing::buttonByText;
using testing::saveRecipeRequest;
using ui::Dialogs;
using ui::MessageKind;
using ui::MessageRequest;

// What the box showed, seen from inside its modal loop.
struct Seen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString defaultButton;
    QPoint pos;
    // Written by the Escape test's own answer, not by show. It starts false, so a box that never
    // came up fails that test.
    bool stillUpAfterEscape = false;
};

class QtDialogsTest : public ::testing::Test {
protected:
    // Shows the box and lets `act` answer it once it is up; a box that `act` left up is
    // closed, so a failing test cannot hang.
    int show(const MessageRequest& request, std::function<void(QMessageBox&)> act) {
        // Armed before message blocks, since nothing after that call runs until the box is
        // answered. The box is read before act, which may close it.
        testing::whenModal<QMessageBox>([this, act = std::move(act)](QMessageBox& box) {
            seen.icon = box.icon();
            seen.title = box.windowTitle();
            seen.text = box.text();
            // Without a default button the text from an earlier show stays, as seen is not reset
            // between calls.
            if (box.defaultButton()) seen.defaultButton = box.defaultButton()->text();
            seen.pos = box.pos();
            act(box);
            if (box.isVisible()) box.close();
        });
        return dialogs.message(request);
    }

    // A file for a dialog to find; false when it could not be written.
    static bool writeFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    }
    // As the dialog's own button does; a dialog that stays up is cancelled, so a failing
    // test cannot hang.
    static void accept(QFileDialog& dialog) {
        QMetaObject::invokeMethod(&dialog, "accept");
        if (dialog.isVisible()) dialog.reject();
    }

    QtDialogs dialogs;
    Seen seen;
};

TEST_F(QtDialogsTest, ClickedButtonGivesItsIndex) {
    for (const int index : {0, 1, 2}) {
        const MessageRequest r = saveRecipeRequest();
        const int answer = show(r, [&](QMessageBox& box) {
            const QString caption =
                QString::fromStdString(r.buttons[static_cast<std::size_t>(index)]);
            ASSERT_NE(buttonByText(box, caption), nullptr);
            buttonByText(box, caption)->click();
        });
        EXPECT_EQ(answer, index);
    }
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.title, "Quelvarn");
    EXPECT_EQ(seen.text, "Rezept speichern?");
    EXPECT_EQ(seen.defaultButton, "&Nein");
}

TEST_F(QtDialogsTest, EscapeChoosesTheCancelButtonAndTheCloseBoxGivesClosed) {
    struct Case {
        const char* name;
        int cancelButton;
        std::function<void(QMessageBox&)> act;
        int expected;
    };
    const auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    const auto close = [](QMessageBox& box) { box.close(); };
    const Case cases[] = {
        {"escape", 2, escape, 2},
        {"close with cancel", 2, close, Dialogs::kClosed},
        {"close without cancel", -1, close, Dialogs::kClosed},
    };
    for (const Case& c : cases) {
        MessageRequest r = saveRecipeRequest();
        r.cancelButton = c.cancelButton;
        EXPECT_EQ(show(r, c.act), c.expected) << c.name;
    }
}

TEST_F(QtDialogsTest, EscapeDoesNothingWithoutCancelButton) {
    MessageRequest r;
    r.kind = MessageKind::Warning;
    r.text = "Sensor gestört";
    // Qt by itself makes the only button of a box its escape button, so a lone "OK" is the case
    // where Escape could wrongly answer 0.
    r.buttons = {"OK"};
    const int answer = show(r, [&](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        // Handles whatever the key press has queued, so that a delayed close would show in the
        // visibility read next.
        QApplication::processEvents();
        seen.stillUpAfterEscape = box.isVisible();
        box.buttons().front()->click();
    });
    EXPECT_TRUE(seen.stillUpAfterEscape);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

TEST_F(QtDialogsTest, KindsHaveTheirIconsAndButtonsKeepTheirOrder) {
    const std::pair<MessageKind, QMessageBox::Icon> kinds[] = {
        {MessageKind::Plain, QMessageBox::NoIcon},
        {MessageKind::Warning, QMessageBox::Warning},
        {MessageKind::Information, QMessageBox::Information},
        {MessageKind::Error, QMessageBox::Critical},
        {MessageKind::Confirmation, QMessageBox::Question},
    };
    for (const auto& [kind, icon] : kinds) {
        MessageRequest r;
        r.kind = kind;
        r.buttons = {"Eins", "Zwei", "Drei", "Vier"};
        QStringList order;
        show(r, [&](QMessageBox& box) {
            for (QAbstractButton* b : testing::buttonsLeftToRight(box)) order << b->text();
            box.buttons().front()->click();
        });
        EXPECT_EQ(seen.icon, icon);
        EXPECT_EQ(order, (QStringList{"Eins", "Zwei", "Drei", "Vier"}));
    }
}

// A word longer than the box's line (a value quoted in an error box) is broken at the edge, so
// the whole text shows, the cut mark of a bounded value included.
TEST_F(QtDialogsTest, AWordTooLongForTheLineIsBrokenNotCutOff) {
    for (const std::string& word :
         {std::string(256, 'x') + "…", std::string(300, '7'),
          std::string("/opt/Quelvarn/Temperatur/") + std::string(200, 'W')}) {
        MessageRequest r;
        r.kind = MessageKind::Error;
        r.text = "'" + word + "' ist kein gültiger Gleitkommawert";
        r.buttons = {"OK"};
        int overflow = -1;
        show(r, [&](QMessageBox& box) {
            const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            const QRect room = label->contentsRect();
            const QRect used = label->fontMetrics().boundingRect(
                room, Qt::TextWordWrap | int(label->alignment()), label->text());
            overflow = used.width() - room.width();
            box.buttons().front()->click();
        });
        EXPECT_LE(overflow, 0) << word;
        // The text shown is the one asked for; what lets it break shows nothing.
        EXPECT_EQ(QString(seen.text).remove(QChar(0x200B)).toStdString(), r.text);
    }
}

TEST_F(QtDialogsTest, BoxMovesToTheGivenTopLeft) {
    MessageRequest r;
    r.text = "Hier";
    r.topLeft = ui::Point{123, 77};
    // The request names no buttons, yet front() needs one: the box has to come with a button of
    // its own.
    show(r, [](QMessageBox& box) { box.buttons().front()->click(); });
    EXPECT_EQ(seen.pos, QPoint(123, 77));
}

TEST_F(QtDialogsTest, WindowTimersFireWhileABoxIsUp) {
    QtScheduler scheduler;
    int ticks = 0;
    const auto id = scheduler.createTimer([&] {
        if (++ticks == 3)
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->buttons().front()->click();
    });
    // No event loop runs between this start and message, so the three ticks can only come from the
    // box's own loop.
    scheduler.startTimer(id, 20);
    MessageRequest r;
    r.text = "Warten";
    EXPECT_EQ(dialogs.message(r), 0);
    // The third tick clicks the button, which ends the loop before a fourth can come.
    EXPECT_EQ(ticks, 3);
}

TEST_F(QtDialogsTest, FiltersBecomeQtFilters) {
    // Input alternates label and pattern, split by "|"; Qt wants entries split by ";;" with the
    // patterns in brackets, separated by spaces. A label that already ends in its patterns does
    // not get them twice: "Bilder (*.jpg, *.bmp)" with "*.jpg;*.bmp" becomes "Bilder (*.jpg
    // *.bmp)". A pattern without a label stays bare.
    const std::pair<const char*, const char*> cases[] = {
        {"Rezepte (*.rzt)|*.rzt", "Rezepte (*.rzt)"},
        {"Rezepte|*.rzt", "Rezepte (*.rzt)"},
        {"Bilder (*.jpg, *.bmp)|*.jpg;*.bmp|Alle Dateien (*.*)|*.*",
         "Bilder (*.jpg *.bmp);;Alle Dateien (*.*)"},
        {"*.txt;*.log", "*.txt *.log"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(toQtFilter(in), out) << in;
}

TEST_F(QtDialogsTest, OpenFileGivesTheChosenPathOrNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Sud 1.rzt");
    ASSERT_TRUE(writeFile(path));
    ui::FileDialogRequest request;
    request.title = "Rezept laden";
    request.initialDir = dir.path().toStdString();
    request.filter = "Rezepte (*.rzt)|*.rzt";
    request.defaultExt = "rzt";

    QString shownTitle;
    testing::whenModal<QFileDialog>([&](QFileDialog& dialog) {
        shownTitle = dialog.windowTitle();
        dialog.selectFile(path);
        accept(dialog);
    });
    EXPECT_EQ(dialogs.openFile(request), path.toStdString());
    EXPECT_EQ(shownTitle, "Rezept laden");

    testing::whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs.saveFile(request), std::nullopt);
}

TEST_F(QtDialogsTest, SaveProposesTheLastNameAndAsksNothingBeforeOverwriting) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Weizen.rzt");
    ASSERT_TRUE(writeFile(path));
    ui::FileDialogRequest request;
    request.initialDir = dir.path().toStdString();
    request.filter = "Rezept-Datei|*.rzt|Alle Dateien|*.*";
    request.defaultExt = "rzt";
    request.fileName = path.toStdString();

    QStringList proposed;
    bool confirms = true;
    testing::whenModal<QFileDialog>([&](QFileDialog& dialog) {
        proposed = dialog.selectedFiles();
        confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        accept(dialog);
    });
    EXPECT_EQ(dialogs.saveFile(request), path.toStdString());
    EXPECT_EQ(proposed, QStringList{path});
    EXPECT_FALSE(confirms);
}

}  // namespace
}  // namespace qv::qt

namespace qv::qt {
namespace {

// The print dialog on the program's printer: printing is the brewer's "Print", and Escape
// or "Cancel" prints nothing; the dialog stands where the program asks.
TEST(QtPrintDialog, AnswersAndStandsAtTheGivenPlace) {
    // Declared first and so destroyed last: the folder is removed only after the printer writing
    // into it is gone.
    QTemporaryDir dir;
    QtPrinter printer(dir.filePath("p.pdf").toStdString());
    QtDialogs dialogs;
    // No whenModal is armed here, so this call has to return without opening a dialog; nobody
    // would answer one.
    EXPECT_FALSE(dialogs.print({}));  // no printer to print on: nothing printed
    // Takes the printer's address; the printer is declared before dialogs and therefore outlives
    // it.
    dialogs.setPrinter(&printer);
    for (const bool print : {true, false}) {
        QPoint pos;
        testing::whenModal<QPrintDialog>([&](QPrintDialog& d) {
            pos = d.pos();
            if (print)
                d.accept();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        EXPECT_EQ(dialogs.print({ui::Point{140, 90}}), print);
        EXPECT_EQ(pos, QPoint(140, 90));
    }
}

}  // namespace
}  // namespace qv::qt

namespace qv::qt {
namespace {

// A chart printed into a job delivers the chart's own pending work and nothing else: a
// window timer's run waiting in the queue (the scheduler posts its runs) stays there, so no
// handler runs between two parts of a page.
TEST(QtPrinterChart, RunsNoQueuedHandlerOfTheProgram) {
    QTemporaryDir dir;
    QtPrinter printer(dir.filePath("chart.pdf").toStdString());
    ui::ChartModel chart;
    chart.series.push_back({"Ist Temp", ui::SeriesKind::Line, 0xFF0000, false, {{0, 20}, {1, 60}}});
    chart.series.push_back({"Heizung", ui::SeriesKind::Area, 0x00FF00, false, {{0, 0}, {1, 1}}});
    printer.beginDoc();
    bool ran = false;
    // A queued call is posted even within the same thread, so it waits in the event queue just as
    // a timer's run would.
    QMetaObject::invokeMethod(
        qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    printer.canvas().drawChart(chart, {100, 100, 2000, 1200});
    // Checked before endDoc, so the result speaks for drawChart and what came before it.
    EXPECT_FALSE(ran);
    printer.endDoc();
    // Delivers the waiting call without a loop. This shows that it was really queued, without
    // which the check above would prove nothing, and it runs while ran still exists.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace qv::qt
