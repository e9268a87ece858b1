#pragma once
// A KMTronic card on the master side of a pseudo-terminal: the program under test opens the
// slave by its path, the card decodes each "FF relay state" command as it arrives and keeps
// the relays.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/pty_peer.h"

namespace qv::testing {

class SimulatedKmtronicCard {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kDefaultLimit{3000};

    struct Command {
        int relay;
        bool on;
        bool operator==(const Command&) const = default;
        friend void PrintTo(const Command& c, std::ostream* os) {
            *os << "relay " << c.relay << (c.on ? " on" : " off");
        }
    };
    using Commands = std::vector<Command>;

    SimulatedKmtronicCard() = default;
    SimulatedKmtronicCard(const SimulatedKmtronicCard&) = delete;
    SimulatedKmtronicCard& operator=(const SimulatedKmtronicCard&) = delete;

    const std::string& slavePath() const { return pty_.slavePath(); }

    // The next `count` commands, waiting up to `limit` for them; fewer when they did not come.
    Commands next(std::size_t count, std::chrono::milliseconds limit = kDefaultLimit) {
        receive(limit, [&] { return received_.size() - taken_ >= count; });
        return take(std::min(received_.size(), taken_ + count));
    }
    // All commands not taken yet, once they end with `tail` (waiting up to `limit` for that).
    Commands until(const Commands& tail, std::chrono::milliseconds limit = kDefaultLimit) {
        receive(limit, [&] {
            return received_.size() - taken_ >= tail.size() &&
                   std::equal(tail.begin(), tail.end(), received_.end() - tail.size());
        });
        return take(received_.size());
    }
    // The first `count` commands that arrived after `from`, taken or not (waiting up to
    // `limit`); fewer when they did not come.
    Commands arrivedAfter(Clock::time_point from, std::size_t count,
                          std::chrono::milliseconds limit = kDefaultLimit) {
        const auto first = [&] {
            return std::find_if(arrivals_.begin(), arrivals_.end(),
                                [&](Clock::time_point t) { return t > from; }) -
                   arrivals_.begin();
        };
        receive(limit, [&] { return received_.size() - first() >= count; });
        const auto begin = received_.begin() + first();
        return Commands(begin, begin + std::min<std::ptrdiff_t>(count, received_.end() - begin));
    }

    // The card stops reading: the line to it is full at once, as after a long while without
    // reads. It reads again at the next wait for commands, the filler as stray bytes.
    std::size_t stopReading() const { return pty_.choke(); }

    const std::map<int, bool>& relays() const { return relays_; }
    // Bytes that were no command.
    const std::string& stray() const { return stray_; }

private:
    void receive(std::chrono::milliseconds limit, const std::function<bool()>& done) {
        const auto end = Clock::now() + limit;
        while (!done()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0) return;
            pollfd p{.fd = pty_.master(), .events = POLLIN, .revents = 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char bytes[256];
            const ssize_t n = ::read(pty_.master(), bytes, sizeof bytes);
            if (n > 0) decode(std::string(bytes, static_cast<std::size_t>(n)));
        }
    }
    Commands take(std::size_t last) {
        Commands out(received_.begin() + static_cast<std::ptrdiff_t>(taken_),
                     received_.begin() + static_cast<std::ptrdiff_t>(last));
        taken_ = last;
        return out;
    }
    void decode(const std::string& bytes) {
        pending_ += bytes;
        while (!pending_.empty()) {
            if (static_cast<unsigned char>(pending_[0]) != 0xFF) {
                stray_ += pending_[0];
                pending_.erase(0, 1);
                continue;
            }
            // A command starts anew at every FF (relay numbers and states are small numbers):
            // the rest of one cut short was never sent.
            if (const auto next = pending_.find('\xFF', 1); next < 3) {
                stray_ += pending_.substr(0, next);
                pending_.erase(0, next);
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

    PtyPeer pty_;
    std::string pending_;
    std::string stray_;
    Commands received_;
    std::vector<Clock::time_point> arrivals_;
    std::size_t taken_ = 0;
    std::map<int, bool> relays_;
};

}  // namespace qv::testing
