// The process step: one second of the brew, stepping through the enabled rests (heat-up,
// hold, end, brewer call, next) and making the automatic stop after the last one.
#include "controller/quelvarn.h"
#include "controller/rules/rest_sequence.h"
#include "platform/text/rules.h"

namespace qv::controller {
namespace {
const std::string kStepErrors = "Timer2/";
}  // namespace

void TForm1::processStepFired() {
    try {
        Timer2Timer();
        errors_.goneAll(kStepErrors);
    } catch (const std::exception& e) {
        // A rest text that is no number fails at every step while it stays: one box for it.
        errors_.failed(kStepErrors + ui::kindOf(e), ui::ErrorPolicy::Repeat::WhenCauseReturns, e);
    }
}

int TForm1::restValue(const ui::Edit& field) const {
    return text::strToInt(field.text());
}

void TForm1::Timer2Timer() {
    // Number texts use "." whatever the locale: our conversions always do.
    if (BrewerCallPending != 1) {
        std::optional<std::size_t> current;
        for (std::size_t k = 0; k < rows_.size() && !current; ++k)
            if (rules::restOpen(restValue(*rows_[k].remaining), ZeroDurationPending[k] == 1))
                current = k;
        if (current) {
            const std::size_t k = *current;
            const RestRow& row = rows_[k];
            const std::uint32_t now = app().scheduler().tickCount();
            if (RestReached[k] == 0) {
                // Re-arm: the hold clock, the stirrer as the rest says, the target.
                RestStartTick = now;
                TimerREin.setInterval(rules::stirrerInterval(restValue(*row.stirrerOff)));
                TimerRAus.setInterval(rules::stirrerInterval(restValue(*row.stirrerOn)));
                if (row.stirrer->checked()) {
                    TimerREinTimer();
                } else {
                    TimerRAusTimer();
                    TimerREin.setEnabled(false);
                }
                TargetTemperature = restValue(*row.target);
            }
            RestElapsedMs = rules::tickDifference(now, RestStartTick);
            if (ActualTemperature >= restValue(*row.target))
                RestReached[k] = 1;
            else if (RestReached[k] == 0)
                Timer2.setEnabled(false);  // asleep until the heating control reaches the target
            RestDurationMs = rules::restDurationMs(restValue(*row.duration));
            if (ProcessRunning == 1 && RestReached[k] == 1)
                row.remaining->setText(
                    std::to_string(rules::remainingMinutes(RestDurationMs, RestElapsedMs)));
            RestProgress = ZeroDurationPending[k] == 1
                               ? 0
                               : rules::restProgress(RestElapsedMs, RestDurationMs);
            row.progress->setProgress(RestProgress);
            CurrentRest = static_cast<int>(k) + 1;
            row.enable->setColor(ui::colors::kInfoBk);
            if (RestReached[k] == 1) ZeroDurationPending[k] = 0;
            if (rules::brewerCallDue(restValue(*row.remaining), row.brewerCall->checked(),
                                     ZeroDurationPending[k] == 1))
                BrewerCallPending = 1;
        } else {
            TimerRAusTimer();
            TimerREin.setEnabled(false);
            AllRestsDone = 1;
        }
    }
    for (int k = 10; k >= 2; --k)
        if (CurrentRest < k) rows_[k - 1].enable->setColor(ui::colors::kBtnFace);
    GesUpdateTimerTimer();
    ChoosePulsePair();
    Panel4.setCaption(text::formatFixed(TargetTemperature, 1) + " °C");
    if (RemainingProcessTime == 0 && ProcessRunning == 1 && AllRestsDone == 1) BitBtn3Click();
}

}  // namespace qv::controller
