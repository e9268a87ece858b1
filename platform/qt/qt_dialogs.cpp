#include "platform/qt/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/qt/qt_printer.h"

namespace qv::qt {
namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QMessageBox::Icon iconOf(ui::MessageKind kind) {
    switch (kind) {
        case ui::MessageKind::Warning:
            return QMessageBox::Warning;
        case ui::MessageKind::Information:
            return QMessageBox::Information;
        case ui::MessageKind::Error:
            return QMessageBox::Critical;
        case ui::MessageKind::Confirmation:
            return QMessageBox::Question;
        case ui::MessageKind::Plain:
            break;
    }
    return QMessageBox::NoIcon;
}

// The home platform's boxes break a word too long for their line at the line's edge; Qt's
// label breaks only between words and cuts off the rest (a long number or path quoted in an
// error box, its cut mark included). A zero-width space after every few characters of a word
// gives it places to break, and shows nothing.
QString breakableText(const QString& text) {
    constexpr int kRun = 16;
    QString out;
    out.reserve(text.size() + text.size() / kRun);
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (run >= kRun && !c.isLowSurrogate()) {
            out += QChar(0x200B);
            run = 0;
        }
        out += c;
        ++run;
    }
    return out;
}

// QMessageBox answers both Escape and the close button with its escape button, and refuses
// the close button when it has none. The programs tell the two apart and expect Escape to do
// nothing without a cancel button, so both are handled here.
class MessageBox final : public QMessageBox {
public:
    MessageBox(QWidget* parent, const ui::MessageRequest& request) : QMessageBox(parent) {
        setIcon(iconOf(request.kind));
        setWindowTitle(qs(request.title));
        setTextFormat(Qt::PlainText);
        setText(breakableText(qs(request.text)));
        for (const std::string& caption : request.buttons)
            // One role for all keeps the buttons in the order given.
            buttons_.push_back(addButton(qs(caption), QMessageBox::ActionRole));
        if (request.defaultButton >= 0 && request.defaultButton < std::ssize(buttons_))
            setDefaultButton(buttons_[static_cast<std::size_t>(request.defaultButton)]);
        if (request.cancelButton >= 0 && request.cancelButton < std::ssize(buttons_))
            cancel_ = buttons_[static_cast<std::size_t>(request.cancelButton)];
        topLeft_ = request.topLeft;
        // The home platform's boxes centre their buttons.
        if (auto* row = findChild<QDialogButtonBox*>()) row->setCenterButtons(true);
    }

    int answer() const {
        if (closed_) return ui::Dialogs::kClosed;
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (clickedButton() == buttons_[i]) return static_cast<int>(i);
        return ui::Dialogs::kClosed;
    }

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        if (topLeft_) move(topLeft_->x, topLeft_->y);
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel)) {
            if (cancel_) cancel_->click();
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }

    void closeEvent(QCloseEvent* e) override {
        closed_ = true;
        QDialog::closeEvent(e);  // rejects and closes, with or without an escape button
    }

private:
    std::vector<QPushButton*> buttons_;  // owned by the box
    QPushButton* cancel_ = nullptr;
    std::optional<ui::Point> topLeft_;
    bool closed_ = false;
};

// Runs a dialog made by `make` for the active window. That window may go away while the
// dialog is up (a timer handler closing it) and take the dialog along; the answer is then
// `gone`. Without an active window an unseen owner stands in, so the dialog always has one.
template <class Dialog, class Make, class Answer>
auto runModal(Make make, Answer answer, decltype(answer(std::declval<Dialog&>())) gone) {
    QWidget standIn;
    QWidget* const active = QApplication::activeWindow();
    const QPointer<Dialog> dialog = make(active ? active : &standIn);
    dialog->exec();
    if (!dialog) return gone;
    auto result = answer(*dialog);
    dialog->deleteLater();
    return result;
}

// Qt takes an entry's patterns from its last parentheses; a bare list is patterns alone.
QStringList nameFilters(const std::vector<ui::FileFilter>& filters) {
    QStringList entries;
    for (const ui::FileFilter& f : filters) {
        QStringList patterns;
        for (const std::string& p : f.patterns) patterns << qs(p);
        const QString list = patterns.join(u' ');
        entries << (f.name.empty() ? list : QStringLiteral("%1 (%2)").arg(qs(f.name), list));
    }
    return entries;
}

std::optional<std::string> runFileDialog(const ui::FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode) {
    // Folder and name come in the programs' form, with "\": as they stand Qt would open the
    // folder above and show the rest of the path as the name.
    const ui::FileDialogView view = ui::fileDialogView(request);
    return runModal<QFileDialog>(
        [&](QWidget* parent) {
            auto* dialog = new QFileDialog(parent, qs(request.title));
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            dialog->setAcceptMode(mode);
            dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
            if (!view.filters.empty()) dialog->setNameFilters(nameFilters(view.filters));
            if (!request.defaultExt.empty()) dialog->setDefaultSuffix(qs(request.defaultExt));
            // The program tells of an overwrite itself, after the choice.
            if (mode == QFileDialog::AcceptSave)
                dialog->setOption(QFileDialog::DontConfirmOverwrite);
            dialog->setDirectory(qs(view.folder));
            if (!view.name.empty()) dialog->selectFile(qs(view.name));
            if (request.topLeft) dialog->move(request.topLeft->x, request.topLeft->y);
            return dialog;
        },
        [](QFileDialog& dialog) -> std::optional<std::string> {
            if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return std::nullopt;
            return dialog.selectedFiles().front().toStdString();
        },
        std::nullopt);
}

}  // namespace

int QtDialogs::message(const ui::MessageRequest& request) {
    return runModal<MessageBox>([&](QWidget* parent) { return new MessageBox(parent, request); },
                                [](const MessageBox& box) { return box.answer(); }, kClosed);
}

std::optional<std::string> QtDialogs::openFile(const ui::FileDialogRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDialogs::saveFile(const ui::FileDialogRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptSave);
}

std::string toQtFilter(const std::string& filter) {
    return nameFilters(ui::parseFilter(filter)).join(QStringLiteral(";;")).toStdString();
}

bool QtDialogs::print(const ui::PrintDialogRequest& request) {
    // Nothing to print on: the brewer's event goes on with nothing printed.
    if (!printer_) return false;
    return printer_->runPrintDialog(request);
}

}  // namespace qv::qt
