#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "platform/errors.h"
#include "platform/exchange/exchange_files.h"
#include "platform/io/files.h"
#include "tests/platform/temp_folder_test.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace qv::exchange {
namespace {

class Exchange : public qv::test::TempFolderTest {};

TEST_F(Exchange, TheLastLineAndTheCountOfEveryLayout) {
    struct Case {
        std::string content;
        std::optional<std::string> last;
        int lines;
    };
    const std::string crAtChunkEnd = std::string(64 * 1024 - 1, 'a') + "\r\nb;2.0\r\n";
    const Case cases[] = {
        {"", std::nullopt, 0},
        {"01-01-2000 00:00:00;21.0\r\n", "01-01-2000 00:00:00;21.0", 1},
        {"a;1\r\nb;2", "b;2", 2},         // no break after the last line
        {"a;1\r\n\r\n", "", 2},           // an empty last line counts
        {"a;1\rb;2\nc;3\r\n", "c;3", 3},  // CR, LF and CR LF alike
        {"a;1\n\rb;2", "b;2", 3},         // LF CR is two breaks
        {"x;56,5\r\n", "x;56,5", 1},
        {"a;21.5 \xB0"
         "C\r\n",
         "a;21.5 °C", 1},            // code page 1252 on disk
        {crAtChunkEnd, "b;2.0", 2},  // CR LF split across two reads
    };
    for (const auto& c : cases) {
        put(path("log.txt"), c.content);
        const TemperatureRead read = readTemperatureFile(path("log.txt"));
        EXPECT_EQ(read.lastLine, c.last) << c.content.substr(0, 40);
        EXPECT_EQ(read.lines, c.lines) << c.content.substr(0, 40);
        EXPECT_EQ(read.size, c.content.size());
    }
}

// The writers and the readers of both files meet: what one side writes, the other reads.
TEST_F(Exchange, WhatTheWritersWriteTheReadersRead) {
    const std::string log = path("log.txt");
    EXPECT_TRUE(seedTemperatureFileIfMissing(log));
    EXPECT_FALSE(seedTemperatureFileIfMissing(log));  // there is one now
    EXPECT_EQ(readTemperatureFile(log).lastLine, kSeedLine);
    appendTemperatureLine(log, "21.12.2026 10:00:00;63.5");
    EXPECT_EQ(bytes(log), std::string(kSeedLine) + "\r\n21.12.2026 10:00:00;63.5\r\n");
    EXPECT_EQ(readTemperatureFile(log).lastLine, "21.12.2026 10:00:00;63.5");
    EXPECT_TRUE(restartTemperatureFile(log));
    EXPECT_EQ(bytes(log), std::string(kSeedLine) + "\r\n");
    EXPECT_FALSE(restartTemperatureFile(path("none.txt")));
    EXPECT_FALSE(fs::exists(path("none.txt")));

    struct Case {
        DisplayState state;
        DisplayLines read;
    };
    DisplayState idle{"21.0", "78.0"};
    idle.idle = true;
    DisplayState brewing{"63.50", "64.0", true, false, true, false, true, false, false};
    DisplayState pausedAlarm{"-3.2", "78.0", false, true, false, true, false, false, true};
    const Case cases[] = {
        {idle, {"21.0", "78.0", "0", "0", "0", "0", "inaktiv"}},
        {brewing, {"63.50", "64.0", "1", "0", "1", "0", "aktiv"}},
        {pausedAlarm, {"-3.2", "78.0", "0", "1", "0", "1", "pausiert"}},
        {DisplayState{"21.0", "78.0"}, {"21.0", "78.0", "0", "0", "0", "0", ""}},  // no state
    };
    // The file's first seven lines, a line it lacks as empty.
    const auto onDisk = [&] {
        DisplayLines lines;
        const auto written = io::readAllLines(path("display.txt"));
        for (std::size_t i = 0; i < written.size() && i < lines.size(); ++i) lines[i] = written[i];
        return lines;
    };
    for (const auto& c : cases) {
        writeDisplayFile(path("display.txt"), c.state);
        EXPECT_EQ(onDisk(), c.read);
        EXPECT_EQ(readDisplayFile(path("display.txt")), c.state);
    }
    EXPECT_EQ(bytes(path("display.txt")), "21.0\r\n78.0\r\n0\r\n0\r\n0\r\n0\r\n");
    // A short file reads as empty lines, a longer one as its first seven.
    put(path("display.txt"), "1\r\n2\r\n");
    EXPECT_EQ(readDisplayFile(path("display.txt")), (DisplayState{"1", "2"}));
    put(path("display.txt"), "1\n2\n1\n0\n1\n0\npausiert\naktiv\n");
    DisplayState firstSeven{"1", "2", true, false, true, false};
    firstSeven.paused = true;
    EXPECT_EQ(readDisplayFile(path("display.txt")), firstSeven);
}

// A sensor program that keeps the file open and appends (a shell loop with ">>"): after the
// cut its next line lands in the file that is read, not in a deleted one.
TEST_F(Exchange, AnAppendingWriterThatKeepsItsFileOpenWritesOnAfterTheCut) {
    const std::string log = path("log.txt");
    const int writer = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(writer, 0);
    auto append = [&](const std::string& line) {
        const std::string b = line + "\r\n";
        ASSERT_EQ(::write(writer, b.data(), b.size()), static_cast<ssize_t>(b.size()));
    };
    for (int i = 1; i <= 101; ++i) append("a;" + std::to_string(i) + ".0");
    const TemperatureRead read = readTemperatureFile(log);
    ASSERT_EQ(read.lines, 101);
    EXPECT_TRUE(cutTemperatureFile(log, read, *read.lastLine));
    EXPECT_EQ(bytes(log), "a;101.0\r\n");
    append("b;55.5");
    EXPECT_EQ(bytes(log), "a;101.0\r\nb;55.5\r\n");
    EXPECT_EQ(readTemperatureFile(log).lastLine, "b;55.5");
    ::close(writer);
}

TEST_F(Exchange, ACutLeavesAFileThatChangedSinceItWasRead) {
    const std::string log = path("log.txt");
    std::string lines;
    for (int i = 1; i <= 101; ++i) lines += "a;" + std::to_string(i) + ".0\r\n";
    put(log, lines);
    const TemperatureRead read = readTemperatureFile(log);
    appendTemperatureLine(log, "b;1.0");  // the bridge was quicker than the cut
    EXPECT_FALSE(cutTemperatureFile(log, read, *read.lastLine));
    EXPECT_EQ(bytes(log), lines + "b;1.0\r\n");
    {
        io::SharedFile held(log, io::SharedFile::Mode::Read);  // another program reads it
        const TemperatureRead again = readTemperatureFile(log);
        EXPECT_FALSE(cutTemperatureFile(log, again, *again.lastLine));
        EXPECT_FALSE(restartTemperatureFile(log));
    }
    const TemperatureRead again = readTemperatureFile(log);
    EXPECT_TRUE(cutTemperatureFile(log, again, *again.lastLine));
    EXPECT_EQ(bytes(log), "b;1.0\r\n");
}

// A FIFO in place of either file: every open is refused at once, none waits for a partner.
TEST_F(Exchange, AFifoIsRefusedWithoutWaiting) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::function<void()> calls[] = {
        [&] { EXPECT_THROW(readTemperatureFile(fifo), ENotAFile); },
        [&] { EXPECT_FALSE(seedTemperatureFileIfMissing(fifo)); },
        [&] { EXPECT_FALSE(restartTemperatureFile(fifo)); },
        [&] { EXPECT_THROW(appendTemperatureLine(fifo, "a;1.0"), EInOutError); },
        [&] { EXPECT_THROW(writeDisplayFile(fifo, DisplayState{}), EInOutError); },
        [&] { EXPECT_THROW(readDisplayFile(fifo), ENotAFile); },
        [&] { EXPECT_FALSE(io::deleteFile(fifo)); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        auto done = std::async(std::launch::async, calls[i]);
        if (done.wait_for(2s) != std::future_status::ready) {
            // Free the blocked open from our side, so the test fails instead of hanging.
            const int partner = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            done.wait();
            ::close(partner);
            ADD_FAILURE() << "the open waited for a partner";
        }
    }
    // With a reader at the other end, the writer's open succeeds but is still refused.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_THROW(writeDisplayFile(fifo, DisplayState{}), ENotAFile);
    EXPECT_THROW(appendTemperatureLine(fifo, "a;1.0"), ENotAFile);
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
}  // namespace qv::exchange
