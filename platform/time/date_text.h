#pragma once
// Date and time as the programs' home system shows them (German settings): short date
// "dd.mm.yyyy", long time "hh:nn:ss".
#include <string>

#include "platform/time/scheduler.h"

namespace qv {

std::string dateToStr(const LocalDateTime& t);
std::string timeToStr(const LocalDateTime& t);
// Short date, a blank, long time.
std::string dateTimeToStr(const LocalDateTime& t);

}  // namespace qv
