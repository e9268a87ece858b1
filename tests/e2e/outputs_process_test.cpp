// The real program's start-up writes and its 5-second refresh, seen from outside: batch
// scripts that record their runs, and a KMTronic card simulated on a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "tests/e2e/process.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace qv::e2e {
namespace {

// Sets the value of setup line `line` (1-based), keeping its key and the file's bytes
// otherwise: code page 1252, CR LF.
void setSetupValue(const fs::path& file, int line, const std::string& value) {
    const std::string bytes = slurp(file);
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", pos);
        lines.push_back(
            bytes.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end == std::string::npos ? bytes.size() : end + 2;
    }
    std::string& l = lines.at(static_cast<std::size_t>(line - 1));
    l = l.substr(0, l.rfind(';') + 1) + value;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& each : lines) out << each << "\r\n";
}

class OutputsProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qv_e2e_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::copy(QV_TEST_INSTALL_DIR, dir, fs::copy_options::recursive);
        for (const char* f : {"Temperatur/log.txt", "Display/display.txt"}) fs::remove(dir / f);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path setup() const { return dir / "Setup" / "setup.txt"; }
    fs::path dir;
};

// ---------------------------------------------------------------------------------------
// Batch mode

TEST_F(OutputsProcess, BatchModeRunsEachOffScriptOnceAtStart) {
    // In the order of setup lines 15 to 22.
    const char* const names[] = {"Heizung-Ein", "Heizung-Aus", "Ruehrwerk-Ein", "Ruehrwerk-Aus",
                                 "Pumpe-Ein",   "Pumpe-Aus",   "Alarm-Ein",     "Alarm-Aus"};
    const fs::path log = dir / "batch.log";
    fs::create_directories(dir / "Batch");
    setSetupValue(setup(), 2, "BATCH");
    for (int i = 0; i < 8; ++i) {
        const fs::path script = dir / "Batch" / (std::string(names[i]) + ".sh");
        std::ofstream(script, std::ios::binary)
            << "echo " << names[i] << " >> '" << log.string() << "'\n";
        setSetupValue(setup(), 15 + i, script.string());
    }
    const auto runs = [&] {
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const std::vector<std::string> offOnce = {"Alarm-Aus", "Heizung-Aus", "Pumpe-Aus",
                                              "Ruehrwerk-Aus"};

    Process quelvarn(dir / "Quelvarn", {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(quelvarn.started());
    EXPECT_TRUE(waitFor(2s, [&] { return runs().size() >= 4; })) << runs().size();
    // The start-up is through once the display file is there; anything it ran has run.
    EXPECT_TRUE(waitFor(2s, [&] { return fs::exists(dir / "Display" / "display.txt"); }));
    EXPECT_EQ(runs(), offOnce);
    EXPECT_TRUE(quelvarn.running());
}

// ---------------------------------------------------------------------------------------
// KMTronic card

// A KMTronic card on the master side of a pseudo-terminal; the program opens the slave.
class SimulatedKmtronicCard {
public:
    using Clock = std::chrono::steady_clock;
    struct Command {
        int relay;
        bool on;
        bool operator==(const Command&) const = default;
        friend void PrintTo(const Command& c, std::ostream* os) {
            *os << "relay " << c.relay << (c.on ? " on" : " off");
        }
    };
    using Commands = std::vector<Command>;

    SimulatedKmtronicCard() {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        // Not handed to the program: it opens the slave by its path like any port.
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
        slavePath_ = name;
    }
    ~SimulatedKmtronicCard() {
        ::close(slave_);
        ::close(master_);
    }
    SimulatedKmtronicCard(const SimulatedKmtronicCard&) = delete;
    SimulatedKmtronicCard& operator=(const SimulatedKmtronicCard&) = delete;

    // Our own slave descriptor stays open, so the program's close never hangs up the line.
    const std::string& slavePath() const { return slavePath_; }

    // The commands received so far, once they end with `tail` (waiting up to `limit`).
    Commands until(const Commands& tail, std::chrono::milliseconds limit) {
        receive(limit, [&] {
            return received_.size() >= tail.size() &&
                   std::equal(tail.begin(), tail.end(), received_.end() - tail.size());
        });
        return received_;
    }
    // The first `count` commands that arrived after `from` (waiting up to `limit`).
    Commands arrivedAfter(Clock::time_point from, std::size_t count,
                          std::chrono::milliseconds limit) {
        const auto first = [&] {
            return std::find_if(arrivals_.begin(), arrivals_.end(),
                                [&](Clock::time_point t) { return t > from; }) -
                   arrivals_.begin();
        };
        receive(limit, [&] { return received_.size() - first() >= count; });
        const auto begin = received_.begin() + first();
        return Commands(begin, begin + std::min<std::ptrdiff_t>(count, received_.end() - begin));
    }

    const std::map<int, bool>& relays() const { return relays_; }
    const std::string& stray() const { return stray_; }  // bytes that were no command

private:
    void receive(std::chrono::milliseconds limit, const std::function<bool()>& done) {
        const auto end = Clock::now() + limit;
        while (!done()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0) return;
            pollfd p{.fd = master_, .events = POLLIN, .revents = 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char bytes[256];
            const ssize_t n = ::read(master_, bytes, sizeof bytes);
            if (n > 0) decode(std::string(bytes, static_cast<std::size_t>(n)));
        }
    }
    void decode(const std::string& bytes) {
        pending_ += bytes;
        while (!pending_.empty()) {
            if (static_cast<unsigned char>(pending_[0]) != 0xFF) {
                stray_ += pending_[0];
                pending_.erase(0, 1);
                continue;
            }
            if (pending_.size() < 3) break;
            const char state = pending_[2];
            if (state == 0 || state == 1) {
                const int relay = static_cast<unsigned char>(pending_[1]);
                received_.push_back({relay, state == 1});
                arrivals_.push_back(Clock::now());
                relays_[relay] = state == 1;
            } else {
                stray_ += pending_.substr(0, 3);
            }
            pending_.erase(0, 3);
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::string pending_;
    std::string stray_;
    Commands received_;
    std::vector<Clock::time_point> arrivals_;
    std::map<int, bool> relays_;
};

TEST_F(OutputsProcess, UsbModeSwitchesAKmtronicCardOffAtStartAndRefreshesIt) {
    using Commands = SimulatedKmtronicCard::Commands;
    // Stirrer, heater, alarm, pump on their default relays 2, 1, 4, 3, all off.
    const Commands allOff = {{2, false}, {1, false}, {4, false}, {3, false}};
    SimulatedKmtronicCard card;
    setSetupValue(setup(), 2, "USB");
    setSetupValue(setup(), 8, "KMTronic");
    setSetupValue(setup(), 10, "COM3");

    Process quelvarn(dir / "Quelvarn",
                     {"QT_QPA_PLATFORM=offscreen", "QUELVARN_COM3=" + card.slavePath()});
    ASSERT_TRUE(quelvarn.started());
    // The card-type reaction's write and the start-up's own, back to back: opening the port
    // for the second drops what the card had not taken of the first, so only the last one is
    // sure to arrive whole.
    const Commands startUp = card.until(allOff, 3s);
    ASSERT_GE(startUp.size(), 4u);
    EXPECT_TRUE(std::none_of(startUp.begin(), startUp.end(), [](const auto& c) { return c.on; }));
    EXPECT_EQ(card.relays(), (std::map<int, bool>{{1, false}, {2, false}, {3, false}, {4, false}}));
    // The refresh comes 5 s after the start-up; what arrives a second after it is the refresh's.
    const auto startedUp = SimulatedKmtronicCard::Clock::now();
    EXPECT_EQ(card.arrivedAfter(startedUp + 1s, 4, 7s), allOff);
    EXPECT_TRUE(card.stray().empty());
    EXPECT_TRUE(quelvarn.running());
}

}  // namespace
}  // namespace qv::e2e
