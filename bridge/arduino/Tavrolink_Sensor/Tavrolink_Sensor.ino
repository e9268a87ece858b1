// Tavrolink_Sensor: an example sketch for the Arduino on the far end of the bridge Tavrolink.
// It measures the mash temperature once a second with a DS18B20 or an NTC 10 k, prints each
// reading as one line ended by a carriage return (19200 baud, 8N1, "." as decimal point), and
// shows the display frame that the bridge sends back on a 16x2 character LCD.
//
// Open it in the Arduino IDE. Libraries: OneWire and DallasTemperature (for the DS18B20),
// LiquidCrystal (comes with the IDE). The frame reader frame_reader.h beside it is built and
// tested on the host too (tests/bridge).
//
// Wiring (Arduino Uno or Nano):
//   DS18B20 (waterproof probe): red to 5V, black to GND, yellow (data) to D2, and a 4.7 k
//     resistor from D2 to 5V.
//   NTC 10 k (B = 3950): one leg to 5V, the other to A0; a 10 k resistor from A0 to GND.
//   LCD 16x2 (HD44780, 4-bit): RS to D7, E to D8, D4..D7 to D9..D12, RW and VSS to GND,
//     VDD to 5V, V0 to the wiper of a 10 k potentiometer between 5V and GND (contrast),
//     backlight A through 220 ohm to 5V, K to GND.
//
// In Tavrolink choose the mode that fits: "DS18B20" or "NTC10000" for a sensor here, or
// "Display" when another sensor program fills the temperature file and this board only shows.
//
// The frame: C, then H/h heater, R/r stirrer, P/p pump, A/a alarm (upper case = on),
// y/z/x running/paused/idle, T/t controller stale/alive, d/D/N mode, "K" and the target
// (or "K--.-" when idle), "k" and the actual temperature in mode Display (else "---.-"), c.
// Example: CHRpaytdK78.0k21.5c; a longer temperature text (100.0, 21.50) makes it longer.

#include <LiquidCrystal.h>

#include "frame_reader.h"

#define USE_DS18B20 1  // 0: NTC 10 k on A0

#if USE_DS18B20
#include <DallasTemperature.h>
#include <OneWire.h>
OneWire oneWire(2);
DallasTemperature probe(&oneWire);
#else
const int kNtcPin = A0;
const float kSeriesOhm = 10000.0;
const float kNominalOhm = 10000.0;  // at 25 °C
const float kBeta = 3950.0;
#endif

LiquidCrystal lcd(7, 8, 9, 10, 11, 12);

const unsigned long kPeriodMs = 1000;
unsigned long lastReading = 0;
float ownReading = NAN;

FrameCollector received;  // the frame being received

float measure() {
#if USE_DS18B20
    probe.requestTemperatures();  // about 750 ms at 12 bits
    const float t = probe.getTempCByIndex(0);
    return t == DEVICE_DISCONNECTED_C ? NAN : t;
#else
    const int raw = analogRead(kNtcPin);
    if (raw <= 0 || raw >= 1023) return NAN;  // open or shorted
    const float ohm = kSeriesOhm * raw / (1023.0 - raw);
    const float kelvin = 1.0 / (1.0 / 298.15 + log(ohm / kNominalOhm) / kBeta);
    return kelvin - 273.15;
#endif
}

// Shows one frame: line 1 actual and target, line 2 the outputs and the state.
void show(const FrameFields& f) {
    char actual[kTemperatureTextMax + 1];
    if (f.actual[0] != '\0') {
        snprintf(actual, sizeof actual, "%s", f.actual);
    } else if (isnan(ownReading)) {
        snprintf(actual, sizeof actual, "--.-");
    } else {
        dtostrf(ownReading, 1, 1, actual);  // the AVR's printf has no %f
    }

    char line[17];
    snprintf(line, sizeof line, "I%6.6s S%6.6s%c", actual, f.target, f.stale ? '!' : ' ');
    lcd.setCursor(0, 0);
    lcd.print(line);
    const char* state = f.process == 'y' ? "aktiv" : f.process == 'z' ? "pause" : "inakt";
    snprintf(line, sizeof line, "H%c R%c P%c A%c %s", f.heater ? '+' : '-', f.stirrer ? '+' : '-',
             f.pump ? '+' : '-', f.alarm ? '+' : '-', state);
    lcd.setCursor(0, 1);
    lcd.print(line);
}

void setup() {
    Serial.begin(19200);  // 8N1
    lcd.begin(16, 2);
    lcd.print("Tavrolink");
#if USE_DS18B20
    probe.begin();
#endif
}

void loop() {
    if (millis() - lastReading >= kPeriodMs) {
        lastReading = millis();
        ownReading = measure();
        if (!isnan(ownReading)) {
            Serial.print(ownReading, 1);  // "." as decimal point
            Serial.print('\r');           // the carriage return ends a reading
        }
    }
    while (Serial.available() > 0) {
        FrameFields fields;
        if (collectFrameByte(&received, static_cast<char>(Serial.read())) &&
            readFrame(received.text, received.length, &fields))
            show(fields);
    }
}
