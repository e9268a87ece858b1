#pragma once
// The pictures of the install folder's Graphics folder by name: the programs load them, the
// picture generator draws them and the build lists them (install/layout_list.cpp), all from
// these names.
#include <array>
#include <string>

namespace qv::pictures {

// The thermometer: one picture per whole degree from 0 to 100.
inline constexpr int kThermometerMin = 0;
inline constexpr int kThermometerMax = 100;
inline std::string thermometer(int degrees) {
    return "Thermo" + std::to_string(degrees) + ".jpg";
}

// The outputs, switched on and off.
inline constexpr const char* kHeaterOn = "Feuer-ein.bmp";
inline constexpr const char* kHeaterOff = "Feuer-aus.bmp";
inline constexpr const char* kStirrerOn = "Ruehrwerk-ein.bmp";
inline constexpr const char* kStirrerOff = "Ruehrwerk-aus.bmp";
inline constexpr const char* kPumpOn = "Pumpe-ein.bmp";
inline constexpr const char* kPumpOff = "Pumpe-aus.bmp";
inline constexpr const char* kAlarmOn = "Alarm-ein.bmp";
inline constexpr const char* kAlarmOff = "Alarm-aus.bmp";

// The process state: idle, running, paused, a timed start armed.
inline constexpr const char* kProcessIdle = "Automatik-inaktiv.bmp";
inline constexpr const char* kProcessRunning = "Automatik-aktiv.bmp";
inline constexpr const char* kProcessPaused = "Automatik-pause.bmp";
inline constexpr const char* kProcessTimed = "Automatik-timer.bmp";

// Every picture of Graphics besides the thermometer.
inline constexpr std::array kStatePictures{
    kHeaterOn, kHeaterOff, kStirrerOn,   kStirrerOff,     kPumpOn,        kPumpOff,
    kAlarmOn,  kAlarmOff,  kProcessIdle, kProcessRunning, kProcessPaused, kProcessTimed};

// The button glyphs of Graphics\Buttons.
namespace glyphs {
inline constexpr const char* kStart = "Start.bmp";
inline constexpr const char* kPause = "Pause.bmp";
inline constexpr const char* kStop = "Stop.bmp";
inline constexpr const char* kTimer = "Timer.bmp";
inline constexpr const char* kBack = "Zurueck.bmp";
inline constexpr const char* kForward = "Vor.bmp";
inline constexpr const char* kPlus = "Plus.bmp";
inline constexpr const char* kMinus = "Minus.bmp";
inline constexpr const char* kLoad = "Laden.bmp";
inline constexpr const char* kSave = "Speichern.bmp";
inline constexpr const char* kManual = "Manuell.bmp";
inline constexpr const char* kAutomatic = "Automatik.bmp";
inline constexpr const char* kPrint = "Drucken.bmp";
inline constexpr const char* kZoomIn = "ZoomIn.bmp";
inline constexpr const char* kZoomOut = "ZoomOut.bmp";
inline constexpr const char* kLeft = "Links.bmp";
inline constexpr const char* kRight = "Rechts.bmp";
inline constexpr const char* kOk = "OK.bmp";
inline constexpr const char* kCancel = "Abbrechen.bmp";

inline constexpr std::array kAll{kStart,   kPause, kStop,  kTimer,  kBack,      kForward, kPlus,
                                 kMinus,   kLoad,  kSave,  kManual, kAutomatic, kPrint,   kZoomIn,
                                 kZoomOut, kLeft,  kRight, kOk,     kCancel};
}  // namespace glyphs

}  // namespace qv::pictures
