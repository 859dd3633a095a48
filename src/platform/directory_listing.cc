#include "platform/directory_listing.h"

#include <fcntl.h>

namespace kesta {

void CloseListing::operator()(DIR* listing) const { closedir(listing); }

Listing OpenListing(const std::string& path) { return Listing(opendir(path.c_str())); }

Listing ListingOf(const UniqueFd& dir) {
  UniqueFd own(fcntl(dir.get(), F_DUPFD_CLOEXEC, 0));
  if (!own) return nullptr;
  Listing listing(fdopendir(own.get()));
  if (!listing) return nullptr;
  // From here the listing closes the descriptor.
  own.release();
  // A copy of a descriptor shares its place in the directory: one read
  // before would leave nothing to list.
  rewinddir(listing.get());
  return listing;
}

}  // namespace kesta
