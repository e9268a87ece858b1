#pragma once
// The test bench's process helpers (platform/testing/process.h) under the names the
// end-to-end tests use.
#include "platform/testing/process.h"

namespace qv::e2e {

using qv::testing::Process;
using qv::testing::slurp;
using qv::testing::waitFor;

}  // namespace qv::e2e
