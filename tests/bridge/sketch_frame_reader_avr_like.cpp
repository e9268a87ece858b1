// Built only to show that the sketch's frame reader needs nothing the Arduino toolchain lacks.
#include "bridge/arduino/Tavrolink_Sensor/frame_reader.h"

bool readsAFrame() {
    FrameCollector collector = {};
    FrameFields fields;
    const char* const frame = "CHRpaytdK78.0k21.5c";
    for (const char* c = frame; *c; ++c)
        if (collectFrameByte(&collector, *c))
            return readFrame(collector.text, collector.length, &fields);
    return false;
}
