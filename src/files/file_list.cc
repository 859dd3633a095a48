#include "files/file_list.h"

namespace kesta {

// Not built yet: the list waits for a key and goes back to the main menu.
Place ListClientFiles(Program& p) {
  p.console.WaitKey();
  return Place::kMainMenu;
}

Place FileListPrompt(Program& p) { return ListClientFiles(p); }

Place EraseErrorHandler(Program&, const Failure&) { return Place::kMainMenu; }

}  // namespace kesta
