#include "framework/place.h"

#include <array>
#include <ostream>

namespace kesta {

namespace {

constexpr std::array kPlaceNames = {
#define KESTA_PLACE_NAME(name, run) std::string_view(#name),
    KESTA_PLACES(KESTA_PLACE_NAME)
#undef KESTA_PLACE_NAME
        std::string_view("End"),
};
static_assert(kPlaceNames.size() == static_cast<size_t>(Place::kEnd) + 1);

}  // namespace

std::string_view PlaceName(Place at) { return kPlaceNames[static_cast<size_t>(at)]; }

void PrintTo(Place at, std::ostream* os) { *os << PlaceName(at); }

}  // namespace kesta
