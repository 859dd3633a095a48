#include "files/file_list.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "files/client_file.h"
#include "framework/choose.h"
#include "framework/field_step.h"
#include "numbers/formats.h"
#include "record/item_text.h"

namespace kesta {

namespace {

constexpr char kExtension[] = ".FED";
constexpr std::size_t kExtensionSize = sizeof kExtension - 1;

struct DriveLine {
  int row;
  const char* text;
};

// The drive prompt takes the four capital letters of the lines.
constexpr int kDriveColumn = 27;
constexpr char kDriveKeys[] = "ABCD";
constexpr DriveLine kDriveLines[] = {
    {9, "(A) Tax data files drive A:"},
    {11, "(B) Tax data files drive B:"},
    {13, "(C) Tax data files drive C:"},
    {15, "(D) Tax data files drive D:"},
};

constexpr int kPromptRow = 25;
constexpr int kPromptColumn = 25;
constexpr int kAnswerColumn = 55;
// From the answer's column to the end of the row: the echo of a long name
// reaches column 80, and every character of it goes when the row is cleared.
const std::string kAnswerRoom = Blanks(81 - kAnswerColumn);

// The name column is as wide as the longest name, at least eight places and
// at most forty (a longer name pushes the rest of its own line right).
constexpr std::size_t kNameMin = 8;
constexpr std::size_t kNameMax = 40;

bool IsClientFile(const FileEntry& f) {
  return f.name.size() > kExtensionSize &&
         f.name.compare(f.name.size() - kExtensionSize, kExtensionSize, kExtension) == 0;
}

void ShowListing(Program& p) {
  Console& con = p.console;
  char drive = p.work().files.ListDrive[0];
  DriveFiles files;
  try {
    files = p.platform.ListDrive(drive);
  } catch (const Failure& f) {
    con.Write(ListingFailureLine(drive, f.code), true);
    return;
  }
  ClientFileListing(drive, std::move(files),
                    [&con](std::string_view line) { con.Write(line, true); });
}

}  // namespace

void ClientFileListing(char drive, DriveFiles listed,
                       const std::function<void(std::string_view)>& line) {
  std::vector<FileEntry>& files = listed.files;
  // In place: after memory gave out, little is left for anything else.
  std::erase_if(files, [](const FileEntry& f) { return !IsClientFile(f); });
  std::sort(files.begin(), files.end(),
            [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
  char heading[24];
  std::snprintf(heading, sizeof heading, " Directory of %c:", drive);
  line(heading);
  line("");
  if (files.empty() && listed.complete) {
    line("File not found");
    return;
  }
  std::size_t width = kNameMin;
  for (const FileEntry& f : files) {
    width = std::max(width, std::min(kNameMax, f.name.size() - kExtensionSize));
  }
  std::uint64_t total = 0;
  std::size_t listedFiles = 0;
  for (const FileEntry& f : files) {
    try {
      std::string name =
          Printable(std::string_view(f.name).substr(0, f.name.size() - kExtensionSize));
      if (name.size() < width) name.append(width - name.size(), ' ');
      char rest[96];
      std::snprintf(rest, sizeof rest, " FED %10llu  %02d-%02d-%04d  %02d:%02d",
                    static_cast<unsigned long long>(f.size), f.month, f.day, f.year, f.hour,
                    f.minute);
      line(name + rest);
    } catch (const std::bad_alloc&) {
      listed.complete = false;
      break;
    }
    total += f.size;
    ++listedFiles;
  }
  char count[64];
  std::snprintf(count, sizeof count, "%9zu File(s) %10llu bytes", listedFiles,
                static_cast<unsigned long long>(total));
  line(count);
  if (!listed.complete) line(kListingIncomplete);
}

std::string ListingFailureLine(char drive, FailureCode code) {
  if (code == FailureCode::kDiskNotReady) return std::string("Not ready reading drive ") + drive;
  return std::string("Cannot read drive ") + drive + ": (error " +
         std::to_string(CodeNumber(code)) + ")";
}

Place ListClientFiles(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  // The whole prompt is written again before every wait.
  Choose(con, {.keys = kDriveKeys, .keep = &w.files.ListDrive, .keepAs = Keep::kEveryPoll}, [&] {
    con.WriteAt(7, kDriveColumn, "SPECIFY DRIVE TO LIST", true);
    for (const DriveLine& line : kDriveLines) con.WriteAt(line.row, kDriveColumn, line.text, true);
  });
  con.ClearScreen();
  ShowListing(p);
  return FileListPrompt(p);
}

Place FileListPrompt(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  const std::string prompt = "(M)enu" + Blanks(16) + "(E)rase";
  for (;;) {
    const std::string k = Choose(con, {.row = kPromptRow,
                                       .col = kPromptColumn,
                                       .prompt = prompt,
                                       .keys = "ME",
                                       .keep = &w.files.ListPromptKey,
                                       .keepAs = Keep::kEveryPoll,
                                       // From the first key that is not "M" on, a failed erase
                                       // comes back here.
                                       .onKey = [&p](const std::string& key) {
                                         if (key != "M") p.errors = ErrorHandler::kErase;
                                       }});
    if (k == "M") return Place::kMainMenu;
    // A name a failed erase left stands where the new one is typed: the
    // field step clears it with the first key.
    std::string answer =
        AskInField(con, {.row = kPromptRow, .col = kAnswerColumn, .prompt = "file"});
    w.files.EraseFileName = ClientFileName(w.files.ListDrive + ":" + answer);
    p.platform.DeleteFile(w.files.EraseFileName);
    con.WriteAt(kPromptRow, kAnswerColumn, kAnswerRoom);
  }
}

Place EraseErrorHandler(Program& p, const Failure& f) {
  Console& con = p.console;
  switch (f.code) {
    case FailureCode::kFileNotFound: {
      const std::string message = "FILE NOT FOUND";
      con.WriteAt(kPromptRow, kAnswerColumn, message + kAnswerRoom.substr(message.size()));
      con.PlaceCursor(kPromptRow, kAnswerColumn);
      con.Pause(kFileNotFoundPause);
      con.Write(kAnswerRoom);
      break;
    }
    // A bad name, a drive not ready, a write-protected diskette: the erase
    // shows nothing and the prompt comes back.
    case FailureCode::kOverflow:
    case FailureCode::kOutOfMemory:
    case FailureCode::kDeviceFault:
    case FailureCode::kOutOfPaper:
    case FailureCode::kDeviceIo:
    case FailureCode::kDiskFull:
    case FailureCode::kInputPastEnd:
    case FailureCode::kBadFileName:
    case FailureCode::kPermissionDenied:
    case FailureCode::kDiskNotReady:
      break;
  }
  // The list stays on the screen; only the command prompt is written again.
  return Place::kFileListPrompt;
}

}  // namespace kesta
