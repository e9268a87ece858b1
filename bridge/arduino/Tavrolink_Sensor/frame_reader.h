// The display frame that Tavrolink sends, read by its letters:
//   C, seven state letters (H/h heater, R/r stirrer, P/p pump, A/a alarm, y/z/x running/
//   paused/idle, T/t controller stale/alive, d/D/N mode), "K" and the target, then "k" and the
//   actual temperature or "---.-", and the closing c.
// The bridge sends the temperature texts whole, so a longer one (100.0, 21.50) moves every
// field after it: nothing here relies on a position past the opening "C".
//
// Plain C++ without the standard library and with fixed buffers, so that the Arduino
// toolchain builds it as the host does (the host's tests read the bridge's own frames with it).
#ifndef TAVROLINK_FRAME_READER_H
#define TAVROLINK_FRAME_READER_H

// The longest frame taken, "C" to "c"; a longer run of bytes is no frame.
const unsigned kFrameMax = 40;
// The longest temperature text, without the blanks the bridge fills in on the left.
const unsigned kTemperatureTextMax = 12;

struct FrameFields {
    bool heater;
    bool stirrer;
    bool pump;
    bool alarm;
    char process;                          // 'y' running, 'z' paused, 'x' idle
    bool stale;                            // the controller no longer rewrites its display file
    char mode;                             // 'd' Display, 'D' DS18B20, 'N' NTC10000
    char target[kTemperatureTextMax + 1];  // "--.-" while idle
    char actual[kTemperatureTextMax + 1];  // empty unless the frame carries one ("k...")
};

// Copies text[begin, end) without blanks around it into `to`; false when it does not fit.
inline bool copyTemperatureText(const char* text, unsigned begin, unsigned end, char* to) {
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    if (end - begin > kTemperatureTextMax) return false;
    unsigned n = 0;
    while (begin < end) to[n++] = text[begin++];
    to[n] = '\0';
    return true;
}

// Reads the state letter `c` into `fields`: its field's number (0 to 6), or -1 when `c` is
// none of the state letters.
inline int readStateLetter(char c, FrameFields* fields) {
    switch (c) {
        case 'H':
        case 'h':
            fields->heater = c == 'H';
            return 0;
        case 'R':
        case 'r':
            fields->stirrer = c == 'R';
            return 1;
        case 'P':
        case 'p':
            fields->pump = c == 'P';
            return 2;
        case 'A':
        case 'a':
            fields->alarm = c == 'A';
            return 3;
        case 'y':
        case 'z':
        case 'x':
            fields->process = c;
            return 4;
        case 'T':
        case 't':
            fields->stale = c == 'T';
            return 5;
        case 'd':
        case 'D':
        case 'N':
            fields->mode = c;
            return 6;
        default:
            return -1;
    }
}

// Reads one whole frame, text[0, length) from its "C" to its "c". True when it is a frame with
// each state letter exactly once, a target and an actual field; `out` is filled only then.
inline bool readFrame(const char* text, unsigned length, FrameFields* out) {
    if (length < 3 || length > kFrameMax || text[0] != 'C' || text[length - 1] != 'c') return false;
    const unsigned close = length - 1;
    FrameFields fields = {};

    unsigned i = 1;
    unsigned seen = 0;
    for (; i < close && text[i] != 'K'; ++i) {
        const int field = readStateLetter(text[i], &fields);
        if (field < 0 || (seen & (1u << field)) != 0) return false;
        seen |= 1u << field;
    }
    if (seen != 0x7Fu || i == close) return false;

    // The target runs from behind "K" to "k", or to the "---.-" that stands for no actual.
    const unsigned targetBegin = i + 1;
    unsigned k = targetBegin;
    while (k < close && text[k] != 'k') ++k;
    unsigned targetEnd = k;
    if (k < close) {
        if (!copyTemperatureText(text, k + 1, close, fields.actual)) return false;
    } else {
        const char* const none = "---.-";
        if (close - targetBegin < 5) return false;
        targetEnd = close - 5;
        for (unsigned j = 0; j < 5; ++j)
            if (text[targetEnd + j] != none[j]) return false;
        fields.actual[0] = '\0';
    }
    if (!copyTemperatureText(text, targetBegin, targetEnd, fields.target)) return false;
    *out = fields;
    return true;
}

// Gathers the bytes from the serial line into frames: a "C" starts one, a "c" ends it.
struct FrameCollector {
    char text[kFrameMax + 1];
    unsigned length;  // characters gathered since the "C"
    bool open;        // a "C" came, its "c" not yet
};

// Adds one received byte; true when it closed a frame, which then stands in collector->text
// (collector->length characters, ended by '\0') until the next byte.
inline bool collectFrameByte(FrameCollector* collector, char c) {
    if (c == 'C') {
        collector->open = true;
        collector->length = 0;
    } else if (!collector->open) {
        return false;  // between frames
    } else if (collector->length == kFrameMax) {
        collector->open = false;  // too long for a frame
        return false;
    }
    collector->text[collector->length++] = c;
    collector->text[collector->length] = '\0';
    if (c == 'c') collector->open = false;
    return c == 'c';
}

#endif
