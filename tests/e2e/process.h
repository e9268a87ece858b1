#pragma once
// The test bench's process and X display helpers (platform/testing) under the names the
// end-to-end tests use.
#include "platform/testing/process.h"
#include "platform/testing/x_display.h"

namespace qv::e2e {

using qv::testing::Process;
using qv::testing::slurp;
using qv::testing::waitFor;
using qv::testing::XDisplay;

}  // namespace qv::e2e
