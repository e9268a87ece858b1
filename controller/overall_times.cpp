// TForm1: the overall rest, heating and process times and the ETA of the process tab.
#include "controller/rules/overall_times.h"

#include <string>

#include "controller/quelvarn.h"
#include "platform/text/rules.h"

namespace qv::controller {
namespace {
// Each kind of exception gets its own key under this prefix, so one good tick can clear them all
// together.
const std::string kOverallErrors = "GesUpdateTimer/";
}  // namespace

void TForm1::overallTimesFired() {
    try {
        GesUpdateTimerTimer();
        errors_.goneAll(kOverallErrors);
    } catch (const std::exception& e) {
        // A rest field that is no number fails at every tick while it stays: one box for it.
        errors_.failed(kOverallErrors + ui::kindOf(e), ui::ErrorPolicy::Repeat::WhenCauseReturns,
                       e);
    }
}

// Gathers the rest rows, has the rules compute the totals and copies them into the form's fields.
// Every text is converted before the first field is assigned, so a bad entry throws and leaves the
// previous totals whole.
void TForm1::GesUpdateTimerTimer() {
    rules::OverallInput in;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const RestRow& row = rows_[k];
        rules::OverallRest& rest = in.rests[k];
        // Converted even for a rest that is switched off, so this text must be a number in every
        // row; the other texts matter only for enabled rests.
        rest.remaining = text::strToInt(row.remaining->text());
        rest.enabled = row.enable->checked();
        if (!rest.enabled) continue;
        rest.duration = text::strToInt(row.duration->text());
        rest.progress = row.progress->progress();
        rest.target = text::strToInt(row.target->text());
    }
    in.startTemperature = StartTemperature;
    in.actualTemperature = ActualTemperature;
    in.heatingRate = HeatingRate;
    const rules::OverallTimes t = rules::computeOverallTimes(in);
    RemainingRestTime = t.remainingRestTime;
    TotalRestTime = t.totalRestTime;
    OverallRestProgress = t.overallRestProgress;
    MaxRestTemperature = t.maxRestTemperature;
    TotalHeatTime = t.totalHeatTime;
    RemainingHeatTime = t.remainingHeatTime;
    TotalProcessTime = t.totalProcessTime;
    RemainingProcessTime = t.remainingProcessTime;
    HeatProgress = t.heatProgress;
    ProcessProgress = t.processProgress;

    // The totals above are kept up to date while idle too; only their display waits for a running
    // brew.
    if (ProcessRunning != 1) return;
    // The button's caption is itself the stored mode, so changing its wording means changing the
    // names the rules compare with.
    const std::string& mode = Button31.caption();
    if (mode == rules::kModeEta) {
        Panel5.setCaption(rules::etaText(app().scheduler().now(), RemainingProcessTime));
    } else if (const auto figure = rules::overallFigure(mode, t)) {
        Edit53.setText(std::to_string(figure->minutes));
        Gauge11.setProgress(figure->progress);
    }
}

// The caption must change first, since both calls read the mode from it. The direct recalculation
// fills the new display at once instead of at the next tick; its errors bypass the handling in
// overallTimesFired.
void TForm1::Button31Click() {
    Button31.setCaption(rules::nextOverallMode(Button31.caption()));
    UpdateEtaPanel();
    GesUpdateTimerTimer();
}

void TForm1::UpdateEtaPanel() {
    const bool eta = Button31.caption() == rules::kModeEta;
    Gauge11.setVisible(!eta);
    Edit53.setVisible(!eta);
    Label60.setVisible(!eta);
    Panel5.setVisible(eta);
}

}  // namespace qv::controller
