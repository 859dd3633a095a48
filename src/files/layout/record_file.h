// The whole record in the client data file's layout: written line by line
// from the layout's table and read back item by item into the same items.
#pragma once

#include "files/layout/file_items.h"
#include "platform/platform.h"
#include "record/record.h"

namespace kesta {

// Writes the record in the file's layout; LastSaveDate takes today's date
// once the column lines are out.
void WriteClientFile(Record& r, Platform& platform, OutFile& out);
// Reads a file into the record, item by item in the layout's order. Nothing is
// cleared first: an item keeps its value until its turn comes, so a file that
// ends early (failure 62) leaves the rest as they were.
void ReadClientFile(Record& r, InFile& in);
// The same from a reader, which then stands after the file's last item.
void ReadClientFile(Record& r, ItemReader& items);

}  // namespace kesta
