#pragma once
// An Arduino on the master side of a pseudo-terminal: the bridge under test opens the slave
// by its path; the Arduino sends temperature lines and collects the display frames that come
// back, each with the time it arrived. It reads all the time, as the sketch does, so the
// bridge's writes never back up, unless a test makes it stop reading.
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/pty_peer.h"

namespace qv::testing {

class SimulatedArduino {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kDefaultLimit{3000};

    struct Frame {
        std::string text;
        Clock::time_point arrived;
    };

    SimulatedArduino() {
        reader_ = std::thread([this] { readLoop(); });
    }
    ~SimulatedArduino() { unplug(); }
    SimulatedArduino(const SimulatedArduino&) = delete;
    SimulatedArduino& operator=(const SimulatedArduino&) = delete;

    const std::string& slavePath() const { return pty_.slavePath(); }

    // Bytes as the sketch prints them, e.g. "21.5\r".
    void send(const std::string& bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(pty_.master(), bytes.data() + done, bytes.size() - done);
            if (n <= 0) throw std::runtime_error("write to the pseudo-terminal failed");
            done += static_cast<std::size_t>(n);
        }
    }

    // A sketch that hangs: from now on nothing is read, and the line to it is full at once, as
    // it would be after a few minutes of frames. Returns the bytes that filled it.
    std::size_t stopReading() {
        {
            std::unique_lock lock(readMutex_);
            reading_ = false;
            readerSwitch_.wait(lock, [this] { return !busy_; });
        }
        const std::size_t filler = pty_.choke();
        const std::lock_guard lock(mutex_);
        strayAfterFiller_ = stray_.size() + filler;
        return filler;
    }
    // Reads again, and returns once the filler is read (as stray bytes): the line is clear.
    void resumeReading() {
        {
            const std::lock_guard lock(readMutex_);
            reading_ = true;
        }
        readerSwitch_.notify_all();
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, kDefaultLimit,
                          [this] { return stray_.size() >= strayAfterFiller_; });
    }

    // The adapter is pulled out: the bridge's next read fails.
    void unplug() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        pty_.close();
    }

    // Frames received so far, oldest first.
    std::vector<Frame> frames() const {
        const std::lock_guard lock(mutex_);
        return frames_;
    }
    std::size_t frameCount() const {
        const std::lock_guard lock(mutex_);
        return frames_.size();
    }
    // Waits up to `limit` for a frame, after the first `after` frames, that satisfies `wanted`.
    std::optional<Frame> waitForFrame(std::size_t after,
                                      const std::function<bool(const std::string&)>& wanted,
                                      std::chrono::milliseconds limit = kDefaultLimit) {
        std::unique_lock lock(mutex_);
        std::optional<Frame> found;
        arrived_.wait_for(lock, limit, [&] {
            for (; after < frames_.size(); ++after)
                if (wanted(frames_[after].text)) {
                    found = frames_[after];
                    return true;
                }
            return false;
        });
        return found;
    }
    // Bytes that belonged to no frame.
    std::string stray() const {
        const std::lock_guard lock(mutex_);
        return stray_;
    }

private:
    void readLoop() {
        while (!stop_) {
            {
                std::unique_lock lock(readMutex_);
                if (!reading_) {
                    readerSwitch_.wait_for(lock, std::chrono::milliseconds(20));
                    continue;
                }
                busy_ = true;
            }
            pollfd p{.fd = pty_.master(), .events = POLLIN, .revents = 0};
            if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
                char bytes[512];
                const ssize_t n = ::read(pty_.master(), bytes, sizeof bytes);
                if (n > 0) decode(std::string(bytes, static_cast<std::size_t>(n)));
            }
            {
                const std::lock_guard lock(readMutex_);
                busy_ = false;
            }
            readerSwitch_.notify_all();
        }
    }
    void decode(const std::string& bytes) {
        {
            const std::lock_guard lock(mutex_);
            for (const char c : bytes) {
                if (c == 'C') {
                    // A frame starts anew at every "C", as in the sketch: the rest of one cut
                    // short was never sent.
                    stray_ += pending_;
                    pending_.clear();
                } else if (pending_.empty()) {
                    stray_ += c;
                    continue;
                }
                pending_ += c;
                if (c == 'c') {
                    frames_.push_back({pending_, Clock::now()});
                    pending_.clear();
                }
            }
        }
        arrived_.notify_all();
    }

    PtyPeer pty_;
    std::atomic<bool> stop_{false};
    std::mutex readMutex_;
    std::condition_variable readerSwitch_;
    bool reading_ = true;  // whether the reader may start another read
    bool busy_ = false;    // the reader is in a read
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::string pending_;
    std::string stray_;
    std::size_t strayAfterFiller_ = 0;  // stray_'s size once the last filler is read
    std::vector<Frame> frames_;
};

}  // namespace qv::testing
