#include "framework/page_prompt.h"

#include "framework/choose.h"

namespace kesta {

std::optional<Place> AskPageExit(Program& p, const PagePrompt& prompt) {
  Working& w = p.work();
  const std::string k = Choose(p.console, {.row = prompt.row,
                                           .col = prompt.col,
                                           .prompt = prompt.text,
                                           .keys = "ENB",
                                           .keep = &w.PageCommand});
  if (k == "E" && !prompt.edit) return std::nullopt;
  const PageExit& exit = k == "E" ? *prompt.edit : k == "N" ? prompt.next : prompt.back;
  if (exit.clear) p.console.ClearScreen();
  if (exit.endEntry) w.PageCommand = "";
  return exit.to;
}

}  // namespace kesta
