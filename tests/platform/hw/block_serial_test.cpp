#include "platform/io/block_serial.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

namespace qv::io {
namespace {

using namespace std::string_literals;
using std::chrono::steady_clock;

// An upper limit for waits that should succeed. A passing test goes on as soon as its data is
// there, so a generous value costs time only on failure.
constexpr auto kPatience = std::chrono::seconds(5);

// A pseudo-terminal: the port under test opens the slave by name, the test plays the card on
// the master. The test keeps its own slave descriptor so the master never sees a hang-up.
class Pty {
public:
    // If no terminal can be had, the name stays empty and the fixture's SetUp fails the test on
    // that.
    Pty() {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0) name_ = name;
    }
    // A copy would close the same descriptors a second time.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    ~Pty() {
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
    }

    const std::string& name() const { return name_; }
    int slave() const { return slave_; }

    // The card is gone: the port's side of the line is hung up.
    void hangUp() {
        ::close(master_);
        master_ = -1;
    }

    // ASSERT_EQ needs a function that returns void, and a failure leaves only this helper: the
    // calling test runs on.
    void write(const std::string& bytes) const {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Everything the port sent so far: reads until nothing more comes for a while.
    std::string drain() const {
        std::string received;
        pollfd pfd{.fd = master_, .events = POLLIN, .revents = 0};
        char buffer[4096];
        while (::poll(&pfd, 1, 200) > 0) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
        return received;
    }

    // Waits for `count` bytes from the port (or gives up after kPatience).
    std::string read(std::size_t count) const {
        std::string received;
        const auto deadline = steady_clock::now() + kPatience;
        while (received.size() < count && steady_clock::now() < deadline) {
            pollfd pfd{.fd = master_, .events = POLLIN, .revents = 0};
            // Waiting in steps of 100 ms lets the loop look at the deadline again even when
            // nothing arrives.
            if (::poll(&pfd, 1, 100) <= 0) continue;
            char buffer[256];
            // Never takes more than was asked for, so any further bytes stay in the terminal for
            // the next read.
            const ssize_t n =
                ::read(master_, buffer, std::min(sizeof buffer, count - received.size()));
            if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
        }
        // After a time-out this is the part that did arrive, so the caller's comparison shows how
        // far the port got.
        return received;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
};

// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
        // The value is copied at once because the setenv below may invalidate the pointer from
        // getenv. An unset variable leaves old_ without a value, which keeps it apart from one set
        // to an empty text.
        if (const char* old = ::getenv(name_.c_str())) old_ = old;
        ::setenv(name_.c_str(), value.c_str(), 1);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

class SerialTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(pty.name().empty()) << "no pseudo-terminal"; }

    void connect() {
        serial->Connect(pty.name());
        ASSERT_EQ(serial->LastError(), 0);
    }

    // Declared before the port so that it is destroyed after it: the terminal still exists while
    // the port object goes away.
    Pty pty;
    std::unique_ptr<BlockSerial> serial = makePosixSerial();
};

TEST_F(SerialTest, ConnectAndConfigSetARawLine) {
    serial->Connect(pty.name());
    EXPECT_EQ(serial->LastError(), 0);
    serial->Config(9600, 8, 'N', 0, false, false);
    EXPECT_EQ(serial->LastError(), 0);

    // Line settings belong to the terminal and not to a descriptor, so the test's own slave
    // descriptor shows what the port has set.
    termios tio{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &tio), 0);
    // Any of these would disturb binary data: ICANON holds input back until a line ends, ECHO
    // sends it back to the card, and ISIG turns certain bytes into signals.
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B9600));
}

struct ConfigCase {
    std::string label;
    int baud;
    int bits;
    char parity;
    // A code and not a count: 0 leaves CSTOPB clear, 2 sets it, and 1 is refused.
    int stopBits;
    bool softFlow;
    bool hardFlow;
    bool valid;
};
// googletest finds this by its name and signature and shows the label for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const ConfigCase& c, std::ostream* os) {
    *os << c.label;
}

class SerialConfigTest : public SerialTest, public ::testing::WithParamInterface<ConfigCase> {};

// A pseudo-terminal always keeps 8 data bits without parity, whatever is asked, so the
// settings checked here are the ones it keeps.
TEST_P(SerialConfigTest, AcceptsTheStandardSettingsOnly) {
    const ConfigCase& c = GetParam();
    connect();
    serial->Config(c.baud, c.bits, c.parity, c.stopBits, c.softFlow, c.hardFlow);
    if (!c.valid) {
        // The port is connected and its last error was 0, so EINVAL can only come from the
        // rejected settings.
        EXPECT_EQ(serial->LastError(), EINVAL);
        return;
    }
    ASSERT_EQ(serial->LastError(), 0);
    termios tio{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &tio), 0);
    // Even2Stop, for example, must leave PARODD clear, CSTOPB set and the flow control flags
    // clear.
    EXPECT_EQ((tio.c_cflag & PARODD) != 0, c.parity == 'O');
    EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.stopBits == 2);
    EXPECT_EQ((tio.c_iflag & IXON) != 0, c.softFlow);
    EXPECT_EQ((tio.c_iflag & IXOFF) != 0, c.softFlow);
    EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, c.hardFlow);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);
}

