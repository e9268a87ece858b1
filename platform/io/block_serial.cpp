#include "platform/io/block_serial.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>

namespace qv::io {
namespace {

// The n of "COMn" (any case) for n in 1..256.
std::optional<int> comNumber(const std::string& port) {
    if (port.size() < 4) return std::nullopt;
    // The unsigned parameter matters: std::tolower is undefined for the negative values that a
    // plain char can hold.
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    if (lower(port[0]) != 'c' || lower(port[1]) != 'o' || lower(port[2]) != 'm') {
        return std::nullopt;
    }
    int number = 0;
    const char* last = port.data() + port.size();
    const auto [ptr, ec] = std::from_chars(port.data() + 3, last, number);
    // The whole rest must be the number: "COM3x" fails on ptr, "COM0" and "COM-1" on the range,
    // while "COM03" counts as 3. devicePath() takes a refused name as a device path.
    if (ec != std::errc{} || ptr != last || number < 1 || number > 256) return std::nullopt;
    return number;
}

// A standard serial device node whose port the kernel found no UART for.
bool noUartBehind(const std::string& device, int fd) {
    if (!device.starts_with("/dev/ttyS")) return false;
    serial_struct info{};
    // When the query itself fails, the port isn't ruled out; only a clear answer of no UART
    // counts.
    return ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type == PORT_UNKNOWN;
}

// speed_t holds codes, not rates, so a rate has to match an entry exactly. Any other one ends as
// EINVAL in applySettings().
std::optional<speed_t> speedFor(int baud) {
    struct Rate {
        int baud;
        speed_t speed;
    };
    static constexpr Rate kRates[] = {
        {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
        {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},
        {38400, B38400},   {57600, B57600},   {115200, B115200}, {230400, B230400},
        {460800, B460800}, {500000, B500000}, {576000, B576000}, {921600, B921600},
    };
    const auto it = std::find_if(std::begin(kRates), std::end(kRates),
                                 [baud](const Rate& rate) { return rate.baud == baud; });
    if (it == std::end(kRates)) return std::nullopt;
    return it->speed;
}

std::optional<tcflag_t> sizeFor(int bits) {
    switch (bits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        case 8:
            return CS8;
        default:
            return std::nullopt;
    }
}

// A frame of the bridge takes 10 ms on the line at 19200 baud: twice that is room enough for
// a peer that reads, however slowly, and short beside the bridge's 200 ms tick.
constexpr std::chrono::milliseconds kSendPatience{20};

class PosixSerial final : public BlockSerial {
public:
    explicit PosixSerial(std::function<std::string(const std::string&)> comNameToDevice)
        : comNameToDevice_(std::move(comNameToDevice)) {}
    // A copy would share the descriptor and close it a second time.
    PosixSerial(const PosixSerial&) = delete;
    PosixSerial& operator=(const PosixSerial&) = delete;
    ~PosixSerial() override { closePort(); }

    void Connect(const std::string& port) override {
        closePort();
        const std::string device = devicePath(port);
        if (device.empty()) return fail(ENOENT);

        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return fail(errno);
        fd_ = fd;
        // A "COMn" of the home platform that has no port behind it fails to open; here its
        // /dev/ttyS node exists all the same, with no UART behind it.
        if (noUartBehind(device, fd_)) return failAndClose(ENODEV);
        // The flock keeps out a second instance of ours, even as root; TIOCEXCL keeps out
        // other programs (root excepted). Lock first: a loser must not clear the winner's
        // TIOCEXCL on its way out.
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            return failAndClose(errno == EWOULDBLOCK ? EBUSY : errno);
        }
        if (::ioctl(fd_, TIOCEXCL) != 0) return failAndClose(errno);
        exclusive_ = true;
        // The port stays non-blocking: reads wait in poll(), and a send never waits longer
        // than kSendPatience for a peer that does not read.
        if (!applySettings(9600, 8, 'N', 0, false, false)) return failAndClose(lastError_);
        ::tcflush(fd_, TCIFLUSH);
        lastError_ = 0;
    }

    void Config(int baud, int bits, char parity, int stopBits, bool softFlow,
                bool hardFlow) override {
        if (fd_ < 0) return fail(EBADF);
        // On failure the error stays as applySettings() left it, and the port stays open.
        if (applySettings(baud, bits, parity, stopBits, softFlow, hardFlow)) lastError_ = 0;
    }

    void SendString(const std::string& bytes) override {
        if (fd_ < 0) return fail(EBADF);
        // The callers send from the GUI thread: a peer that stops reading must not hold it.
        // A full port gets a short wait for room, and what does not fit then is dropped. A
        // port that was still full at the last send gets no wait at all, so a peer that
        // stopped reading for good costs nothing at every later send.
        using Clock = std::chrono::steady_clock;
        const auto deadline =
            Clock::now() + (stalled_ ? std::chrono::milliseconds(0) : kSendPatience);
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
            if (n >= 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN) return fail(errno);
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                stalled_ = true;
                return fail(EAGAIN);
            }
            pollfd pfd{.fd = fd_, .events = POLLOUT, .revents = 0};
            if (::poll(&pfd, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
                return fail(errno);
            }
        }
        stalled_ = false;
        lastError_ = 0;
    }

