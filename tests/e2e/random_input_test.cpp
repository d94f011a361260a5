// random_input_test.cpp - the real program under a storm of random input:
// keys held and tapped (the game's controls most of all), the pointer and
// its buttons anywhere on and off the screen, typed text with Latin-1
// letters and the score file's separator, joysticks added, pushed and
// pressed, screenshots. Whatever screen that lands on (title, settings,
// game, pause, closing window), the run must end cleanly, and the same
// script must give the same end state twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "run_support.h"

namespace e2e {
namespace {

// splitmix64: fixed output on every platform, so a failing seed can be
// replayed anywhere.
class Sequence {
 public:
  explicit Sequence(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) {
    return static_cast<int>(Next() % static_cast<uint64_t>(n));
  }

 private:
  uint64_t state_;
};

constexpr int kRunMs = 40000;
constexpr int kLeftTheProgram = 0;  // Escape on the title, then the window
constexpr int kRanToTheEnd = 3;     // stopped by --max-ms

std::string RandomScript(uint64_t seed, const RunRoot& root) {
  Sequence random(seed);
  // Arrows and the two action keys often, then everything else a player
  // might lean on; Escape less often, so most runs stay in the program.
  static const int kKeys[] = {37, 38, 39, 40, 37, 38, 39,  40,  90, 88, 90,
                              88, 90, 88, 32, 13, 9,  123, 122, 8,  16, 17,
                              18, 65, 72, 77, 81, 87, 49,  50,  27};
  static const char* const kAxes[] = {"X", "Y", "Z", "U", "V", "R"};
  static const char* const kTyped[] = {
      "abc", "Zoz 9", "x|y", "\xE9\xFC\xFF", "!!!", "name name name name"};
  std::string script;
  const int pads = random.Below(3);
  for (int p = 1; p <= pads; ++p)
    script += "t0 joyadd Pad " + std::to_string(p) + " " +
              std::to_string(1 + random.Below(16)) + "\n";
  int t = 0;
  while (t < kRunMs - 1000) {
    t += 1 + random.Below(240);
    const std::string when = "t" + std::to_string(t) + " ";
    const int kind = random.Below(100);
    if (kind < 60) {
      const int key = kKeys[random.Below(std::size(kKeys))];
      if (key == 27 && random.Below(2) != 0) continue;
      static const char* const kHow[] = {"tap ", "down ", "up "};
      script += when + kHow[random.Below(3)] + std::to_string(key) + "\n";
    } else if (kind < 78) {
      script += when + "mouse " + std::to_string(random.Below(1400) - 50) +
                " " + std::to_string(random.Below(1100) - 50) + "\n";
    } else if (kind < 88) {
      const std::string button = std::to_string(1 + random.Below(3));
      script += when + "mousedown " + button + "\n";
      script += "t" + std::to_string(t + random.Below(300)) + " mouseup " +
                button + "\n";
    } else if (kind < 92) {
      script += when + "type " + kTyped[random.Below(std::size(kTyped))] + "\n";
    } else if (kind < 99 && pads > 0) {
      const std::string port = std::to_string(1 + random.Below(pads));
      switch (random.Below(3)) {
        case 0:
          script += when + "joyaxis " + port + " " + kAxes[random.Below(6)] +
                    " " + std::to_string(random.Below(201) - 100) + "e-2\n";
          break;
        case 1:
          script += when + "joyhat " + port + " " +
                    (random.Below(3) == 0
                         ? std::string("-1")
                         : "0." + std::to_string(random.Below(8) * 125)) +
                    "\n";
          break;
        default:
          script += when + "joybutton " + port + " " +
                    std::to_string(random.Below(20)) +
                    (random.Below(2) ? " down\n" : " up\n");
      }
    } else if (kind == 99) {
      script += when + "shot " + root.At("shot.png") + "\n";
    }
  }
  script +=
      "t" + std::to_string(kRunMs - 500) + " dump " + root.At("end.txt") + "\n";
  return script;
}

// The first line where two dumps part, with both versions; "" when equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t start = a.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  auto lineAt = [from](const std::string& text) {
    return text.substr(from, text.find('\n', from) - from);
  };
  return "\"" + lineAt(a) + "\" against \"" + lineAt(b) + "\"";
}

TEST(RandomInput, EveryRunEndsCleanlyAndRepeatsExactly) {
  const std::vector<std::string> stop = {"--max-ms", std::to_string(kRunMs)};
  for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::string endState[2], scores[2];
    for (int run = 0; run < 2; ++run) {
      RunRoot root;
      const RunResult result = root.Run(RandomScript(seed, root), stop);
      EXPECT_TRUE(result.exitCode == kRanToTheEnd ||
                  result.exitCode == kLeftTheProgram)
          << "exit " << result.exitCode << "\n"
          << result.errors;
      EXPECT_EQ(result.errors.find("runtime error"), std::string::npos)
          << result.errors;
      endState[run] = root.ReadText("end.txt");
      scores[run] = root.ReadText("Files/240/scores.dat");
      // Whatever was saved can be read back by the next start.
      if (!scores[run].empty()) {
        const RunResult again = root.Run(
            "t3000 dump " + root.At("again.txt") + "\n", {"--max-ms", "3500"});
        EXPECT_EQ(again.exitCode, kRanToTheEnd) << again.errors;
        EXPECT_NE(root.ReadDump("again.txt").count("ScoreList.count"), 0u);
      }
    }
    EXPECT_EQ(FirstDifference(endState[0], endState[1]), "");
    EXPECT_EQ(scores[0], scores[1]);
  }
}

}  // namespace
}  // namespace e2e
