/*
 * Sets the data lines of a parallel port through Linux ppdev, choosing the port by its I/O
 * address. The first write to an address scans the proc folder for the parport with that base
 * address, then opens and claims the matching device. The claimed descriptor is kept in a map by
 * address, so later writes go straight to it until one fails. Device calls go through a table of
 * functions, which the default factory fills with the real system calls.
 */
#include "platform/io/parallel_port.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qv::io {
namespace {

namespace fs = std::filesystem;

// First whitespace-separated token of a base-addr file as a decimal number. The kernel writes
// "<base>\t<base_hi>\n"; anything else (hex, garbage, empty) matches no address.
std::optional<unsigned long> parseBaseAddress(const std::string& text) {
    const auto begin = std::find_if_not(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isspace(c) != 0; });
    const auto end =
        std::find_if(begin, text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    // An empty or all-blank text leaves both iterators at the end, so there is no token to parse.
    if (begin == end) return std::nullopt;
    const char* first = text.data() + (begin - text.begin());
    const char* last = text.data() + (end - text.begin());
    unsigned long value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole token must be digits: "888" gives 888, while "0x378" parses as 0, stops at the x
    // and is refused here. A number too large for the type is refused through ec.
    if (ec != std::errc{} || ptr != last) return std::nullopt;
    return value;
}

// Gives the number behind the prefix, so "parport10" yields 10. The bare prefix or trailing
// characters, as in "parport1a", yield nothing.
std::optional<int> parportNumber(const std::string& name) {
    constexpr std::string_view kPrefix = "parport";
    if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) {
        return std::nullopt;
    }
    int number = 0;
    const char* last = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data() + kPrefix.size(), last, number);
    if (ec != std::errc{} || ptr != last) return std::nullopt;
    return number;
}

// The /dev path of the lowest-numbered parport whose base address is `address`.
std::optional<std::string> findDevice(const std::string& procRoot, const std::string& devRoot,
                                      std::uint16_t address) {
    std::error_code ec;
    fs::directory_iterator it(procRoot, ec);
    if (ec) return std::nullopt;
    std::vector<std::pair<int, std::string>> ports;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (const auto number = parportNumber(name)) ports.emplace_back(*number, name);
    }
    // Directory order is arbitrary, so sorting makes the choice repeatable. Comparing numbers puts
    // parport2 before parport10, which sorting by name would not.
    std::sort(ports.begin(), ports.end());
    for (const auto& [number, name] : ports) {
        std::ifstream file(fs::path(procRoot) / name / "base-addr");
        if (!file) continue;
        const std::string text{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
        // An unparsable file gives an empty optional, which equals no address, not even 0.
        if (parseBaseAddress(text) == address) return (fs::path(devRoot) / name).string();
    }
    return std::nullopt;
}

// An opened and claimed ppdev descriptor; released and closed when it goes.
class ClaimedPort {
public:
    ClaimedPort(const PpdevOps& ops, int fd) : ops_(&ops), fd_(fd) {}
    // The source is left with -1, so its destructor does nothing. Without this, moving the port
    // into the map would release and close the descriptor still in use.
    ClaimedPort(ClaimedPort&& other) noexcept
        : ops_(other.ops_), fd_(std::exchange(other.fd_, -1)) {}
    ClaimedPort& operator=(ClaimedPort&&) = delete;
    ClaimedPort(const ClaimedPort&) = delete;
    ClaimedPort& operator=(const ClaimedPort&) = delete;
    ~ClaimedPort() {
        if (fd_ < 0) return;
        // The release needs the descriptor still open, so it comes before the close.
        ops_->release(fd_);
        ops_->close(fd_);
    }

    bool write(std::uint8_t value) const { return ops_->writeData(fd_, value); }

private:
    // Not owned: the table must outlive this object and stay at the same place in memory.
    const PpdevOps* ops_;
    int fd_;
};

class LinuxParallelPort final : public ParallelPort {
public:
    LinuxParallelPort(std::string procRoot, std::string devRoot, PpdevOps ops)
        : procRoot_(std::move(procRoot)), devRoot_(std::move(devRoot)), ops_(std::move(ops)) {}

    void Out32(std::uint16_t address, std::uint8_t value) override {
        auto it = ports_.find(address);
        if (it == ports_.end()) {
            // Failures are not remembered: a port that appears later (module loaded, cable
            // plugged, permissions fixed) is picked up on the next write.
            auto port = openPort(address);
            if (!port) return;
            it = ports_.emplace(address, std::move(*port)).first;
        }
        // A failed write drops the port so the next write starts afresh.
        if (!it->second.write(value)) ports_.erase(it);
    }

private:
    std::optional<ClaimedPort> openPort(std::uint16_t address) const {
        const auto device = findDevice(procRoot_, devRoot_, address);
        if (!device) return std::nullopt;
        const int fd = ops_.open(*device);
        if (fd < 0) return std::nullopt;
        // Without a claim there is nothing to release, so the descriptor is only closed. No
        // ClaimedPort exists yet to do it.
        if (!ops_.claim(fd)) {
            ops_.close(fd);
            return std::nullopt;
        }
        return ClaimedPort(ops_, fd);
    }

    const std::string procRoot_;
    const std::string devRoot_;
    const PpdevOps ops_;
    std::map<std::uint16_t, ClaimedPort> ports_;  // after ops_: released before ops_ goes
};

}  // namespace

PpdevOps linuxPpdevOps() {
    return PpdevOps{
        .open = [](const std::string& path) { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); },
        .claim = [](int fd) { return ::ioctl(fd, PPCLAIM) == 0; },
        .writeData =
            [](int fd, std::uint8_t value) {
                // PPWDATA takes a pointer to the byte, not its value.
                unsigned char byte = value;
                return ::ioctl(fd, PPWDATA, &byte) == 0;
            },
        .release = [](int fd) { ::ioctl(fd, PPRELEASE); },
        .close = [](int fd) { ::close(fd); },
    };
}

std::unique_ptr<ParallelPort> makeLinuxParallelPort(std::string procRoot, std::string devRoot) {
    return makeLinuxParallelPort(std::move(procRoot), std::move(devRoot), linuxPpdevOps());
}

std::unique_ptr<ParallelPort> makeLinuxParallelPort(std::string procRoot, std::string devRoot,
                                                    PpdevOps ops) {
    return std::make_unique<LinuxParallelPort>(std::move(procRoot), std::move(devRoot),
                                               std::move(ops));
}

}  // namespace qv::io