// The labels become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, SerialConfigTest,
    ::testing::Values(ConfigCase{"Slowest", 300, 8, 'N', 0, false, false, true},
                      ConfigCase{"Even2Stop", 19200, 7, 'E', 2, false, false, true},
                      ConfigCase{"OddBothFlows", 115200, 8, 'O', 0, true, true, true},
                      ConfigCase{"Fastest", 921600, 5, 'N', 2, false, true, true},
                      ConfigCase{"OddBaud", 12345, 8, 'N', 0, false, false, false},
                      ConfigCase{"BeyondFastest", 1000000, 8, 'N', 0, false, false, false},
                      ConfigCase{"ZeroBaud", 0, 8, 'N', 0, false, false, false},
                      ConfigCase{"NineBits", 9600, 9, 'N', 0, false, false, false},
                      ConfigCase{"FourBits", 9600, 4, 'N', 0, false, false, false},
                      ConfigCase{"MarkParity", 9600, 8, 'M', 0, false, false, false},
                      ConfigCase{"OneAndHalfStop", 9600, 8, 'N', 1, false, false, false}),
    [](const auto& info) { return info.param.label; });

TEST_F(SerialTest, ConfigBeforeConnectFails) {
    serial->Config(9600, 8, 'N', 0, false, false);
    EXPECT_NE(serial->LastError(), 0);
}

TEST_F(SerialTest, SendsBytesUnchanged) {
    connect();
    serial->Config(9600, 8, 'N', 0, false, false);
    // The s suffix keeps the zero byte: as a plain C string the text would end after two bytes.
    // The nine control and high bytes include CR, LF, XON and XOFF, which a line that is not raw
    // may change or act on.
    const std::string bytes = "\xFF\x01\x00\r\n\x11\x13\x7F\x80"s + "FF0101";
    serial->SendString(bytes);
    EXPECT_EQ(serial->LastError(), 0);
    EXPECT_EQ(pty.read(bytes.size()), bytes);
}

// A peer that never reads fills the line within seconds of frames. From then on each frame
// is dropped (a cut one at most, at the point where the line filled) instead of holding the
// sender, and once the peer reads again the frames go out whole.
TEST_F(SerialTest, APeerThatStopsReadingCostsFramesButNeverHoldsTheSender) {
    connect();
    serial->Config(19200, 8, 'N', 0, false, false);
    const std::string frame = "CHRpaytdK78.0k21.5c";
    std::size_t sent = 0;
    // A pty holds some 20 KB: far less than this many frames.
    while (sent < 100'000 && serial->LastError() == 0) {
        serial->SendString(frame);
        ++sent;
    }
    ASSERT_EQ(serial->LastError(), EAGAIN) << sent << " frames went out";
    serial->SendString(frame);
    EXPECT_EQ(serial->LastError(), EAGAIN);

    // What went out are frames, whole or cut short, never the end of one without its start.
    const std::string received = pty.drain();
    std::size_t whole = 0;
    for (std::size_t at = 0; at < received.size();) {
        const std::size_t next = std::min(received.find('C', at + 1), received.size());
        const std::string piece = received.substr(at, next - at);
        EXPECT_TRUE(frame.starts_with(piece)) << piece;
        whole += piece == frame;
        at = next;
    }
    EXPECT_GT(whole, 100u);

    serial->SendString(frame);
    EXPECT_EQ(serial->LastError(), 0);
    EXPECT_EQ(pty.read(frame.size()), frame);
}

TEST_F(SerialTest, ASendAfterThePeerHungUpFails) {
    connect();
    pty.hangUp();
    serial->SendString("FF0101");
    EXPECT_EQ(serial->LastError(), EIO);
}

TEST_F(SerialTest, ReceivesBytesThenTimesOut) {
    connect();
    // Config is not called here, so Connect alone must leave the line raw; with the usual terminal
    // settings the CR would arrive as 0x0A.
    pty.write("\xFF\x00\r\x41"s);
    for (const int expected : {0xFF, 0x00, 0x0D, 0x41}) {
        EXPECT_EQ(serial->RecvByte(5000), expected);
        EXPECT_EQ(serial->LastError(), 0);
    }
    // A time-out returns 0 just like the real zero byte above, so only LastError tells the two
    // apart.
    EXPECT_EQ(serial->RecvByte(20), 0);
    EXPECT_EQ(serial->LastError(), kSerialTimeout);

    pty.write("\x07");  // a time-out does not spoil later reads
    EXPECT_EQ(serial->RecvByte(5000), 7);
    EXPECT_EQ(serial->LastError(), 0);
}

