// The page prompt of the 1040 pages: "E" edits the page, "N" and "B" go to
// the next and the previous place. Each page states its exits in a table
// (PagePrompt); one function waits for the key and takes the exit.
#pragma once

#include <optional>
#include <string_view>

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

struct PageExit {
  Place to = Place::kEnd;
  bool clear = false;     // the screen is cleared on leaving
  bool endEntry = false;  // PageCommand emptied: the place starts in a display pass
};

struct PagePrompt {
  int row = 25;
  int col = 29;
  std::string_view text = "(E)DIT  (N)EXT  (B)ACK";
  PageExit next = {};
  PageExit back = {};
  // Where "E" goes; none: the page is drawn again and read.
  std::optional<PageExit> edit = std::nullopt;
};

// Writes the prompt (again before every wait, so that it stands after the
// calculator), takes "E", "N" or "B" into PageCommand and returns the place
// of the exit, or nothing for an "E" that stays on the page.
std::optional<Place> AskPageExit(Program& p, const PagePrompt& prompt);

}  // namespace kesta
