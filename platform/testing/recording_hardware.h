#pragma once

// Stand-ins for the switching hardware that record what the controller asks of it, so
// controller tests can check relay sequences without a rig attached.

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/io/ftdi.h"
#include "platform/io/parallel_port.h"
#include "platform/io/shell.h"

namespace qv::testing {

class RecordingParallelPort final : public io::ParallelPort {
public:
    struct Write {
        std::uint16_t address;
        std::uint8_t value;
        bool operator==(const Write&) const = default;
    };

    void Out32(std::uint16_t address, std::uint8_t value) override;

    std::vector<Write> writes() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Write> writes_;
};

// Records every call as a line: "FT_Open 0", "FT_SetBaudRate 921600", "FT_SetBitMode FF 4",
// "FT_Write AA" (bytes in hex, space-separated), "FT_Close". Behaves like the real driver
// towards the caller: handles count up from 1, calls on a handle that is not open return
// kFtInvalidHandle, and FT_Open of an index beyond deviceCount() returns kFtDeviceNotFound.
class RecordingFtdi final : public io::Ftdi {
public:
    struct Call {
        std::string line;
        io::FtHandle handle;  // the handle passed, or for FT_Open the one handed out (0 if none)
        io::FtStatus status;
        bool operator==(const Call&) const = default;
    };

    io::FtStatus FT_Open(int deviceIndex, io::FtHandle& handle) override;
    io::FtStatus FT_SetBaudRate(io::FtHandle handle, unsigned long baud) override;
    io::FtStatus FT_SetBitMode(io::FtHandle handle, std::uint8_t pinMask,
                               std::uint8_t mode) override;
    io::FtStatus FT_Write(io::FtHandle handle, const void* buffer, unsigned long bytes,
                          unsigned long& written) override;
    io::FtStatus FT_Close(io::FtHandle handle) override;

    // `call` is the name, e.g. "FT_Write". A failing call is recorded, changes nothing and
    // returns `status`.
    void failNext(const std::string& call, int times, io::FtStatus status = io::kFtIoError);
    void failAlways(const std::string& call, io::FtStatus status = io::kFtIoError);
    void clearFailures();

    void setDeviceCount(int count);
    int deviceCount() const;

    std::vector<Call> calls() const;
    std::vector<std::string> lines() const;  // the calls' lines only
    std::set<io::FtHandle> openHandles() const;
    bool isOpen(io::FtHandle handle) const;
    void clearCalls();

private:
    struct Failure {
        int remaining;  // < 0 = always
        io::FtStatus status;
    };

    // The injected failure for `call`, or kFtOk; uses up one of a counted failure.
    io::FtStatus injected(const std::string& call);
    io::FtStatus record(std::string line, io::FtHandle handle, io::FtStatus status);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<std::string, Failure> failures_;
    std::set<io::FtHandle> open_;
    io::FtHandle nextHandle_ = 1;
    int deviceCount_ = 1;
};

class RecordingShell final : public io::Shell {
public:
    using io::Shell::ShellExecuteOpen;
    int ShellExecuteOpen(const std::string& path, const io::ShellStart& how) override;

    // The answer for every path without its own (default kShellStarted).
    void setResult(int result);
    // The answer for this exact path.
    void failPath(const std::string& path, int result = io::kShellFileNotFound);

    std::vector<std::string> paths() const;      // as passed, in order
    std::vector<io::ShellStart> starts() const;  // the folder and window of each, in order
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    std::vector<io::ShellStart> starts_;
    std::map<std::string, int> pathResults_;
    int result_ = io::kShellStarted;
};

}  // namespace qv::testing
