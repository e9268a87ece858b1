// The temperature tick: the temperature text file read once a second, the reading shown as
// digits and on the thermometer, kept in the minute's history and written to the display file.
#include "controller/quelvarn.h"
#include "platform/errors.h"
#include "platform/exchange/exchange_files.h"
#include "platform/text/bounds.h"
#include "platform/text/rules.h"

namespace qv::controller {
namespace {

// Drops the last n characters (not bytes) of a UTF-8 text.
std::string dropLastChars(const std::string& s, std::size_t n) {
    std::size_t end = s.size();
    while (n > 0 && end > 0) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        --n;
    }
    return s.substr(0, end);
}

}  // namespace

void TForm1::temperatureTimerFired() {
    try {
        Timer1Timer();
    } catch (const std::exception& e) {
        // The cause usually lasts while the timer keeps firing: one box per kind of cause.
        errors_.failed(kTickErrors + ui::kindOf(e), ui::ErrorPolicy::Repeat::WhenCauseReturns, e);
    }
}

void TForm1::Timer1Timer() {
    const std::string path = installFolder().temperatureFile(TemperatureFileName);
    exchange::seedTemperatureFileIfMissing(path);
    try {
        exchange::TemperatureRead read = exchange::readTemperatureFile(path);
        if (read.lastLine) LastTemperatureLine = std::move(*read.lastLine);
        // Cut in place: a writer that keeps the file open appends on into the same file.
        if (read.lines > exchange::kMaxTemperatureLines)
            exchange::cutTemperatureFile(path, read, LastTemperatureLine);
    } catch (const ENotAFile&) {
        throw;  // a FIFO or a device in its place lasts: told, not skipped silently
    } catch (const std::exception&) {
        return;  // another program holds the file; the next tick reads again
    }
    const auto item = text::lastItem(LastTemperatureLine);
    if (!item) throw EListError("Listenindex überschreitet das Maximum (-1)");
    // The panel and the display file show the item bounded: a faulty sensor program may have
    // left megabytes in it.
    TemperatureText = text::shownText(*item) + " °C";
    ActualTemperature = text::strToFloat(*item);
    errors_.goneAll(kTickErrors);  // the reading is good again

    const long double t = ActualTemperature;
    const std::int64_t n = t < 0 ? 0 : t > 100 ? 100 : text::roundHalfEven(t);
    // A missing picture must not stop the reading: the bridge would take a frozen display
    // file for a stopped controller.
    const std::string picture = pictures::thermometer(static_cast<int>(n));
    const auto pictureFailure = loadPicture(Image1, picture);
    Panel1.setCaption(TemperatureText);
    PushTemperatureHistory();
    WriteDisplayFile(installFolder().displayFile());
    reportPictureFailure(pictureFailure);
}

void TForm1::PushTemperatureHistory() {
    std::move(TemperatureHistory.begin() + 1, TemperatureHistory.end(), TemperatureHistory.begin());
    TemperatureHistory[59] = ActualTemperature;
    TemperatureGradient = TemperatureHistory[59] - TemperatureHistory[0];
}

void TForm1::WriteDisplayFile(const std::string& path) {
    exchange::DisplayState state;
    state.actual = dropLastChars(Panel1.caption(), 3);
    state.target = dropLastChars(Panel4.caption(), 3);
    state.heater = outputs[OutputId::Heater].on();
    state.stirrer = outputs[OutputId::Stirrer].on();
    state.pump = outputs[OutputId::Pump].on();
    state.alarm = outputs[OutputId::Alarm].on();
    state.running = ProcessRunning == 1;
    state.idle = ProcessIdle == 1;
    state.paused = ProcessPaused == 1;
    try {
        exchange::writeDisplayFile(path, state);
    } catch (const std::exception&) {
        // The bridge may be reading it; the next tick writes it again.
    }
}

}  // namespace qv::controller
