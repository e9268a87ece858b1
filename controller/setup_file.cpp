/*
 * Holds the fixed key texts of the setup file and the conversions between a line's value and what
 * the program uses. Lines are known by position, so key() looks texts up by line number, while
 * lineValue() takes the value out of a line that was read. The blank coding and the relay number
 * work on such single values. All of it is free of state.
 */
#include "controller/setup_file.h"

#include "platform/io/codepage.h"
#include "platform/text/bounds.h"
#include "platform/text/rules.h"

namespace qv::controller::setup {
namespace {

// Entry n - 1 is line n, so the order is part of the file format.
constexpr std::array<std::string_view, kLineCount> kKeys = {
    kInstallLine,
    "Steuerung über \"BATCH\", \"USB oder \"LPT\";",
    "LPT-Port;",
    "LPT-Heizung;",
    "LPT-Ruehrwerk;",
    "LPT-Pumpe;",
    "LPT-Alarm;",
    "USB-Karten-Typ \"Denkovi\" oder \"KMTronic\";",
    "Denkovi-Device-Index;",
    "USB-Port;",
    "USB-Heizung;",
    "USB-Ruehrwerk;",
    "USB-Pumpe;",
    "USB-Alarm;",
    "Batch-Heizung-Ein;",
    "Batch-Heizung-Aus;",
    "Batch-Ruehrwerk-Ein;",
    "Batch-Ruehrwerk-Aus;",
    "Batch-Pumpe-Ein;",
    "Batch-Pumpe-Aus;",
    "Batch-Alarm-Ein;",
    "Batch-Alarm-Aus;",
    "Taktungstemperatur;",
    "Einschaltpuls bis 60°C;",
    "Ausschaltpuls bis 60°C;",
    "Einschaltpuls bis 70°C;",
    "Ausschaltpuls bis 70°C;",
    "Einschaltpuls bis 80°C;",
    "Ausschaltpuls bis 80°C;",
    "Einschaltpuls bis 90°C;",
    "Ausschaltpuls bis 90°C;",
    "Einschaltpuls bis 100°C;",
    "Ausschaltpuls bis 100°C;",
    "Überschwingungsdämpfung;",
    "Schalthysterese;",
    "Batchwiederholung;",
    "Temperatur-Textdatei;",
    "Autostart Digitemp.bat;",
    "Autostart Digitemp_variabel.bat;",
    "Autostart Externe_Sensorsoftware.bat;",
    "Aufheizrate pro Minute;",
};

constexpr std::string_view kBlankCode = "€€€";  // the bytes 0x80 0x80 0x80 on disk

}  // namespace

std::string_view key(int line) {
    return kKeys.at(static_cast<std::size_t>(line - 1));
}

std::string encodeBlanks(std::string_view path) {
    return text::replaceAll(path, " ", kBlankCode);
}

std::string decodeBlanks(std::string_view value) {
    return text::replaceAll(value, kBlankCode, " ");
}

std::optional<std::string> lineValue(std::string_view line) {
    if (text::lineTooLong(line)) return std::nullopt;
    return text::lastItem(line);
}

std::optional<std::uint8_t> relayNumber(std::string_view value) {
    if (value.empty()) return std::nullopt;
    const std::string bytes = io::utf8ToCp1252(value);
    // Only the first character counts, so "12" gives 1. The subtraction wraps within the byte: "/"
    // has code 47 and gives 255.
    return static_cast<std::uint8_t>(static_cast<unsigned char>(bytes[0]) - 48);
}

}  // namespace qv::controller::setup
