// TForm1: the brewer call at the end of a rest that asks for the brewer, and the message
// dialog whose buttons take the caller's captions (the OK/Abbrechen warning is one of them).
#include "controller/rules/brewer_call.h"

#include <array>

#include "controller/quelvarn.h"
#include "platform/text/bounds.h"

namespace qv::controller {
namespace {

struct StandardButton {
    MsgDlgBtn button;
    const char* caption;
    std::int32_t result;
};
// In the platform's button order.
constexpr std::array<StandardButton, 7> kStandardButtons{{
    {MsgDlgBtn::mbYes, "&Ja", mrYes},
    {MsgDlgBtn::mbNo, "&Nein", mrNo},
    {MsgDlgBtn::mbOK, "OK", mrOk},
    {MsgDlgBtn::mbCancel, "Abbrechen", mrCancel},
    {MsgDlgBtn::mbAbort, "&Abbrechen", mrAbort},
    {MsgDlgBtn::mbRetry, "&Wiederholen", mrRetry},
    {MsgDlgBtn::mbIgnore, "&Ignorieren", mrIgnore},
}};

std::string titleOf(ui::MessageKind type, const std::string& appTitle) {
    switch (type) {
        case ui::MessageKind::Warning:
            return "Warnung";
        case ui::MessageKind::Information:
            return "Informationen";
        case ui::MessageKind::Error:
            return "Fehler";
        case ui::MessageKind::Confirmation:
            return "Bestätigen";
        case ui::MessageKind::Plain:
            break;
    }
    return appTitle;
}

}  // namespace

std::int32_t TForm1::MessageDlgCaptions(const std::string& message, ui::MessageKind type,
                                        const MsgDlgButtons& buttons,
                                        const std::vector<std::string>& captions, std::int32_t x,
                                        std::int32_t y) {
    ui::MessageRequest box;
    box.kind = type;
    box.title = titleOf(type, app().title());
    box.text = message;
    box.buttons.clear();
    box.topLeft = ui::Point{x, y};
    std::vector<std::int32_t> results;
    int ok = -1, cancel = -1, no = -1, yes = -1;
    for (const StandardButton& b : kStandardButtons) {
        if (!buttons.contains(b.button)) continue;
        const int index = static_cast<int>(box.buttons.size());
        box.buttons.push_back(index < static_cast<int>(captions.size()) ? captions[index]
                                                                        : b.caption);
        results.push_back(b.result);
        if (b.button == MsgDlgBtn::mbOK) ok = index;
        if (b.button == MsgDlgBtn::mbCancel) cancel = index;
        if (b.button == MsgDlgBtn::mbNo) no = index;
        if (b.button == MsgDlgBtn::mbYes) yes = index;
    }
    // The platform's choice: OK (else Yes) is the default; Cancel, else No, else OK is
    // what Escape presses.
    box.defaultButton = ok >= 0 ? ok : (yes >= 0 ? yes : 0);
    box.cancelButton = cancel >= 0 ? cancel : (no >= 0 ? no : ok);
    const int chosen = app().dialogs().message(box);
    if (chosen < 0 || chosen >= static_cast<int>(results.size())) return mrCancel;  // close box
    return results[static_cast<std::size_t>(chosen)];
}

std::int32_t TForm1::WarnOkAbort(const std::string& message) {
    const ui::Point at = messagePosition();
    return MessageDlgCaptions(message, ui::MessageKind::Warning,
                              {MsgDlgBtn::mbOK, MsgDlgBtn::mbAbort}, {}, at.x, at.y);
}

void TForm1::MessageTimerTimer() {
    const std::string callText =
        CurrentRest >= 1 && CurrentRest <= 10 ? rows_[CurrentRest - 1].callText->text() : "";
    if (BrewerCallPending != 1) return;
    const int offset = rules::brewerCallLeftOffset(callText);
    // The call text may come from a recipe file: shown bounded.
    const std::string message = rules::brewerCallMessage(text::shownText(callText));
    for (;;) {
        // Off first: a box that the alarm's switch-on may raise must not let this check
        // start a second call beneath it.
        MessageTimer.setEnabled(false);
        TimerAEinTimer();
        const rules::BrewerCallCaptions captions = rules::brewerCallCaptions(Button1.caption());
        const std::int32_t result = MessageDlgCaptions(
            message, ui::MessageKind::Information, {MsgDlgBtn::mbOK, MsgDlgBtn::mbAbort},
            {captions.ok, captions.mode}, left() + offset, top() + 250);
        if (result == mrOk) break;
        if (result == mrAbort) {
            // A caption that is no mode was shown as "Alarm pulsen": the press then
            // switches to the mode its button named.
            if (!captions.known) Button1.setCaption("Alarm pulsen");
            Button1Click();
        }
    }
    BrewerCallPending = 0;
    MessageTimer.setEnabled(true);
    TimerAAusTimer();
    TimerAEin.setEnabled(false);
    TimerAAus.setEnabled(false);
}

void TForm1::ShowPlainMessage(const std::string& text) {
    ui::MessageRequest box;
    box.kind = ui::MessageKind::Plain;
    box.title = app().title();
    box.text = text;
    box.topLeft = messagePosition();
    app().dialogs().message(box);
}

}  // namespace qv::controller
