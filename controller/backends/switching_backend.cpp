#include "controller/backends/switching_backend.h"

namespace qv::controller {

SwitchingChoice chooseSwitching(std::string_view hardwareMode, std::string_view usbCardType) {
    if (hardwareMode == "LPT") return {BackEndKind::ParallelPort, BackEndKind::None};
    if (hardwareMode == "BATCH")
        return {BackEndKind::Batch, BackEndKind::Batch, RefreshTimer::Batch};
    if (hardwareMode == "USB") {
        if (usbCardType == "Denkovi")
            return {BackEndKind::Denkovi, BackEndKind::Denkovi, RefreshTimer::Usb};
        if (usbCardType == "KMTronic")
            return {BackEndKind::Kmtronic, BackEndKind::Kmtronic, RefreshTimer::Usb};
        return {BackEndKind::None, BackEndKind::Kmtronic, RefreshTimer::Usb};
    }
    return {};
}

}  // namespace qv::controller
