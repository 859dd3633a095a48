// Block files: how the shared block travels in a hand-over. The program that
// hands over writes the block into a new private directory; the program it
// starts reads it at start-up and deletes it. A path given on a command line
// may name anything at all (a client file, a device, a FIFO, a link), so the
// receiver reads only a file such a hand-over makes, within a bounded size,
// and what it deletes is never anything else. A kept copy of an analysis
// (platform/kept_copy.h) is the same text and is taken by the same rules.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>

#include "platform/unique_fd.h"

namespace kesta {

// The largest block a hand-over writes, every text at its 255 characters, is
// about 32 KB (57 KB were every character a quotation mark, which the file
// doubles); anything larger was not written by a hand-over.
inline constexpr std::size_t kMaxBlockFileSize = std::size_t{64} * 1024;

// A directory that only this user may use: this user's, and neither its
// group nor others have any access to it. The other bits do not matter: under
// a setgid TMPDIR a new directory inherits the setgid bit (mode 2700) and is
// as private as any. Block files and kept copies are read only from such a
// directory.
bool IsPrivateDirectory(const struct stat& st);

// The directory at `path` (relative to `at`), opened without following a
// link at its end, unless the link is this user's own: the state directory
// may be one that a dotfile manager made. Nothing held (errno saying why)
// when it cannot be opened so.
UniqueFd OpenOwnDirectory(int at, const std::string& path);

// Writes the block text into a new private directory (mode 0700, 2700 under a
// setgid TMPDIR) as a file of mode 0600 and returns its path; throws failure
// 57 when that is impossible.
std::string WriteBlockFile(const std::string& blockText);

// A block file named on the command line, read but not yet deleted. It is read
// only when it is a plain file of this user, inside a directory this user's
// hand-over made (its name, private), and no larger than kMaxBlockFileSize;
// opening it never follows a link and never waits, so a FIFO, a device or a
// directory is refused at once. A kept copy is read by the same rules from the
// state directory (which must be private too, and may be a link of this
// user's), and only when no live program holds it.
class BlockFile {
 public:
  // How a kept copy is read: only to be looked at, or taken by the program
  // that goes on with it, which holds the copy's lock from then on (so no
  // other program takes it too) until it deletes the copy or ends.
  enum class Use { kLook, kTake };
  explicit BlockFile(const std::string& path, Use use = Use::kLook);
  // A kept copy taken and not deleted is left again as its program left it,
  // without the lock file taken with it.
  ~BlockFile();
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;

  // The file's text, or nothing with `error` saying why it was not read.
  const std::optional<std::string>& text() const { return text_; }
  const std::string& error() const { return error_; }
  // Whether it is a kept copy rather than a hand-over's block file.
  bool keptCopy() const { return keptCopy_; }
  // Deletes the file and its directory (a kept copy's directory stays, and
  // its lock file goes with it). Only for a file that was read, and only once
  // its text has proved to be a whole block.
  void Delete();

 private:
  void Read(const std::string& path, Use use);
  // Opens the private directory dirName_ in `parentPath`, held from then on:
  // whether it is one this user's hand-over made (the state directory, for a
  // kept copy).
  bool OpenDirectory(const std::string& parentPath);
  // Whether the kept copy may be read, its lock taken when it is to be taken.
  bool MayRead(Use use);

  std::optional<std::string> text_;
  std::string error_;
  UniqueFd parent_;  // the directory holding the private directory
  UniqueFd dir_;     // the private directory
  std::string dirName_, fileName_;
  bool keptCopy_ = false;  // a kept copy in the state directory
  UniqueFd lock_;          // the kept copy's lock, once it is taken
};

// Whether `path` names a kept copy rather than a hand-over's block file: a
// copy's name outside a hand-over's private directory.
bool NamesKeptCopy(const std::string& path);

}  // namespace kesta
