#pragma once
// The switching hardware behind SetOutputs: one back end each for the parallel port, the
// Denkovi card, the KMTronic card and the batch files. All four live as long as the window,
// so a device that a failed write left open survives a change of mode; the setup chooses,
// each time it takes the mode or the card type, which one SetOutputs and the refresh timers
// write through.
#include <string_view>

#include "controller/backends/output_table.h"
#include "platform/ui/controls.h"

namespace qv::controller {

// The two read-only fields at the bottom right of the window.
struct StatusFields {
    ui::Edit& port;    // Edit51, beside "Port:"
    ui::Edit& status;  // Edit52, beside "Status:"
};

class SwitchingBackEnd {
public:
    virtual ~SwitchingBackEnd() = default;
    // The four states to the hardware, and in the fields what they go to.
    virtual void write(OutputTable& outputs, const StatusFields& fields) = 0;
    // The five-second refresh: the whole state once more. Never touches the status field.
    virtual void refresh(OutputTable& outputs, const StatusFields& fields) = 0;
    // The states to the hardware alone, for a way out on which the window can no longer be
    // shown: no control changes, no box.
    virtual void writeQuietly(OutputTable& outputs) = 0;
    // Whether the hardware is still owed a switch-off with every output off already.
    virtual bool switchOffOwed(const OutputTable&) const { return false; }
};

enum class BackEndKind { None, ParallelPort, Denkovi, Kmtronic, Batch };
enum class RefreshTimer { None, Usb, Batch };

struct SwitchingChoice {
    BackEndKind writes = BackEndKind::None;     // what SetOutputs writes through
    BackEndKind refreshes = BackEndKind::None;  // what the refresh timer writes through
    RefreshTimer timer = RefreshTimer::None;    // the refresh timer that runs in this mode
    bool operator==(const SwitchingChoice&) const = default;
};

// The texts are compared exactly. "USB" with a card type other than the two names writes
// nothing from SetOutputs, yet its refresh writes KMTronic commands.
SwitchingChoice chooseSwitching(std::string_view hardwareMode, std::string_view usbCardType);

}  // namespace qv::controller
