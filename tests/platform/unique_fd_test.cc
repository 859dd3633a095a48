// The owner of a descriptor: every descriptor it is given is closed exactly
// once, by its last owner, and never one it has given up.
#include "platform/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "support/disk_files.h"

namespace kesta {
namespace {

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

int OpenNull() { return open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(UniqueFd, ADescriptorMovesToItsNewOwnerAndIsClosedByTheLastOne) {
  const int before = testing::OpenDescriptorCount();
  int fd = -1;
  {
    UniqueFd reused;
    {
      UniqueFd first(OpenNull());
      fd = first.get();
      ASSERT_TRUE(first);
      UniqueFd second(std::move(first));
      EXPECT_FALSE(first);
      EXPECT_EQ(second.get(), fd);
      {
        UniqueFd third;
        third = std::move(second);
        EXPECT_FALSE(second);
      }
      // The last owner has gone.
      EXPECT_FALSE(IsOpen(fd));
      reused.reset(OpenNull());
      ASSERT_EQ(reused.get(), fd);
    }
    // The owners before it gave the number up: going, they close nothing.
    EXPECT_TRUE(IsOpen(fd));
  }
  EXPECT_FALSE(IsOpen(fd));
  EXPECT_EQ(testing::OpenDescriptorCount(), before);
}

TEST(UniqueFd, ADescriptorTakenInPlaceOfAnotherClosesTheOther) {
  const int before = testing::OpenDescriptorCount();
  {
    UniqueFd kept(OpenNull()), replaced(OpenNull());
    const int keptFd = kept.get(), replacedFd = replaced.get();
    replaced = std::move(kept);
    EXPECT_FALSE(IsOpen(replacedFd));
    EXPECT_EQ(replaced.get(), keptFd);
    EXPECT_TRUE(IsOpen(keptFd));

    const int next = OpenNull();
    replaced.reset(next);
    EXPECT_FALSE(IsOpen(keptFd));
    EXPECT_TRUE(IsOpen(next));
    // Taking the descriptor it holds again keeps it open.
    replaced.reset(next);
    EXPECT_TRUE(IsOpen(next));
    replaced.reset();
    EXPECT_FALSE(IsOpen(next));
    EXPECT_FALSE(replaced);
  }
  EXPECT_EQ(testing::OpenDescriptorCount(), before);
}

TEST(UniqueFd, AGivenUpOrClosedDescriptorIsNeverClosedAgain) {
  const int before = testing::OpenDescriptorCount();
  int given = -1;
  {
    UniqueFd owner(OpenNull());
    given = owner.release();
    EXPECT_FALSE(owner);
  }
  EXPECT_TRUE(IsOpen(given));
  close(given);

  UniqueFd owner(OpenNull());
  const int fd = owner.get();
  EXPECT_EQ(owner.Close(), 0);
  EXPECT_FALSE(IsOpen(fd));
  // The number given again belongs to somebody else now.
  const int other = OpenNull();
  ASSERT_EQ(other, fd);
  EXPECT_EQ(owner.Close(), 0);
  owner.reset();
  EXPECT_TRUE(IsOpen(other));
  close(other);
  EXPECT_EQ(testing::OpenDescriptorCount(), before);
}

TEST(UniqueFd, ACloseOnTheWayOutLeavesTheErrnoOfWhatFailed) {
  // A descriptor somebody else closed: its close fails with EBADF.
  const int fd = OpenNull();
  UniqueFd owner(fd);
  close(fd);
  errno = ENOSPC;
  owner.reset();
  EXPECT_EQ(errno, ENOSPC);
  // Closed on purpose, the failure is the caller's to see.
  UniqueFd again(fd);
  EXPECT_EQ(again.Close(), -1);
  EXPECT_EQ(errno, EBADF);
}

}  // namespace
}  // namespace kesta
