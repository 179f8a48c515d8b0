#pragma once
// An advert seam with no network behind it (the browser build shows no adverts): every load
// fails, a few frames later, with the same message, nothing is ever ready and a show does
// nothing. The managers behave as on a phone without a connection: they log the failure and
// try again at their next loading point; no advert covers the game and no reward is paid.

#include <memory>

#include "platform/advertising.h"

namespace platform {

extern const char* const kNoAdvertNetwork;  // the error every load reports

std::shared_ptr<AdNetwork> makeAbsentAdNetwork();
std::shared_ptr<FallbackAdNetwork> makeAbsentFallbackNetwork();

}  // namespace platform
