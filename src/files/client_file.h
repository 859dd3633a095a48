// The client data file: choices 4 (save) and 5 (retrieve) of the spreadsheet
// menu, which store one client's complete analysis in a file NAME.FED on one
// of the drives and read it back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/place.h"
#include "framework/program.h"
#include "platform/platform.h"
#include "record/data.h"

namespace kesta {

// The longest name a save takes (without drive and ".FED"): the longest file
// name a drive holds (255) less ".FED". Every entry, the file list's erase
// question included, keeps up to 255 typed characters, so every file saved
// can be retrieved and erased.
inline constexpr std::size_t kLongestClientName = 251;

// The file a typed name stands for, at save, retrieve and erase alike: the
// blanks around the name, and between a drive's colon and the name, are no
// part of it; ".FED" is added. A name that is empty without its blanks is a
// bad file name (failure 64).
std::string ClientFileName(std::string_view typed);

// Retrieves when MenuChoice is the retrieve and saves for any other choice.
Place RunClientFile(Program& p);
// The name prompt on row 13, then the file written; continues at the menu's
// save line.
Place SaveClientFile(Program& p);
// The name prompt on row 15, then the file read; continues at FinishRetrieve.
Place RetrieveClientFile(Program& p);
// The last step of a retrieve, also where a file that ends early stops the
// reading: the file is closed, and the menu is redrawn from its retrieve line.
Place FinishRetrieve(Program& p);

}  // namespace kesta