    int RecvByte(int timeoutMs) override {
        if (fd_ < 0) {
            fail(EBADF);
            return 0;
        }
        if (next_ < buffer_.size()) {
            lastError_ = 0;
            return static_cast<unsigned char>(buffer_[next_++]);
        }
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd pfd{.fd = fd_, .events = POLLIN, .revents = 0};
            const int ready =
                ::poll(&pfd, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
            if (ready < 0) {
                if (errno == EINTR) continue;
                fail(errno);
                return 0;
            }
            if (ready == 0) {
                fail(kSerialTimeout);
                return 0;
            }
            // Take in everything that is waiting; WaitingData() then counts only what came
            // after, which is how the callers tell a pause in the stream.
            char bytes[4096];
            ssize_t n = ::read(fd_, bytes, sizeof bytes);
            if (n > 0) {
                buffer_.assign(bytes, static_cast<std::size_t>(n));
                int more = 0;
                while (::ioctl(fd_, FIONREAD, &more) == 0 && more > 0 &&
                       (n = ::read(fd_, bytes, sizeof bytes)) > 0)
                    buffer_.append(bytes, static_cast<std::size_t>(n));
                next_ = 1;
                lastError_ = 0;
                return static_cast<unsigned char>(buffer_[0]);
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // Readable but nothing read: the other end hung up.
            fail(n < 0 ? errno : EIO);
            return 0;
        }
    }

    // Counts only what the kernel still holds, not the rest of buffer_. When 10 bytes were taken
    // in together, the first RecvByte() leaves 9 in the buffer and this returns 0 until more
    // arrive.
    int WaitingData() override {
        if (fd_ < 0) {
            fail(EBADF);
            return 0;
        }
        int count = 0;
        if (::ioctl(fd_, FIONREAD, &count) != 0) {
            fail(errno);
            return 0;
        }
        lastError_ = 0;
        return count;
    }

    void CloseSocket() override {
        closePort();
        lastError_ = 0;
    }

    int LastError() const override { return lastError_; }

private:
    // A "COMn" name is looked up in the environment first, then through the callback, and last by
    // number: COM3 becomes /dev/ttyS2. Empty answers are passed over, so the result is empty only
    // when the port name is.
    std::string devicePath(const std::string& port) const {
        const auto number = comNumber(port);
        if (!number) return port;
        const std::string variable = "QUELVARN_COM" + std::to_string(*number);
        if (const char* mapped = std::getenv(variable.c_str()); mapped && *mapped) return mapped;
        if (comNameToDevice_) {
            if (std::string mapped = comNameToDevice_(port); !mapped.empty()) return mapped;
        }
        return "/dev/ttyS" + std::to_string(*number - 1);
    }

    bool applySettings(int baud, int bits, char parity, int stopBits, bool softFlow,
                       bool hardFlow) {
        const auto speed = speedFor(baud);
        const auto size = sizeFor(bits);
        const bool parityOk = parity == 'N' || parity == 'E' || parity == 'O';
        // Checked before the device is touched, so a refused value changes nothing. For stopBits,
        // 0 means one stop bit and 2 means two; 1 is refused.
        if (!speed || !size || !parityOk || (stopBits != 0 && stopBits != 2)) {
            fail(EINVAL);
            return false;
        }
        termios tio{};
        if (::tcgetattr(fd_, &tio) != 0) {
            fail(errno);
            return false;
        }
        ::cfmakeraw(&tio);
        // These fields are cleared first because the bits set below are only added, and the device
        // may still carry an earlier user's settings.
        tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
        // CLOCAL ignores the modem's carrier line, so a cable without it works; CREAD turns the
        // receiver on.
        tio.c_cflag |= *size | CLOCAL | CREAD;
        if (parity != 'N') tio.c_cflag |= PARENB;
        if (parity == 'O') tio.c_cflag |= PARODD;
        if (stopBits == 2) tio.c_cflag |= CSTOPB;
        if (hardFlow) tio.c_cflag |= CRTSCTS;
        // cfmakeraw() clears IXON but not IXOFF or IXANY, so all three are cleared here.
        tio.c_iflag &= ~(IXON | IXOFF | IXANY);
        if (softFlow) tio.c_iflag |= IXON | IXOFF;
        // Reads are paced by poll(); read() then takes whatever is there.
        tio.c_cc[VMIN] = 1;
        tio.c_cc[VTIME] = 0;
        if (::cfsetispeed(&tio, *speed) != 0 || ::cfsetospeed(&tio, *speed) != 0 ||
            ::tcsetattr(fd_, TCSANOW, &tio) != 0) {
            fail(errno);
            return false;
        }
        return true;
    }

    void fail(int error) { lastError_ = error; }

    // Callers pass errno as the argument, so it is read before closePort() makes system calls that
    // could change it.
    void failAndClose(int error) {
        closePort();
        lastError_ = error;
    }

    void closePort() {
        buffer_.clear();
        next_ = 0;
        if (fd_ < 0) return;
        // Exclusivity stays on the tty until cleared, even after our close.
        if (exclusive_) ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);  // also drops the flock
        fd_ = -1;
        exclusive_ = false;
        stalled_ = false;
    }

    const std::function<std::string(const std::string&)> comNameToDevice_;
    int fd_ = -1;
    bool exclusive_ = false;
    bool stalled_ = false;  // the last send found the port full and dropped bytes
    int lastError_ = 0;
    std::string buffer_;  // bytes taken in from the port and not yet handed out
    std::size_t next_ = 0;
};

}  // namespace

// The callback may be empty; devicePath() then skips that step.
std::unique_ptr<BlockSerial> makePosixSerial(
    std::function<std::string(const std::string&)> comNameToDevice) {
    return std::make_unique<PosixSerial>(std::move(comNameToDevice));
}

}  // namespace qv::io
