// The recipe and log buttons in the real view open Qt's file dialogs: in the install folder's
// "Rezepte" and "log", with the name box empty or holding the last recipe's name, and the
// brewer's typed name and Enter save and load there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/files.h"
#include "platform/qt/qt_dialogs.h"
#include "tests/controller/view_fixture.h"
#include "tests/platform/qt/test_support.h"

using qv::qt::testing::whenModal;

namespace qv::controller::test {
namespace {

// What the dialog showed when it came up.
struct Shown {
    std::string folder;
    std::string name;
    QStringList filters;
    QPoint pos;
};

enum class Then { Type, Enter, Escape };

class FileDialogsView : public ViewTest<qt::QtDialogs> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Every message box is read and answered with its first button, so a box that was not
        // expected shows as a text instead of hanging the test.
        QObject::connect(&boxes_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            told.push_back(box->text().toStdString());
            box->buttons().front()->click();
        });
        boxes_.start(5);
    }

    // Clicks `button` and acts in the file dialog it opens: types `name` and presses Enter,
    // presses Enter on what it proposes, or Escape.
    Shown use(ui::Control& button, Then then, const QString& name = {}) {
        Shown shown;
        whenModal<QFileDialog>([&](QFileDialog& dialog) {
            auto* const nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            shown = {dialog.directory().absolutePath().toStdString(),
                     nameBox ? nameBox->text().toStdString() : "?", dialog.nameFilters(),
                     dialog.pos()};
            if (nameBox && then == Then::Type) {
                nameBox->selectAll();
                QTest::keyClicks(nameBox, name);
            }
            if (nameBox && then != Then::Escape)
                QTest::keyClick(nameBox, Qt::Key_Return);
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
            if (dialog.isVisible()) dialog.reject();
        });
        QTest::mouseClick(view->widgetOf(button), Qt::LeftButton);
        return shown;
    }

    std::string folder(const char* sub) const {
        return QDir(QString::fromStdString((dir / sub).string())).canonicalPath().toStdString();
    }

    std::vector<std::string> told;

private:
    QTimer boxes_;
};

TEST_F(FileDialogsView, RecipesSaveAndLoadInTheRecipeFolder) {
    const QStringList recipeFilters = {"Rezept-Datei (*.rzt)", "Alle Dateien (*.*)"};
    form->Edit1.setText("64");
    Shown shown = use(form->BitBtn9, Then::Type, "Pils");
    EXPECT_EQ(shown.folder, folder("Rezepte"));
    EXPECT_EQ(shown.name, "");
    EXPECT_EQ(shown.filters, recipeFilters);
    EXPECT_EQ(shown.pos, QPoint(220, 120));
    ASSERT_TRUE(std::filesystem::exists(dir / "Rezepte" / "Pils.rzt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Rezepte.rzt"));
    EXPECT_TRUE(told.empty());  // a new file: nothing overwritten

    // The next save proposes the last name; Enter replaces the file and says so.
    form->Edit1.setText("66");
    shown = use(form->BitBtn9, Then::Enter);
    EXPECT_EQ(shown.folder, folder("Rezepte"));
    EXPECT_EQ(shown.name, "Pils.rzt");
    EXPECT_EQ(told, std::vector<std::string>{"Rezept wurde überschrieben !"});
    EXPECT_EQ(io::readAllLines((dir / "Rezepte" / "Pils.rzt").string())[0], "66");

    form->Edit1.setText("20");
    shown = use(form->BitBtn8, Then::Type, "Pils.rzt");
    EXPECT_EQ(shown.folder, folder("Rezepte"));
    EXPECT_EQ(shown.name, "");
    EXPECT_EQ(shown.filters, recipeFilters);
    EXPECT_EQ(form->Edit1.text(), "66");
}

TEST_F(FileDialogsView, LogLoadingShowsTheLogFolderAndGivesTheRecipesTheirsBack) {
    install.write("log/kurz.log",
                  "12.12.2026;09:00:00;1;0;0;0;20;65;\r\n"
                  "12.12.2026;09:00:05;1;0;0;0;20.5;65;\r\n"
                  "12.12.2026;09:00:10;1;0;0;0;21;65;\r\n");
    qobject_cast<QTabWidget*>(view->widgetOf(form->PageControl1))->setCurrentIndex(1);
    ASSERT_GT(form->StringGrid1.rowCount(), 3);  // the sample log
    Shown shown = use(form->BitBtn12, Then::Type, "kurz.log");
    EXPECT_EQ(shown.folder, folder("log"));
    EXPECT_EQ(shown.name, "");
    EXPECT_EQ(shown.filters, (QStringList{"Log-Datei (*.log)", "Alle Dateien (*.*)"}));
    EXPECT_EQ(form->StringGrid1.rowCount(), 3);

    qobject_cast<QTabWidget*>(view->widgetOf(form->PageControl1))->setCurrentIndex(0);
    shown = use(form->BitBtn8, Then::Escape);
    EXPECT_EQ(shown.folder, folder("Rezepte"));
    EXPECT_EQ(shown.filters, (QStringList{"Rezept-Datei (*.rzt)", "Alle Dateien (*.*)"}));
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace qv::controller::test
