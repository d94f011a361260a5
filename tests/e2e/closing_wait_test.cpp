// closing_wait_test.cpp - what ends the wait of the thank-you window, and
// that everything is saved before the wait begins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_support.h"

namespace e2e {
namespace {

// The window's close button at 7 s, then input given to the thank-you
// window; a run that is still waiting at 12 s is stopped with exit code 3.
constexpr const char* kClose = "t7000 close\n";
const std::vector<std::string> kStopAt12s = {"--max-ms", "12000"};
constexpr int kStillWaiting = 3;

TEST(ClosingWait, AnyKeyButtonOrCloseEndsItButTheScreenshotKeysDoNot) {
  struct Case {
    const char* what;
    const char* input;
    int exitCode;
  };
  const Case cases[] = {
      {"no input", "", kStillWaiting},
      {"F11 and F12 held", "t8000 down F11\nt8000 down F12\n", kStillWaiting},
      {"a letter", "t8000 down Q\n", 0},
      {"the right mouse button", "t8000 mousedown 2\n", 0},
      {"the close button again", "t8000 close\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunRoot root;
    const RunResult result =
        root.Run(std::string(kClose) + c.input, kStopAt12s);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errors;
    // Saved and said goodbye before the window waited, however it ended.
    EXPECT_NE(root.ReadText("Files/Setup.ini").find("[Controls]\r\n"),
              std::string::npos);
    const auto log = SplitCrLf(root.ReadText("Files/Debug.txt"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Play again, soon!!");
  }
}

}  // namespace
}  // namespace e2e
