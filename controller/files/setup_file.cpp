#include "controller/files/setup_file.h"

#include "controller/quelvarn.h"
#include "platform/errors.h"
#include "platform/io/codepage.h"
#include "platform/text/bounds.h"
#include "platform/text/rules.h"

namespace qv::controller::setup {
namespace {

template <auto member>
VariableRef formVariable(TForm1& f) {
    return &(f.*member);
}
template <OutputId id, auto member>
VariableRef outputVariable(TForm1& f) {
    return &(f.outputs[id].*member);
}

constexpr Row installRow() {
    Row r;
    r.line = 1;
    r.kind = Kind::Install;
    r.key = kInstallLine;
    r.variable = &formVariable<&TForm1::InstallDir>;
    r.delivered = "";
    return r;
}

constexpr Row valueRow(int line, std::string_view key, Conversion conversion, ControlOf control,
                       VariableOf variable, Group group, std::string_view initial,
                       std::string_view fallback, std::string_view delivered) {
    Row r;
    r.line = line;
    r.kind = Kind::Value;
    r.key = key;
    r.conversion = conversion;
    r.control = control;
    r.variable = variable;
    r.group = group;
    r.initial = initial;
    r.fallback = fallback;
    r.delivered = delivered;
    return r;
}

constexpr Row choosing(Row r) {
    r.choosesBackEnd = true;
    return r;
}

constexpr Row boxRow(int line, std::string_view key, ui::CheckBox TForm1::*box) {
    Row r;
    r.line = line;
    r.kind = Kind::Box;
    r.key = key;
    r.control = box;
    r.delivered = "0";
    return r;
}

using enum Conversion;
using enum Group;
using F = TForm1;
constexpr OutputId kHeater = OutputId::Heater, kStirrer = OutputId::Stirrer, kPump = OutputId::Pump,
                   kAlarm = OutputId::Alarm;

// Columns of a value row: line, key, conversion, control, variable, group, the control's
// initial text, the loading's fallback, the delivered value.
constexpr std::array<Row, kLineCount> kLayout = {
    installRow(),
    choosing(valueRow(2, "Steuerung über \"BATCH\", \"USB oder \"LPT\";", Text, &F::ComboBox1,
                      formVariable<&F::HardwareMode>, Hardware, "USB", "LPT", "LPT")),
    valueRow(3, "LPT-Port;", Port, &F::ComboBox8, formVariable<&F::LptPortAddress>, Hardware, "888",
             "888", "888"),
    valueRow(4, "LPT-Heizung;", Integer, &F::ComboBox9, outputVariable<kHeater, &Output::lptBit>,
             Hardware, "1", "1", "1"),
    valueRow(5, "LPT-Ruehrwerk;", Integer, &F::ComboBox10,
             outputVariable<kStirrer, &Output::lptBit>, Hardware, "2", "2", "2"),
    valueRow(6, "LPT-Pumpe;", Integer, &F::ComboBox11, outputVariable<kPump, &Output::lptBit>,
             Hardware, "8", "8", "8"),
    valueRow(7, "LPT-Alarm;", Integer, &F::ComboBox12, outputVariable<kAlarm, &Output::lptBit>,
             Hardware, "128", "128", "128"),
    choosing(valueRow(8, "USB-Karten-Typ \"Denkovi\" oder \"KMTronic\";", Text, &F::ComboBox2,
                      formVariable<&F::UsbCardType>, Hardware, "Denkovi", "Denkovi", "Denkovi")),
    valueRow(9, "Denkovi-Device-Index;", Integer, &F::ComboBox16,
             formVariable<&F::DenkoviDeviceIndex>, Hardware, "", "0", "0"),
    valueRow(10, "USB-Port;", Text, &F::ComboBox7, formVariable<&F::KmtronicPort>, Hardware, "COM1",
             "COM3", "COM1"),
    valueRow(11, "USB-Heizung;", Relay, &F::ComboBox3, outputVariable<kHeater, &Output::usbRelay>,
             Hardware, "1", "1", "1"),
    valueRow(12, "USB-Ruehrwerk;", Relay, &F::ComboBox4,
             outputVariable<kStirrer, &Output::usbRelay>, Hardware, "1", "2", "2"),
    valueRow(13, "USB-Pumpe;", Relay, &F::ComboBox5, outputVariable<kPump, &Output::usbRelay>,
             Hardware, "1", "3", "3"),
    valueRow(14, "USB-Alarm;", Relay, &F::ComboBox6, outputVariable<kAlarm, &Output::usbRelay>,
             Hardware, "1", "4", "4"),
    valueRow(15, "Batch-Heizung-Ein;", Path, &F::Edit54, outputVariable<kHeater, &Output::batchOn>,
             Batch, "C:\\Quelvarn\\Batch\\Heizung-Ein.bat", "none",
             "C:\\Quelvarn\\Batch\\Heizung-Ein.bat"),
    valueRow(16, "Batch-Heizung-Aus;", Path, &F::Edit55, outputVariable<kHeater, &Output::batchOff>,
             Batch, "C:\\Quelvarn\\Batch\\Heizung-Aus.bat", "none",
             "C:\\Quelvarn\\Batch\\Heizung-Aus.bat"),
    valueRow(17, "Batch-Ruehrwerk-Ein;", Path, &F::Edit56,
             outputVariable<kStirrer, &Output::batchOn>, Batch,
             "C:\\Quelvarn\\Batch\\Ruehrwerk-Ein.bat", "none",
             "C:\\Quelvarn\\Batch\\Ruehrwerk-Ein.bat"),
    valueRow(18, "Batch-Ruehrwerk-Aus;", Path, &F::Edit57,
             outputVariable<kStirrer, &Output::batchOff>, Batch,
             "C:\\Quelvarn\\Batch\\Ruehrwerk-Aus.bat", "none",
             "C:\\Quelvarn\\Batch\\Ruehrwerk-Aus.bat"),
    valueRow(19, "Batch-Pumpe-Ein;", Path, &F::Edit58, outputVariable<kPump, &Output::batchOn>,
             Batch, "C:\\Quelvarn\\Batch\\Pumpe-Ein.bat", "none",
             "C:\\Quelvarn\\Batch\\Pumpe-Ein.bat"),
    valueRow(20, "Batch-Pumpe-Aus;", Path, &F::Edit59, outputVariable<kPump, &Output::batchOff>,
             Batch, "C:\\Quelvarn\\Batch\\Pumpe-Aus.bat", "none",
             "C:\\Quelvarn\\Batch\\Pumpe-Aus.bat"),
    valueRow(21, "Batch-Alarm-Ein;", Path, &F::Edit60, outputVariable<kAlarm, &Output::batchOn>,
             Batch, "C:\\Quelvarn\\Batch\\Alarm-Ein.bat", "none",
             "C:\\Quelvarn\\Batch\\Alarm-Ein.bat"),
    valueRow(22, "Batch-Alarm-Aus;", Path, &F::Edit61, outputVariable<kAlarm, &Output::batchOff>,
             Batch, "C:\\Quelvarn\\Batch\\Alarm-Aus.bat", "none",
             "C:\\Quelvarn\\Batch\\Alarm-Aus.bat"),
    valueRow(23, "Taktungstemperatur;", Real, &F::ComboBox13, formVariable<&F::PulseBand>, Heating,
             "2.0", "2.0", "2.0"),
    valueRow(24, "Einschaltpuls bis 60°C;", Integer, &F::ComboBox14, formVariable<&F::OnPulse60>,
             Heating, "5", "5", "5"),
    valueRow(25, "Ausschaltpuls bis 60°C;", Integer, &F::ComboBox15, formVariable<&F::OffPulse60>,
             Heating, "5", "10", "10"),
    valueRow(26, "Einschaltpuls bis 70°C;", Integer, &F::ComboBox17, formVariable<&F::OnPulse70>,
             Heating, "5", "8", "8"),
    valueRow(27, "Ausschaltpuls bis 70°C;", Integer, &F::ComboBox18, formVariable<&F::OffPulse70>,
             Heating, "5", "10", "10"),
    valueRow(28, "Einschaltpuls bis 80°C;", Integer, &F::ComboBox19, formVariable<&F::OnPulse80>,
             Heating, "5", "10", "10"),
    valueRow(29, "Ausschaltpuls bis 80°C;", Integer, &F::ComboBox20, formVariable<&F::OffPulse80>,
             Heating, "5", "10", "10"),
    valueRow(30, "Einschaltpuls bis 90°C;", Integer, &F::ComboBox21, formVariable<&F::OnPulse90>,
             Heating, "5", "10", "10"),
    valueRow(31, "Ausschaltpuls bis 90°C;", Integer, &F::ComboBox22, formVariable<&F::OffPulse90>,
             Heating, "5", "5", "5"),
    valueRow(32, "Einschaltpuls bis 100°C;", Integer, &F::ComboBox24, formVariable<&F::OnPulse100>,
             Heating, "5", "10", "10"),
    valueRow(33, "Ausschaltpuls bis 100°C;", Integer, &F::ComboBox23, formVariable<&F::OffPulse100>,
             Heating, "5", "0", "0"),
    valueRow(34, "Überschwingungsdämpfung;", Real, &F::ComboBox25, formVariable<&F::GradientLimit>,
             Heating, "2.0", "0.5", "0.5"),
    valueRow(35, "Schalthysterese;", Real, &F::ComboBox26, formVariable<&F::SwitchHysteresis>,
             Heating, "2.0", "0.5", "0.5"),
    boxRow(36, "Batchwiederholung;", &F::CheckBox35),
    valueRow(37, "Temperatur-Textdatei;", Path, &F::Edit62, formVariable<&F::TemperatureFileName>,
             TemperatureFile, install::kDefaultTemperatureFile, "none",
             install::kDefaultTemperatureFile),
    boxRow(38, "Autostart Digitemp.bat;", &F::CheckBox38),
    boxRow(39, "Autostart Digitemp_variabel.bat;", &F::CheckBox39),
    boxRow(40, "Autostart Externe_Sensorsoftware.bat;", &F::CheckBox40),
    valueRow(41, "Aufheizrate pro Minute;", Real, &F::ComboBox27, formVariable<&F::HeatingRate>,
             Heating, "2.0", "1.0", "1.0"),
};

// The walkers find a row's line by its place.
consteval bool numberedInOrder() {
    for (std::size_t i = 0; i < kLayout.size(); ++i)
        if (kLayout[i].line != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(numberedInOrder());

constexpr std::string_view kBlankCode = "€€€";  // the bytes 0x80 0x80 0x80 on disk

std::string textOf(const Row& row, const TForm1& f) {
    if (const auto* combo = std::get_if<ui::ComboBox TForm1::*>(&row.control))
        return (f.**combo).text();
    return (f.*std::get<ui::Edit TForm1::*>(row.control)).text();
}

void setTextOf(const Row& row, TForm1& f, const std::string& text) {
    if (const auto* combo = std::get_if<ui::ComboBox TForm1::*>(&row.control))
        (f.**combo).setText(text);
    else
        (f.*std::get<ui::Edit TForm1::*>(row.control)).setText(text);
}

template <class Form>
auto& boxOf(const Row& row, Form& f) {
    return f.*std::get<ui::CheckBox TForm1::*>(row.control);
}

// Converts `value` by the row's rule and stores it; false when it does not convert.
bool store(const Row& row, TForm1& f, const std::string& value) {
    const VariableRef variable = row.variable(f);
    switch (row.conversion) {
        case Text:
        case Path:
            *std::get<std::string*>(variable) = value;
            return true;
        case Integer: {
            const auto v = text::tryStrToInt(value);
            if (!v) return false;
            *std::get<std::int32_t*>(variable) = *v;
            return true;
        }
        case Port: {
            const auto v = text::tryStrToInt(value);
            if (!v) return false;
            *std::get<std::uint16_t*>(variable) = static_cast<std::uint16_t>(*v & 0xFFFF);
            return true;
        }
        case Real: {
            const auto v = text::tryStrToFloat(value);
            if (!v) return false;
            *std::get<long double*>(variable) = *v;
            return true;
        }
        case Relay: {
            const auto v = relayNumber(value);
            if (!v) return false;
            *std::get<std::uint8_t*>(variable) = *v;
            return true;
        }
    }
    return false;
}

}  // namespace

const std::array<Row, kLineCount>& layout() {
    return kLayout;
}

std::string_view key(int line) {
    return kLayout.at(static_cast<std::size_t>(line - 1)).key;
}

void showInitialText(const Row& row, TForm1& form) {
    if (row.kind == Kind::Value) setTextOf(row, form, std::string(row.initial));
}

void load(const Row& row, TForm1& form, const std::optional<std::string>& value) {
    switch (row.kind) {
        case Kind::Install:
            if (value && *value != "Standard") *std::get<std::string*>(row.variable(form)) = *value;
            return;
        case Kind::Box:
            boxOf(row, form).setChecked(value && *value == "1");
            return;
        case Kind::Value: {
            const std::string v =
                value && row.conversion == Path ? decodeBlanks(*value) : value.value_or("");
            if (value && store(row, form, v))
                setTextOf(row, form, v);
            else
                store(row, form, std::string(row.fallback));
            return;
        }
    }
}

std::string lineOf(const Row& row, const TForm1& form) {
    switch (row.kind) {
        case Kind::Install:
            return std::string(row.key);
        case Kind::Box:
            return std::string(row.key) + (boxOf(row, form).checked() ? "1" : "0");
        case Kind::Value: {
            const std::string t = textOf(row, form);
            return std::string(row.key) + (row.conversion == Path ? encodeBlanks(t) : t);
        }
    }
    return {};
}

void apply(const Row& row, TForm1& form) {
    const std::string t = textOf(row, form);
    if (!store(row, form, t))
        throw EConvertError("'" + text::shownText(t) + "' ist kein gültiger " +
                            (row.conversion == Real ? "Gleitkommawert" : "Integerwert"));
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
    return static_cast<std::uint8_t>(static_cast<unsigned char>(bytes[0]) - 48);
}

}  // namespace qv::controller::setup
