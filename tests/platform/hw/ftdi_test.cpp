/*
 * Makes the library-backed FTDI calls with no device present and checks that they fail with a
 * status and zeroed outputs. A failed open supplies one of the handles that the later calls must
 * refuse.
 */
#include "platform/io/ftdi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qv::io {
namespace {

// This machine has no FTDI device attached.
TEST(LibFtdiTest, OpenWithoutADeviceFailsCleanly) {
    const auto ftdi = makeLibFtdi();
    for (const int index : {0, 1, -1}) {
        // Starts non-zero, so the check for 0 shows that a failed open overwrites the caller's
        // handle.
        FtHandle handle = 77;
        EXPECT_NE(ftdi->FT_Open(index, handle), kFtOk) << "index " << index;
        EXPECT_EQ(handle, 0u) << "index " << index;
    }
}

TEST(LibFtdiTest, CloseOfNoHandleIsHarmless) {
    const auto ftdi = makeLibFtdi();
    EXPECT_NE(ftdi->FT_Close(0), kFtOk);
    EXPECT_NE(ftdi->FT_Close(0), kFtOk);
}

TEST(LibFtdiTest, CallsOnHandlesThatAreNotOpenFail) {
    const auto ftdi = makeLibFtdi();
    FtHandle failedOpen = 0;
    // The status is ignored because what counts is the value left in the handle, which must be
    // refused like the made-up ones.
    ftdi->FT_Open(0, failedOpen);
    const unsigned char byte = 0xFF;
    const struct {
        std::string name;
        std::function<FtStatus(FtHandle)> call;
    } calls[] = {
        {"FT_SetBaudRate", [&](FtHandle h) { return ftdi->FT_SetBaudRate(h, 921600); }},
        {"FT_SetBitMode",
         [&](FtHandle h) { return ftdi->FT_SetBitMode(h, 0xFF, kFtBitModeSyncBitBang); }},
        {"FT_Write",
         [&](FtHandle h) {
             // Starting at 99 makes a missing reset visible: a refused write must report 0 bytes.
             unsigned long written = 99;
             const FtStatus status = ftdi->FT_Write(h, &byte, 1, written);
             EXPECT_EQ(written, 0u);
             return status;
         }},
        {"FT_Close", [&](FtHandle h) { return ftdi->FT_Close(h); }},
    };
    for (const auto& [name, call] : calls) {
        for (const FtHandle handle : {FtHandle{0}, failedOpen, FtHandle{1}, FtHandle{12345}}) {
            EXPECT_EQ(call(handle), kFtInvalidHandle) << name << " on handle " << handle;
        }
    }
}

}  // namespace
}  // namespace qv::io
