/*
 * Drives the Linux parallel port writer against a made-up proc and dev tree in a temp folder, with
 * the ppdev calls replaced by a fake that logs them. A write goes from an address to the port
 * folder whose base-addr starts with that number, then through open, claim and write on the device
 * of the same name. The claimed descriptor is kept for later writes and given up on a failed write
 * or on destruction, so the tests compare exact call sequences. The last test uses the real calls.
 */
#include "platform/io/parallel_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace qv::io {
namespace {

// Records the ppdev calls; each open hands out the next descriptor from 10.
struct FakePpdev {
    // Calls are logged before their outcome is decided, so failed ones show up too.
    std::vector<std::string> log;
    bool failOpen = false;
    bool failClaim = false;
    bool failWrite = false;
    int nextFd = 10;

    // The callbacks capture this, so the fake must stay where it is and outlive the port, whose
    // destructor still calls release and close.
    PpdevOps ops() {
        return PpdevOps{
            .open =
                [this](const std::string& path) {
                    log.push_back("open " + path);
                    // A failed open does not advance nextFd, so the first open that succeeds gives
                    // 10 even after failures.
                    return failOpen ? -1 : nextFd++;
                },
            .claim =
                [this](int fd) {
                    log.push_back("claim " + std::to_string(fd));
                    return !failClaim;
                },
            .writeData =
                [this](int fd, std::uint8_t value) {
                    log.push_back("write " + std::to_string(fd) + " " + std::to_string(value));
                    return !failWrite;
                },
            .release = [this](int fd) { log.push_back("release " + std::to_string(fd)); },
            .close = [this](int fd) { log.push_back("close " + std::to_string(fd)); },
        };
    }
};

class ParallelPortTest : public ::testing::Test {
protected:
    std::string proc() const { return (dir.path() / "proc").string(); }
    std::string dev() const { return (dir.path() / "dev").string(); }
    void addPort(const std::string& name, const std::string& baseAddr) const {
        dir.write("proc/" + name + "/base-addr", baseAddr);
    }

    test::TempDir dir;
    FakePpdev fake;
};

// One base-addr content and the address written to; matches tells whether that write should reach
// the port.
struct LookupCase {
    std::string label;
    std::string baseAddr;
    std::uint16_t address;
    bool matches;
};
// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.label;
}

class BaseAddressTest : public ParallelPortTest,
                        public ::testing::WithParamInterface<LookupCase> {};

TEST_P(BaseAddressTest, MatchesFirstDecimalNumberOnly) {
    addPort("parport0", GetParam().baseAddr);
    {
        // The port lives in its own block, so its release and close are in the log before the
        // comparison below.
        const auto port = makeLinuxParallelPort(proc(), dev(), fake.ops());
        port->Out32(GetParam().address, 0x5A);
    }
    const std::string device = dev() + "/parport0";
    if (GetParam().matches) {
        // 90 is 0x5A in decimal, the form in which the fake logs values.
        EXPECT_EQ(fake.log, (std::vector<std::string>{"open " + device, "claim 10", "write 10 90",
                                                      "release 10", "close 10"}));
    } else {
        EXPECT_TRUE(fake.log.empty());
    }
}

// The number must end at white space or at the end of the text: 8880 is not taken as 888, and
// 0x378, though equal to 888, matches neither 888 nor the 0 before its x. Text without a number
// does not count as address 0 either.
INSTANTIATE_TEST_SUITE_P(Formats, BaseAddressTest,
                         ::testing::Values(LookupCase{"Kernel", "888\t0\n", 888, true},
                                           LookupCase{"BaseOnly", "888\n", 888, true},
                                           LookupCase{"Spaces", "  888   1912\n", 888, true},
                                           LookupCase{"NoNewline", "888", 888, true},
                                           LookupCase{"OtherAddress", "888\t0\n", 632, false},
                                           LookupCase{"LongerNumber", "8880\t0\n", 888, false},
                                           LookupCase{"Hex", "0x378\n", 888, false},
                                           LookupCase{"HexIsNotZero", "0x378\n", 0, false},
                                           LookupCase{"Empty", "", 0, false},
                                           LookupCase{"Garbage", "abc\n", 0, false}),
                         [](const auto& info) { return info.param.label; });

TEST_F(ParallelPortTest, PicksThePortWithTheAddressAmongSeveral) {
    addPort("parport0", "888\t0\n");
    addPort("parport1", "632\t1912\n");
    addPort("parport2", "956\t0\n");
    // It holds the same 632 as parport1, so a lookup that took in this folder could open the wrong
    // device.
    dir.write("proc/default/base-addr", "632\n");  // not a port
    const auto port = makeLinuxParallelPort(proc(), dev(), fake.ops());

    port->Out32(632, 1);

    // The log ends at the write because the port object is still alive and keeps its claim.
    EXPECT_EQ(fake.log,
              (std::vector<std::string>{"open " + dev() + "/parport1", "claim 10", "write 10 1"}));
}

