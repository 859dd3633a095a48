// Many thousands of random key sequences, function keys included, driven
// through the whole program from start-up. After every sequence the program is
// still running (it ended only because its keys ran out, or by a hand-over),
// no screen or printed text holds "inf" or "nan", every cursor placement stayed
// inside 25 x 80, and the main menu's reset leaves the data as freshly made.
//
// KESTA_MONKEY_RUNS sets how many sequences run (default 5000);
// KESTA_MONKEY_SEED replays one sequence.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

#include "app/main_menu.h"
#include "console/keys.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::Session;

constexpr int kKeysPerSequence = 160;
constexpr auto kSequenceLimit = std::chrono::seconds(20);

std::vector<std::string> Alphabet() {
  std::vector<std::string> a;
  for (char c : std::string("123456")) a.emplace_back(4, c);  // menu choices, often
  for (char c : std::string("0123456789ENBMRYCQPSIJHDWAXZ.-+*/^ ")) a.emplace_back(1, c);
  for (int i = 0; i < 8; ++i) a.push_back(key::kEnter);  // most answers end with Enter
  for (const std::string& k : {key::kBackspace, key::kUp, key::kEscape, key::F(1), key::F(2),
                               key::F(3), key::F(9), key::F(4)}) {
    a.push_back(k);
  }
  // The multi-character entries above stand for one key each.
  for (std::string& k : a) {
    if (k.size() == 4) k.resize(1);
  }
  return a;
}

std::string Show(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) {
    if (int f = key::FunctionNumber(k)) {
      out += "<F" + std::to_string(f) + ">";
    } else if (k == key::kEnter) {
      out += "<Enter>";
    } else if (k.size() == 1 && k[0] >= 32 && k[0] < 127) {
      out += k;
    } else {
      out += "<special>";
    }
  }
  return out;
}

// Aborts the run, naming the sequence, when one sequence hangs.
class Watchdog {
 public:
  Watchdog() : thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> l(m_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  void Begin(unsigned seed) {
    std::lock_guard<std::mutex> l(m_);
    seed_ = seed;
    ++generation_;
    cv_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> l(m_);
    while (!done_) {
      unsigned long gen = generation_;
      if (!cv_.wait_for(l, kSequenceLimit, [&] { return done_ || generation_ != gen; })) {
        std::cerr << "monkey: sequence with seed " << seed_ << " hangs\n";
        std::abort();
      }
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  unsigned long generation_ = 0;
  unsigned seed_ = 0;
  std::thread thread_;
};

// What the C library writes for a value that is not finite, as a word of its
// own; the monkey types capital letters only, so it cannot come from its typing.
bool HoldsNonFinite(const std::string& text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (const char* word : {"inf", "nan"}) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      bool before = at > 0 && letter(text[at - 1]);
      bool after =
          at + 3 < text.size() && letter(text[at + 3]) && text.compare(at, 8, "infinity") != 0;
      if (!before && !after) return true;
    }
  }
  return false;
}

TEST(Monkey, RandomKeysNeverBreakTheProgram) {
  const std::vector<std::string> alphabet = Alphabet();
  int runs = 5000;
  unsigned first = 1;
  if (const char* r = std::getenv("KESTA_MONKEY_RUNS")) runs = std::atoi(r);
  if (const char* s = std::getenv("KESTA_MONKEY_SEED")) {
    first = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    runs = 1;
  }
  Watchdog watchdog;
  for (unsigned seed = first; seed < first + static_cast<unsigned>(runs); ++seed) {
    watchdog.Begin(seed);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    KeyScript script;
    std::vector<std::string> keys;
    for (int i = 0; i < kKeysPerSequence; ++i) {
      keys.push_back(alphabet[pick(rng)]);
      script.Key(keys.back());
    }
    const std::string replay = "seed " + std::to_string(seed) +
                               " (KESTA_MONKEY_SEED=" + std::to_string(seed) + "): " + Show(keys);

    Session s{script};
    s.record().SuiteEntryFlag = 1;
    try {
      s.Run(StartUp(s.program()));
    } catch (const std::exception& e) {
      FAIL() << "exception " << e.what() << " after " << replay;
    }
    ASSERT_FALSE(s.unhandled) << "failure " << CodeNumber(s.unhandled->code)
                              << " ended the run: " << replay;
    ASSERT_FALSE(s.ended) << "the program ended by itself: " << replay;
    ASSERT_EQ(s.console().screen().misplaced(), 0) << replay;
    for (const std::string& screen : s.terminal().waits) {
      ASSERT_FALSE(HoldsNonFinite(screen)) << screen << "\n" << replay;
    }
    ASSERT_FALSE(HoldsNonFinite(s.printer().text)) << replay;

    // The main menu's reset, from wherever the sequence stopped.
    if (!s.handedOver) {
      Session again{KeyScript()};
      again.program().data = s.program().data;
      again.Run(Place::kMainMenu);
      Data fresh;
      fresh.record.FederalMenuMark = 1;
      fresh.working.calc.CalculatorRow = 1;
      fresh.working.calc.CalculatorColumn = 61;
      ASSERT_TRUE(again.program().data == fresh) << replay;
    }
  }
}

}  // namespace
}  // namespace kesta
