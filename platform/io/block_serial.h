#pragma once

// Serial link to relay cards (KMTronic) and microcontroller boards. The calls keep the shape
// the controller was written against: every failure is reported through LastError(), never
// thrown.
//
// Port names: a device path (/dev/ttyUSB0, /dev/pts/5) is opened as given. "COM1".."COM256"
// are mapped to a device at Connect time, first match wins:
//   1. the environment variable QUELVARN_COM<n>, e.g. QUELVARN_COM3=/dev/ttyUSB0
//      (brewers with USB adapters set this; tests point it at a pseudo-terminal);
//   2. the mapping function given to makePosixSerial, when it returns a non-empty path;
//   3. /dev/ttyS<n-1>.
//
// A port is held exclusively (TIOCEXCL and an flock), so two of our programs never share one
// card: the second Connect fails with EBUSY.

#include <functional>
#include <memory>
#include <string>

namespace qv::io {

inline constexpr int kSerialTimeout = 9997;  // LastError() after RecvByte timed out

class BlockSerial {
public:
    virtual ~BlockSerial() = default;
    // "COM1".."COM256" or a device path. Opens raw at 9600 baud, 8N1, no flow control, with any
    // stale input dropped.
    virtual void Connect(const std::string& port) = 0;
    // parity 'N', 'E' or 'O'; stopBits 0 = 1 stop bit, 2 = 2 stop bits. Baud rates 300..921600
    // from the standard set; anything else gives EINVAL. Before Connect: EBADF.
    virtual void Config(int baud, int bits, char parity, int stopBits, bool softFlow,
                        bool hardFlow) = 0;
    // Sends the bytes unchanged; on a closed port transmits nothing (EBADF). Never blocks for
    // long: bytes the port cannot take within a few milliseconds are dropped (EAGAIN), and a
    // port that is still full from the last send drops at once.
    virtual void SendString(const std::string& bytes) = 0;
    // Next byte 0..255 from the object's own input buffer. When that is empty, every byte
    // waiting at the port is first taken into it, waiting up to timeoutMs for the first one;
    // when none comes, LastError() == kSerialTimeout and 0.
    virtual int RecvByte(int timeoutMs) = 0;
    // Bytes waiting at the port that are not yet in the object's input buffer.
    virtual int WaitingData() = 0;
    // Closing a closed port is harmless.
    virtual void CloseSocket() = 0;
    // 0 = success, kSerialTimeout = time-out, else an errno value.
    virtual int LastError() const = 0;

    bool RaiseExcept = false;  // kept for the callers' shape; we never raise
};

std::unique_ptr<BlockSerial> makePosixSerial(
    std::function<std::string(const std::string&)> comNameToDevice = {});

}  // namespace qv::io
