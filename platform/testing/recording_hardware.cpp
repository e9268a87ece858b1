/*
 * Keeps in-memory logs of port writes, FTDI calls and shell starts, and answers with results that
 * the test can set. Each public method takes its object's mutex, and the getters return copies, so
 * a test can look at the logs while another thread drives the hardware. In the FTDI part a call
 * builds its line, asks injected() for a planned failure, then checks its arguments, and every
 * outcome passes through record().
 */
#include "platform/testing/recording_hardware.h"

#include <cstdio>
#include <utility>

namespace qv::testing {
namespace {

// Two digits and the closing null fill the three characters; 10 gives "0A".
std::string hexByte(std::uint8_t value) {
    char text[3] = {};
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

void RecordingParallelPort::Out32(std::uint16_t address, std::uint8_t value) {
    const std::lock_guard lock(mutex_);
    writes_.push_back({address, value});
}

std::vector<RecordingParallelPort::Write> RecordingParallelPort::writes() const {
    const std::lock_guard lock(mutex_);
    return writes_;
}

void RecordingParallelPort::clear() {
    const std::lock_guard lock(mutex_);
    writes_.clear();
}

io::FtStatus RecordingFtdi::FT_Open(int deviceIndex, io::FtHandle& handle) {
    const std::lock_guard lock(mutex_);
    // Cleared first, so that both failing paths leave the caller with handle 0.
    handle = 0;
    std::string line = "FT_Open " + std::to_string(deviceIndex);
    // The planned failure comes before the index check, so it wins even for a device that does not
    // exist.
    if (const io::FtStatus failure = injected("FT_Open")) {
        return record(std::move(line), 0, failure);
    }
    if (deviceIndex < 0 || deviceIndex >= deviceCount_) {
        return record(std::move(line), 0, io::kFtDeviceNotFound);
    }
    // Numbers are not reused: open, close and open again hands out 1 and then 2, so a stale handle
    // stays invalid.
    handle = nextHandle_++;
    open_.insert(handle);
    return record(std::move(line), handle, io::kFtOk);
}

io::FtStatus RecordingFtdi::FT_SetBaudRate(io::FtHandle handle, unsigned long baud) {
    const std::lock_guard lock(mutex_);
    std::string line = "FT_SetBaudRate " + std::to_string(baud);
    if (const io::FtStatus failure = injected("FT_SetBaudRate")) {
        return record(std::move(line), handle, failure);
    }
    return record(std::move(line), handle,
                  open_.contains(handle) ? io::kFtOk : io::kFtInvalidHandle);
}

io::FtStatus RecordingFtdi::FT_SetBitMode(io::FtHandle handle, std::uint8_t pinMask,
                                          std::uint8_t mode) {
    const std::lock_guard lock(mutex_);
    std::string line = "FT_SetBitMode " + hexByte(pinMask) + " " + std::to_string(mode);
    if (const io::FtStatus failure = injected("FT_SetBitMode")) {
        return record(std::move(line), handle, failure);
    }
    return record(std::move(line), handle,
                  open_.contains(handle) ? io::kFtOk : io::kFtInvalidHandle);
}

io::FtStatus RecordingFtdi::FT_Write(io::FtHandle handle, const void* buffer, unsigned long bytes,
                                     unsigned long& written) {
    const std::lock_guard lock(mutex_);
    // Stays 0 on every failing path; a successful write reports all bytes as written.
    written = 0;
    std::string line = "FT_Write";
    const auto* data = static_cast<const std::uint8_t*>(buffer);
    // The bytes are added before any check, so a rejected write still shows what was sent. A null
    // buffer leaves the bare "FT_Write".
    for (unsigned long i = 0; data != nullptr && i < bytes; ++i) line += " " + hexByte(data[i]);
    if (const io::FtStatus failure = injected("FT_Write")) {
        return record(std::move(line), handle, failure);
    }
    if (!open_.contains(handle)) return record(std::move(line), handle, io::kFtInvalidHandle);
    // A null buffer is accepted when the length is 0.
    if (data == nullptr && bytes > 0) {
        return record(std::move(line), handle, io::kFtInvalidParameter);
    }
    written = bytes;
    return record(std::move(line), handle, io::kFtOk);
}

io::FtStatus RecordingFtdi::FT_Close(io::FtHandle handle) {
    const std::lock_guard lock(mutex_);
    // Returns before the erase, so after a planned failure the handle is still open and can be
    // closed again.
    if (const io::FtStatus failure = injected("FT_Close")) {
        return record("FT_Close", handle, failure);
    }
    // erase() returns how many entries it removed, so closing the same handle twice gives
    // kFtInvalidHandle the second time.
    if (open_.erase(handle) == 0) return record("FT_Close", handle, io::kFtInvalidHandle);
    return record("FT_Close", handle, io::kFtOk);
}

// Replaces any earlier plan for the same call. Zero or less removes the plan, even one from
// failAlways(); a negative count must not be stored, as it would mean failing forever.
void RecordingFtdi::failNext(const std::string& call, int times, io::FtStatus status) {
    const std::lock_guard lock(mutex_);
    if (times <= 0) {
        failures_.erase(call);
        return;
    }
    failures_[call] = Failure{times, status};
}

void RecordingFtdi::failAlways(const std::string& call, io::FtStatus status) {
    const std::lock_guard lock(mutex_);
    failures_[call] = Failure{-1, status};
}

void RecordingFtdi::clearFailures() {
    const std::lock_guard lock(mutex_);
    failures_.clear();
}

// Affects later FT_Open calls only; handles already open stay open when the count drops.
void RecordingFtdi::setDeviceCount(int count) {
    const std::lock_guard lock(mutex_);
    deviceCount_ = count;
}

int RecordingFtdi::deviceCount() const {
    const std::lock_guard lock(mutex_);
    return deviceCount_;
}

std::vector<RecordingFtdi::Call> RecordingFtdi::calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> RecordingFtdi::lines() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    result.reserve(calls_.size());
    for (const Call& call : calls_) result.push_back(call.line);
    return result;
}

std::set<io::FtHandle> RecordingFtdi::openHandles() const {
    const std::lock_guard lock(mutex_);
    return open_;
}

bool RecordingFtdi::isOpen(io::FtHandle handle) const {
    const std::lock_guard lock(mutex_);
    return open_.contains(handle);
}

// Empties the log only: open handles, planned failures and the handle numbering carry on.
void RecordingFtdi::clearCalls() {
    const std::lock_guard lock(mutex_);
    calls_.clear();
}

// The caller must hold mutex_, which cannot be locked twice by one thread. With a count of 2, the
// first call lowers it to 1, the second removes the entry, and both return the failure; the third
// gets kFtOk. A negative count is never lowered.
io::FtStatus RecordingFtdi::injected(const std::string& call) {
    const auto it = failures_.find(call);
    if (it == failures_.end()) return io::kFtOk;
    // Copied out first, because erasing the entry below makes the iterator invalid.
    const io::FtStatus status = it->second.status;
    if (it->second.remaining > 0 && --it->second.remaining == 0) failures_.erase(it);
    return status;
}

// Also runs under the caller's lock. It hands the status back so that callers can log and return
// in one statement.
io::FtStatus RecordingFtdi::record(std::string line, io::FtHandle handle, io::FtStatus status) {
    calls_.push_back({std::move(line), handle, status});
    return status;
}

// The start is logged whatever the answer is, so failed starts appear in paths() and starts() as
// well.
int RecordingShell::ShellExecuteOpen(const std::string& path, const io::ShellStart& how) {
    const std::lock_guard lock(mutex_);
    paths_.push_back(path);
    starts_.push_back(how);
    const auto it = pathResults_.find(path);
    return it == pathResults_.end() ? result_ : it->second;
}

void RecordingShell::setResult(int result) {
    const std::lock_guard lock(mutex_);
    result_ = result;
}

void RecordingShell::failPath(const std::string& path, int result) {
    const std::lock_guard lock(mutex_);
    pathResults_[path] = result;
}

std::vector<std::string> RecordingShell::paths() const {
    const std::lock_guard lock(mutex_);
    return paths_;
}

std::vector<io::ShellStart> RecordingShell::starts() const {
    const std::lock_guard lock(mutex_);
    return starts_;
}

// The answers set by setResult() and failPath() stay in force.
void RecordingShell::clear() {
    const std::lock_guard lock(mutex_);
    paths_.clear();
    starts_.clear();
}

}  // namespace qv::testing