TEST_F(ParallelPortTest, KeepsEachPortClaimedUntilDestroyed) {
    addPort("parport0", "888\t0\n");
    addPort("parport1", "632\t0\n");
    {
        const auto port = makeLinuxParallelPort(proc(), dev(), fake.ops());
        port->Out32(888, 1);
        port->Out32(632, 2);
        // Going back to the first address must reuse descriptor 10, with no second open or claim.
        port->Out32(888, 3);
        EXPECT_EQ(fake.log, (std::vector<std::string>{"open " + dev() + "/parport0", "claim 10",
                                                      "write 10 1", "open " + dev() + "/parport1",
                                                      "claim 11", "write 11 2", "write 10 3"}));
        // Drops the calls so far, so the log then holds just what the destructor does: a release
        // and a close for two ports, 4 entries.
        fake.log.clear();
    }
    // Ports go in no particular order, but each is released before it is closed.
    ASSERT_EQ(fake.log.size(), 4u);
    for (const std::string fd : {"10", "11"}) {
        // A missing release gives end(), which is not less than any position, so the comparison
        // below fails in that case too.
        const auto release = std::find(fake.log.begin(), fake.log.end(), "release " + fd);
        const auto close = std::find(fake.log.begin(), fake.log.end(), "close " + fd);
        EXPECT_LT(release, close) << "port " << fd;
    }
}

TEST_F(ParallelPortTest, NoMatchingPortWritesNothing) {
    addPort("parport0", "888\t0\n");
    const auto port = makeLinuxParallelPort(proc(), dev(), fake.ops());
    port->Out32(632, 0xFF);
    EXPECT_TRUE(fake.log.empty());
}

TEST_F(ParallelPortTest, MissingProcTreeWritesNothing) {
    const auto port = makeLinuxParallelPort(proc() + "/absent", dev(), fake.ops());
    port->Out32(888, 0xFF);
    EXPECT_TRUE(fake.log.empty());
}

TEST_F(ParallelPortTest, FailedOpenWritesNothingAndIsRetriedLater) {
    addPort("parport0", "888\t0\n");
    const auto port = makeLinuxParallelPort(proc(), dev(), fake.ops());
    // The callbacks read the flags through the fake when they run, so a failure can be switched on
    // after the port is built.
    fake.failOpen = true;
    port->Out32(888, 1);
    EXPECT_EQ(fake.log, (std::vector<std::string>{"open " + dev() + "/parport0"}));

    fake.failOpen = false;
    fake.log.clear();
    // The failed open must not be remembered as a port, or this write would go to descriptor -1 or
    // be dropped.
    port->Out32(888, 2);
    EXPECT_EQ(fake.log,
              (std::vector<std::string>{"open " + dev() + "/parport0", "claim 10", "write 10 2"}));
}

TEST_F(ParallelPortTest, FailedClaimClosesWithoutWriting) {
    addPort("parport0", "888\t0\n");
    const auto port = makeLinuxParallelPort(proc(), dev(), fake.ops());
    fake.failClaim = true;
    port->Out32(888, 1);
    // A descriptor that was not claimed is closed without a release.
    EXPECT_EQ(fake.log,
              (std::vector<std::string>{"open " + dev() + "/parport0", "claim 10", "close 10"}));
}

TEST_F(ParallelPortTest, FailedWriteDropsThePortAndReopensNextTime) {
    addPort("parport0", "888\t0\n");
    const auto port = makeLinuxParallelPort(proc(), dev(), fake.ops());
    fake.failWrite = true;
    port->Out32(888, 1);
    fake.failWrite = false;
    port->Out32(888, 2);
    // The failed value 1 is not sent again. The port is released and closed at once, and the next
    // write opens it afresh as descriptor 11 and sends just the 2.
    EXPECT_EQ(fake.log, (std::vector<std::string>{
                            "open " + dev() + "/parport0", "claim 10", "write 10 1", "release 10",
                            "close 10", "open " + dev() + "/parport0", "claim 11", "write 11 2"}));
}

// The real ioctl calls against something that is not a parallel port: PPCLAIM fails, nothing
// is written, nothing is thrown.
TEST_F(ParallelPortTest, RealCallsOnANonPortWriteNothing) {
    addPort("parport0", "888\t0\n");
    addPort("parport1", "632\t0\n");
    const auto notAPort = dir.write("dev/parport0", "");  // parport1 has no device at all
    // Without the ops argument the port makes the real system calls.
    const auto port = makeLinuxParallelPort(proc(), dev());

    port->Out32(888, 0xAA);
    port->Out32(632, 0x55);

    // The regular file opens like a device, so a size of 0 shows that 0xAA was not written into it
    // after the failed claim.
    EXPECT_EQ(std::filesystem::file_size(notAPort), 0u);
    // Opening the missing device must not create a file in its place.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "dev" / "parport1"));
}

}  // namespace
}  // namespace qv::io
