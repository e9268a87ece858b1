#include <sys/stat.h>

#include <filesystem>

#include "platform/io/codepage.h"
#include "platform/io/files.h"
#include "platform/text/bounds.h"
#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

class Temperature : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        start();
        ASSERT_TRUE(dialogs.shown().empty());
    }
    std::string thermometer() const {
        const auto& p = form->Image1.picture();
        if (!p) return {};
        const auto slash = p->source.find_last_of("\\/");
        return p->source.substr(slash + 1);
    }
    std::string displayLine1() const {
        return read("Display/display.txt").substr(0, read("Display/display.txt").find('\r'));
    }
};

TEST_F(Temperature, LastItemOfTheLastLineIsShown) {
    struct Case {
        const char* content;
        const char* panel;
        const char* picture;
        long double value;
    };
    const Case cases[] = {
        {"21-12-2026 10:00:00;21.50\r\n", "21.50 °C", "Thermo22.jpg", 21.5L},
        {"Simulation;79.0\r\n", "79.0 °C", "Thermo79.jpg", 79.0L},
        {"a;\"63.5\"\r\n", "63.5 °C", "Thermo64.jpg", 63.5L},
        {"a;20.5\r\n", "20.5 °C", "Thermo20.jpg", 20.5L},
        {"a;-3.2\r\n", "-3.2 °C", "Thermo0.jpg", -3.2L},
        {"a;-0.4\r\n", "-0.4 °C", "Thermo0.jpg", -0.4L},
        {"a;0.5\r\n", "0.5 °C", "Thermo0.jpg", 0.5L},
        {"a;99.5\r\n", "99.5 °C", "Thermo100.jpg", 99.5L},
        {"a;104.7\r\n", "104.7 °C", "Thermo100.jpg", 104.7L},
        {"x;1.0\r\na; 44.0 ; \r\n", "44.0 °C", "Thermo44.jpg", 44.0L},
        {"a;22.0", "22.0 °C", "Thermo22.jpg", 22.0L},  // no line end after the last line
    };
    for (const auto& c : cases) {
        write("Temperatur/log.txt", c.content);
        clock.advance(1000);
        EXPECT_EQ(form->Panel1.caption(), c.panel) << c.content;
        EXPECT_EQ(thermometer(), c.picture) << c.content;
        EXPECT_EQ(form->ActualTemperature, c.value) << c.content;
        EXPECT_EQ(displayLine1(), std::string(c.panel).substr(0, std::string(c.panel).size() - 4));
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Temperature, MissingFileIsSeededOnTheNextTick) {
    write("Temperatur/log.txt", "a;50.0\r\n");
    clock.advance(1000);
    std::filesystem::remove(dir / "Temperatur" / "log.txt");
    clock.advance(1000);
    EXPECT_EQ(read("Temperatur/log.txt"), "01-01-2000 00:00:00;21.0\r\n");
    EXPECT_EQ(form->Panel1.caption(), "21.0 °C");
}

TEST_F(Temperature, MoreThanHundredLinesAreCutToTheLastOne) {
    std::string hundred;
    for (int i = 1; i <= 100; ++i) hundred += "a;" + std::to_string(i) + ".0\r\n";
    write("Temperatur/log.txt", hundred);
    clock.advance(1000);
    EXPECT_EQ(read("Temperatur/log.txt"), hundred);
    EXPECT_EQ(form->Panel1.caption(), "100.0 °C");
    write("Temperatur/log.txt", hundred + "a;33.3\r\n");
    clock.advance(1000);
    EXPECT_EQ(read("Temperatur/log.txt"), "a;33.3\r\n");
    EXPECT_EQ(form->Panel1.caption(), "33.3 °C");
}

TEST_F(Temperature, EmptyFileKeepsAndPushesThePreviousValue) {
    write("Temperatur/log.txt", "a;30.0\r\n");
    clock.advance(1000);
    write("Temperatur/log.txt", "");
    clock.advance(3000);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(form->Panel1.caption(), "30.0 °C");
    EXPECT_EQ(form->TemperatureHistory[59], 30.0L);
    EXPECT_EQ(form->TemperatureHistory[56], 30.0L);  // four pushes of the same value
    EXPECT_EQ(form->TemperatureHistory[55], 21.0L);
}

TEST_F(Temperature, LastingBadLineIsReportedOnceAndReadingsResume) {
    write("Temperatur/log.txt", "a;25.0\r\n");
    clock.advance(1000);
    write("Temperatur/log.txt", "a;25.0\r\nb;\r\n");  // the empty item after a trailing ";"
    // The brewer leaves the box up for ten seconds: the ticks go on without a second box.
    dialogs.answer(0, [&] { clock.advance(10000); });
    clock.advance(5000);
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(dialogs.maxDepth(), 1);
    EXPECT_EQ(form->Panel1.caption(), "25.0 °C");
    EXPECT_EQ(displayLine1(), "25.0");
    // A new good line: readings come back at once.
    write("Temperatur/log.txt", "a;25.0\r\nb;\r\nc;26.0\r\n");
    clock.advance(1000);
    EXPECT_EQ(form->Panel1.caption(), "26.0 °C");
    // A new failure after recovery is told again, this time an empty last line.
    write("Temperatur/log.txt", "c;26.0\r\n\r\n");
    clock.advance(3000);
    EXPECT_EQ(errorBoxes(), 2u);
    EXPECT_EQ(form->ActualTemperature, 26.0L);
}

TEST_F(Temperature, ConversionFailureLeavesEverythingButTheValueUntouched) {
    write("Temperatur/log.txt", "a;21,5\r\n");
    clock.advance(1000);
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(form->Panel1.caption(), "21.0 °C");
    EXPECT_EQ(form->TemperatureHistory[59], 21.0L);
}

// A faulty sensor program's line of megabytes: the error box and the panel show its beginning,
// and the next good reading is taken at the next tick.
TEST_F(Temperature, AHugeLastLineReachesTheBoxAndThePanelBounded) {
    const std::string head(text::kShownCharacters, 'x');
    write("Temperatur/log.txt", "a;21.5\r\n" + head + std::string(5 << 20, 'x'));  // no line end
    clock.advance(1000);
    ASSERT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "'" + head + "…' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(form->Panel1.caption(), "21.0 °C");
    // A reading that converts, however long: the value counts whole, the panel and the display
    // file show its beginning.
    const std::string zeros(5 << 20, '0');
    write("Temperatur/log.txt", "a;" + zeros + "63.5");
    clock.advance(1000);
    EXPECT_EQ(form->ActualTemperature, 63.5L);
    EXPECT_EQ(form->Panel1.caption(), std::string(text::kShownCharacters, '0') + "… °C");
    EXPECT_EQ(displayLine1(), io::utf8ToCp1252(std::string(text::kShownCharacters, '0') + "…"));
    EXPECT_EQ(thermometer(), "Thermo64.jpg");
    EXPECT_EQ(errorBoxes(), 1u);
}

TEST_F(Temperature, MissingThermometerPictureDoesNotStopTheReading) {
    std::filesystem::remove(dir / "Graphics" / "Thermo63.jpg");
    write("Temperatur/log.txt", "a;63.2\r\n");
    clock.advance(5000);
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_NE(dialogs.shown()[0].text.find("Thermo63.jpg"), std::string::npos);
    EXPECT_EQ(form->Panel1.caption(), "63.2 °C");
    EXPECT_EQ(displayLine1(), "63.2");
    EXPECT_EQ(form->TemperatureHistory[59], 63.2L);
    write("Temperatur/log.txt", "a;70.0\r\n");
    clock.advance(1000);
    EXPECT_EQ(thermometer(), "Thermo70.jpg");
}

// A sensor program that writes decimal commas: the values change every second, the kind of
// cause does not, so one box tells it, whether the brewer leaves it up or closes it.
TEST_F(Temperature, ChangingBadValuesOfOneKindAreToldOnce) {
    std::string lines;
    auto appendComma = [&](int tenths) {
        lines += "a;21," + std::to_string(tenths) + "\r\n";
        write("Temperatur/log.txt", lines);
    };
    dialogs.answer(0, [&] {
        for (int t = 5; t <= 9; ++t) {
            appendComma(t);
            clock.advance(1000);
        }
    });
    appendComma(4);
    clock.advance(1000);
    for (int t = 0; t <= 4; ++t) {  // box closed, still commas
        appendComma(t);
        clock.advance(1000);
    }
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(form->Panel1.caption(), "21.0 °C");
    // Another kind of cause is told at once: an empty last line.
    write("Temperatur/log.txt", lines + "\r\n");
    clock.advance(1000);
    EXPECT_EQ(errorBoxes(), 2u);
    // A good reading ends both causes; the next comma is told again.
    write("Temperatur/log.txt", "a;22.0\r\n");
    clock.advance(1000);
    EXPECT_EQ(form->Panel1.caption(), "22.0 °C");
    write("Temperatur/log.txt", "a;22,5\r\n");
    clock.advance(2000);
    EXPECT_EQ(errorBoxes(), 3u);
}

// Thermometer pictures missing for a rising temperature: one box, not one per degree.
TEST_F(Temperature, MissingPicturesForARisingTemperatureAreToldOnce) {
    for (int n = 50; n <= 60; ++n)
        std::filesystem::remove(dir / "Graphics" / ("Thermo" + std::to_string(n) + ".jpg"));
    dialogs.answer(0, [&] {
        for (int n = 51; n <= 55; ++n) {
            write("Temperatur/log.txt", "a;" + std::to_string(n) + ".0\r\n");
            clock.advance(1000);
        }
    });
    write("Temperatur/log.txt", "a;50.0\r\n");
    clock.advance(1000);
    for (int n = 56; n <= 60; ++n) {
        write("Temperatur/log.txt", "a;" + std::to_string(n) + ".0\r\n");
        clock.advance(1000);
    }
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(dialogs.maxDepth(), 1);
    EXPECT_EQ(displayLine1(), "60.0");  // the readings went on
    // Once every missing picture has loaded again, a new one missing is told again.
    for (int n = 50; n <= 60; ++n)
        std::filesystem::copy_file(dir / "Graphics" / "Thermo49.jpg",
                                   dir / "Graphics" / ("Thermo" + std::to_string(n) + ".jpg"));
    for (int n = 50; n <= 60; ++n) {
        write("Temperatur/log.txt", "a;" + std::to_string(n) + ".0\r\n");
        clock.advance(1000);
    }
    EXPECT_EQ(errorBoxes(), 1u);
    std::filesystem::remove(dir / "Graphics" / "Thermo70.jpg");
    write("Temperatur/log.txt", "a;70.0\r\n");
    clock.advance(1000);
    EXPECT_EQ(errorBoxes(), 2u);
}

// A FIFO in place of the temperature file or the display file never blocks the tick: the
// temperature FIFO is told once (it lasts), the display FIFO loses its updates silently.
TEST_F(Temperature, AFifoInPlaceOfAnExchangeFileNeverBlocksTheTick) {
    write("Temperatur/log.txt", "a;30.0\r\n");
    clock.advance(1000);
    std::filesystem::remove(dir / "Display" / "display.txt");
    ASSERT_EQ(::mkfifo(path("Display/display.txt").c_str(), 0644), 0);
    write("Temperatur/log.txt", "a;31.0\r\n");
    clock.advance(1000);
    EXPECT_EQ(form->Panel1.caption(), "31.0 °C");
    EXPECT_TRUE(dialogs.shown().empty());

    std::filesystem::remove(dir / "Temperatur" / "log.txt");
    ASSERT_EQ(::mkfifo(path("Temperatur/log.txt").c_str(), 0644), 0);
    clock.advance(5000);
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_NE(dialogs.shown()[0].text.find("keine reguläre Datei"), std::string::npos);
    EXPECT_EQ(form->Panel1.caption(), "31.0 °C");
    // A regular file again: readings resume.
    std::filesystem::remove(dir / "Temperatur" / "log.txt");
    write("Temperatur/log.txt", "a;32.0\r\n");
    clock.advance(1000);
    EXPECT_EQ(form->Panel1.caption(), "32.0 °C");
}

TEST_F(Temperature, FileHeldByAnotherProgramSkipsTheTickSilently) {
    write("Temperatur/log.txt", "a;40.0\r\n");
    {
        io::TextWriter bridge(path("Temperatur/log.txt"), io::TextWriter::Mode::Append);
        clock.advance(2000);
        EXPECT_EQ(form->Panel1.caption(), "21.0 °C");
    }
    clock.advance(1000);
    EXPECT_EQ(form->Panel1.caption(), "40.0 °C");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Temperature, DisplayFileHeldByTheBridgeLosesOnlyThatUpdate) {
    write("Temperatur/log.txt", "a;41.0\r\n");
    {
        io::TextReader bridge(path("Display/display.txt"));
        clock.advance(1000);
    }
    EXPECT_EQ(displayLine1(), "21.0");
    clock.advance(1000);
    EXPECT_EQ(displayLine1(), "41.0");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Temperature, HistoryAndGradient) {
    for (int i = 0; i < 59; ++i) {
        write("Temperatur/log.txt", "a;" + std::to_string(21 + i) + ".0\r\n");
        clock.advance(1000);
    }
    EXPECT_EQ(form->TemperatureHistory[0], 21.0L);  // the start-up fill
    EXPECT_EQ(form->TemperatureHistory[59], 79.0L);
    EXPECT_EQ(form->TemperatureGradient, 58.0L);
}

TEST_F(Temperature, DisplayFileCarriesOutputsAndState) {
    form->outputs[OutputId::Heater].value = 1;
    form->outputs[OutputId::Pump].value = 8;
    form->Panel4.setCaption("66.0 °C");
    form->ProcessIdle = 0;
    form->ProcessRunning = 1;
    clock.advance(1000);
    EXPECT_EQ(read("Display/display.txt"), "21.0\r\n66.0\r\n1\r\n0\r\n1\r\n0\r\naktiv\r\n");
    form->ProcessRunning = 0;
    clock.advance(1000);
    EXPECT_EQ(read("Display/display.txt"), "21.0\r\n66.0\r\n1\r\n0\r\n1\r\n0\r\n");
}

}  // namespace
}  // namespace qv::controller::test
