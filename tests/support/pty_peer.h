#pragma once
// The master side of a pseudo-terminal, as a device simulated in a test holds it: the program
// under test opens the slave by its path like any port. Our own slave descriptor stays open,
// so the program's close never hangs up the line.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace qv::testing {

class PtyPeer {
public:
    PtyPeer() {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        // Not handed to a child process: it opens the slave by its path.
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
        slavePath_ = name;
    }
    ~PtyPeer() { close(); }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

    // Fills the line from the program to the device, from our own slave descriptor, until it
    // takes no more: where a device that stopped reading leaves it after a while (a pty holds
    // some 20 KB, minutes of the bridge's frames). The filler is '.', no byte of a command or
    // frame. Returns the bytes it took.
    std::size_t choke() const {
        // Written without output processing, as our programs write: with it the pty stops
        // taking bytes while a raw write would still find room.
        termios settings{};
        ::tcgetattr(slave_, &settings);
        termios raw = settings;
        raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        ::tcsetattr(slave_, TCSANOW, &raw);
        const int flags = ::fcntl(slave_, F_GETFL);
        ::fcntl(slave_, F_SETFL, flags | O_NONBLOCK);
        const std::string filler(512, '.');
        std::size_t taken = 0;
        // A full line may still take a write smaller than the last refused one, and the pty
        // moves bytes on to the master's side a moment later, which frees some room: fill in
        // ever smaller writes, again until a round takes nothing.
        for (std::size_t round = 1; round > 0;) {
            round = 0;
            for (const std::size_t size : {512, 16, 1})
                for (ssize_t n; (n = ::write(slave_, filler.data(), size)) > 0;)
                    round += static_cast<std::size_t>(n);
            taken += round;
            ::usleep(20'000);
        }
        ::fcntl(slave_, F_SETFL, flags);
        ::tcsetattr(slave_, TCSANOW, &settings);
        return taken;
    }

    // Closes both ends, as when the device is pulled out: the program's next read fails.
    void close() {
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
        slave_ = master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace qv::testing