TEST_F(SerialTest, WaitingDataCountsBytesNotYetTakenIn) {
    connect();
    EXPECT_EQ(serial->WaitingData(), 0);
    pty.write("abc");
    // Bytes written to the master may take a moment to show up at the slave. This polls until they
    // do or the deadline passes, and leaves the verdict to the check that follows.
    const auto waitFor = [&](int count) {
        const auto deadline = steady_clock::now() + kPatience;
        while (serial->WaitingData() < count && steady_clock::now() < deadline) ::usleep(1000);
    };
    waitFor(3);
    EXPECT_EQ(serial->WaitingData(), 3);
    // The first read takes in all three: they are no longer waiting at the port.
    EXPECT_EQ(serial->RecvByte(1000), 'a');
    EXPECT_EQ(serial->WaitingData(), 0);

    // Bytes that come later are counted while the earlier ones are still handed out first.
    pty.write("de");
    waitFor(2);
    // Two and not four: "b" and "c" are already inside the port object.
    EXPECT_EQ(serial->WaitingData(), 2);
    for (const char expected : std::string("bcde")) EXPECT_EQ(serial->RecvByte(1000), expected);
    EXPECT_EQ(serial->WaitingData(), 0);
    EXPECT_EQ(serial->RecvByte(5), 0);
    EXPECT_EQ(serial->LastError(), kSerialTimeout);
}

TEST_F(SerialTest, ClosingDropsBytesTakenIn) {
    connect();
    pty.write("xyz");
    // This read also takes in "y" and "z", which then wait inside the object and not in the
    // terminal.
    EXPECT_EQ(serial->RecvByte(5000), 'x');
    serial->CloseSocket();
    connect();
    // Without the drop on closing, this would return "y" from the earlier connection.
    EXPECT_EQ(serial->RecvByte(20), 0);
    EXPECT_EQ(serial->LastError(), kSerialTimeout);
}

TEST_F(SerialTest, ConnectToMissingDeviceFails) {
    serial->Connect("/dev/quelvarn-no-such-port");
    EXPECT_EQ(serial->LastError(), ENOENT);
    // A failed Connect leaves no open port behind, so Config has to fail too.
    serial->Config(9600, 8, 'N', 0, false, false);
    EXPECT_NE(serial->LastError(), 0);
}

TEST_F(SerialTest, APortHeldByAnotherObjectIsBusy) {
    connect();
    // Both objects live in one process, so a lock that belongs to the process, such as a POSIX
    // record lock, would not keep the second one out.
    const auto other = makePosixSerial();
    other->Connect(pty.name());
    EXPECT_NE(other->LastError(), 0);

    // The loser's failed attempt must leave the holder working.
    serial->SendString("ok");
    EXPECT_EQ(pty.read(2), "ok");

    serial->CloseSocket();
    other->Connect(pty.name());
    EXPECT_EQ(other->LastError(), 0);
}

TEST_F(SerialTest, ClosedPortTransmitsNothing) {
    serial->SendString("never");  // not yet connected
    EXPECT_NE(serial->LastError(), 0);
    connect();
    serial->CloseSocket();
    // A successful close also clears the error left by the refused send.
    EXPECT_EQ(serial->LastError(), 0);
    serial->CloseSocket();  // closing again is harmless
    EXPECT_EQ(serial->LastError(), 0);
    serial->SendString("lost");
    EXPECT_NE(serial->LastError(), 0);
    EXPECT_EQ(serial->RecvByte(10), 0);
    EXPECT_NE(serial->LastError(), 0);

    // Whatever arrives first after reconnecting shows nothing went out while closed.
    connect();
    serial->SendString("M");
    // Had either refused text gone out, the first byte would be "n" or "l".
    EXPECT_EQ(pty.read(1), "M");
}

TEST_F(SerialTest, ComNameMapsThroughTheEnvironment) {
    // The variable's name is the prefix followed by the COM name, its value the device to open.
    const ScopedEnv env("QUELVARN_COM7", pty.name());
    serial->Connect("COM7");
    ASSERT_EQ(serial->LastError(), 0);
    serial->SendString("x");
    EXPECT_EQ(pty.read(1), "x");
}

TEST_F(SerialTest, ComNameMapsThroughTheGivenFunction) {
    std::string asked;
    // The lower-case name counts as a COM name too and reaches the function as it was given. The
    // function refers to the local variable, so Connect may only run while that exists.
    serial = makePosixSerial([&](const std::string& name) {
        asked = name;
        return name == "com3" ? pty.name() : std::string();
    });
    serial->Connect("com3");
    ASSERT_EQ(serial->LastError(), 0);
    EXPECT_EQ(asked, "com3");
    serial->SendString("y");
    EXPECT_EQ(pty.read(1), "y");
}

TEST_F(SerialTest, EnvironmentBeatsTheGivenFunction) {
    const ScopedEnv env("QUELVARN_COM4", pty.name());
    // The function names a device that does not exist, so Connect can succeed only through the
    // variable.
    serial = makePosixSerial([](const std::string&) { return "/dev/quelvarn-no-such-port"s; });
    serial->Connect("COM4");
    EXPECT_EQ(serial->LastError(), 0);
}

TEST_F(SerialTest, UnmappedComNameWithoutADeviceFails) {
    serial = makePosixSerial([](const std::string&) { return std::string(); });
    serial->Connect("COM256");  // /dev/ttyS255: no such port here
    // Only failure is checked, since the error code may differ from machine to machine.
    EXPECT_NE(serial->LastError(), 0);
}

}  // namespace
}  // namespace qv::io
