// A directory read entry by entry: the system's listing holds a descriptor of
// its own, closed when its owner goes, an exception's way out too (a name
// taken from it may run out of memory).
#pragma once

#include <dirent.h>

#include <memory>
#include <string>

#include "platform/unique_fd.h"

namespace kesta {

struct CloseListing {
  void operator()(DIR* listing) const;
};
using Listing = std::unique_ptr<DIR, CloseListing>;

// The listing of the directory at `path`; empty when it cannot be opened, with
// errno saying why.
Listing OpenListing(const std::string& path);
// A listing of the directory `dir` holds open, from its start, read on a
// descriptor of its own: `dir` stays open when the listing goes.
Listing ListingOf(const UniqueFd& dir);

}  // namespace kesta
