// A listing of a directory held open: read on a descriptor of its own, so the
// directory's own descriptor outlives it, and nothing is left open behind it.
#include "platform/directory_listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/disk_files.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;

std::set<std::string> NamesIn(const Listing& listing) {
  std::set<std::string> names;
  while (dirent* e = readdir(listing.get())) names.insert(e->d_name);
  return names;
}

TEST(DirectoryListing, AListingOfAHeldDirectoryLeavesItOpenAndNothingBehind) {
  const fs::path dir = testing::MakeTempDirectory("listing");
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir / "SMITH.FED") << "x";
  const int before = testing::OpenDescriptorCount();
  {
    const UniqueFd held(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(held);
    for (int pass = 0; pass < 2; ++pass) {
      // Each listing reads from the start, wherever the one before left off.
      const Listing listing = ListingOf(held);
      ASSERT_TRUE(listing);
      EXPECT_EQ(NamesIn(listing), (std::set<std::string>{".", "..", "SMITH.FED"})) << pass;
    }
    struct stat st {};
    EXPECT_EQ(fstatat(held.get(), "SMITH.FED", &st, 0), 0) << "the held directory was closed";
    // A descriptor that is no directory gives no listing, and its copy goes.
    const UniqueFd file(open((dir / "SMITH.FED").c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_FALSE(ListingOf(file));
    EXPECT_FALSE(OpenListing((dir / "SMITH.FED").string()));
    EXPECT_FALSE(OpenListing((dir / "MISSING").string()));
    EXPECT_EQ(NamesIn(OpenListing(dir.string())).count("SMITH.FED"), 1u);
  }
  EXPECT_EQ(testing::OpenDescriptorCount(), before);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kesta
