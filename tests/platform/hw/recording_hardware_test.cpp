#include "platform/testing/recording_hardware.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::testing {
namespace {

using io::FtHandle;
using io::FtStatus;

TEST(RecordingParallelPortTest, RecordsWritesInOrder) {
    RecordingParallelPort port;
    port.Out32(888, 0x01);
    port.Out32(632, 0xFF);
    port.Out32(888, 0x00);
    using Write = RecordingParallelPort::Write;
    // Address 888 appears twice: writes are kept as a sequence, not merged by address.
    EXPECT_EQ(port.writes(), (std::vector<Write>{{888, 0x01}, {632, 0xFF}, {888, 0x00}}));
    port.clear();
    EXPECT_TRUE(port.writes().empty());
}

TEST(RecordingFtdiTest, RecordsARelayCardSession) {
    RecordingFtdi ftdi;
    FtHandle handle = 0;
    ASSERT_EQ(ftdi.FT_Open(0, handle), io::kFtOk);
    EXPECT_TRUE(ftdi.isOpen(handle));
    EXPECT_EQ(ftdi.FT_SetBaudRate(handle, 921600), io::kFtOk);
    EXPECT_EQ(ftdi.FT_SetBitMode(handle, 0xFF, io::kFtBitModeSyncBitBang), io::kFtOk);
    const unsigned char bytes[] = {0xAA, 0x05};
    unsigned long written = 0;
    // The length decides what is logged, not the array: 1 gives "AA", and 2 below gives "AA 05".
    EXPECT_EQ(ftdi.FT_Write(handle, bytes, 1, written), io::kFtOk);
    EXPECT_EQ(written, 1u);
    EXPECT_EQ(ftdi.FT_Write(handle, bytes, 2, written), io::kFtOk);
    EXPECT_EQ(ftdi.FT_Close(handle), io::kFtOk);

    // Mask, mode and data bytes are logged in upper-case hex, the baud rate in decimal. The handle
    // is kept beside the line, not in it.
    EXPECT_EQ(ftdi.lines(),
              (std::vector<std::string>{"FT_Open 0", "FT_SetBaudRate 921600", "FT_SetBitMode FF 4",
                                        "FT_Write AA", "FT_Write AA 05", "FT_Close"}));
    // This takes in FT_Open, whose record holds the handle it gave out.
    for (const auto& call : ftdi.calls()) EXPECT_EQ(call.handle, handle) << call.line;
    EXPECT_TRUE(ftdi.openHandles().empty());
}

TEST(RecordingFtdiTest, BehavesLikeTheDriverOnBadHandlesAndIndexes) {
    RecordingFtdi ftdi;
    FtHandle first = 0;
    FtHandle second = 0;
    EXPECT_EQ(ftdi.FT_Open(1, second), io::kFtDeviceNotFound);  // one device by default
    EXPECT_EQ(second, 0u);
    ftdi.setDeviceCount(2);
    ASSERT_EQ(ftdi.FT_Open(0, first), io::kFtOk);
    ASSERT_EQ(ftdi.FT_Open(1, second), io::kFtOk);
    EXPECT_NE(first, second);
    EXPECT_EQ(ftdi.openHandles(), (std::set<FtHandle>{first, second}));

    EXPECT_EQ(ftdi.FT_Close(first), io::kFtOk);
    // Starts at 9 to show that a refused write sets the count to 0.
    unsigned long written = 9;
    const unsigned char byte = 1;
    EXPECT_EQ(ftdi.FT_Write(first, &byte, 1, written), io::kFtInvalidHandle);
    EXPECT_EQ(written, 0u);
    // The first close forgot the handle, so a second one is refused like handle 0.
    EXPECT_EQ(ftdi.FT_Close(first), io::kFtInvalidHandle);
    EXPECT_EQ(ftdi.FT_Close(0), io::kFtInvalidHandle);
    EXPECT_EQ(ftdi.openHandles(), (std::set<FtHandle>{second}));
}

TEST(RecordingFtdiTest, FailsNamedCallsForACountOrAlways) {
    RecordingFtdi ftdi;
    FtHandle handle = 0;
    // The count is used up by the next two opens; the third succeeds without clearFailures.
    ftdi.failNext("FT_Open", 2);
    EXPECT_EQ(ftdi.FT_Open(0, handle), io::kFtIoError);
    EXPECT_EQ(ftdi.FT_Open(0, handle), io::kFtIoError);
    EXPECT_EQ(handle, 0u);
    ASSERT_EQ(ftdi.FT_Open(0, handle), io::kFtOk);

    ftdi.failAlways("FT_Write", io::kFtDeviceNotFound);
    const unsigned char byte = 0x0F;
    unsigned long written = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ftdi.FT_Write(handle, &byte, 1, written), io::kFtDeviceNotFound);
    }
    ftdi.failNext("FT_Close", 1);
    EXPECT_EQ(ftdi.FT_Close(handle), io::kFtIoError);
    EXPECT_TRUE(ftdi.isOpen(handle)) << "a failed close changes nothing";

    // Ends the standing FT_Write failure, which no count would use up.
    ftdi.clearFailures();
    EXPECT_EQ(ftdi.FT_Write(handle, &byte, 1, written), io::kFtOk);
    EXPECT_EQ(ftdi.FT_Close(handle), io::kFtOk);

    const auto calls = ftdi.calls();
    // Failed calls are recorded too: 3 opens, 3 failed writes, 1 failed close, then 1 write and 1
    // close make 9.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[3], (RecordingFtdi::Call{"FT_Write 0F", handle, io::kFtDeviceNotFound}));
    EXPECT_EQ(calls[6], (RecordingFtdi::Call{"FT_Close", handle, io::kFtIoError}));
}

TEST(RecordingShellTest, RecordsPathsAndAnswersAsConfigured) {
    RecordingShell shell;
    EXPECT_EQ(shell.ShellExecuteOpen("C:\\Brew\\done.bat"), io::kShellStarted);
    shell.failPath("missing.cmd");
    EXPECT_EQ(shell.ShellExecuteOpen("missing.cmd"), io::kShellFileNotFound);
    // Changes the answer for other paths; one named in failPath keeps its own result, as the
    // second missing.cmd shows.
    shell.setResult(io::kShellAccessDenied);
    EXPECT_EQ(shell.ShellExecuteOpen("other.sh"), io::kShellAccessDenied);
    EXPECT_EQ(shell.ShellExecuteOpen("missing.cmd"), io::kShellFileNotFound);
    EXPECT_EQ(shell.paths(), (std::vector<std::string>{"C:\\Brew\\done.bat", "missing.cmd",
                                                       "other.sh", "missing.cmd"}));
}

}  // namespace
}  // namespace qv::testing
