// title_start.cpp - the shared first start.
#include "title_start.h"

#include <string>

namespace e2e {

const FirstStartRun& FirstStart() {
  static const FirstStartRun run = [] {
    FirstStartRun r;
    r.root = std::make_unique<RunRoot>();
    std::string script;
    for (int ms = 2500; ms <= 7000; ms += 250) {
      script += "t" + std::to_string(ms) + " dump " +
                r.root->At("probe_" + std::to_string(ms) + ".txt") + "\n";
    }
    // A game is under way when the window is closed.
    script += "t6500 tap Z\nt6900 dump " + r.root->At("in_game.txt") +
              "\nt7000 close\nt7100 tap Escape\n";
    r.result = r.root->Run(script);

    // A dump taken while the credits slide in tells how many frames came
    // before the title: the slide counts title frames up to 32.
    for (int ms = 2500; ms <= 7000; ms += 250) {
      const Dump dump =
          r.root->ReadDump("probe_" + std::to_string(ms) + ".txt");
      if (dump.count("CreditsSlide") == 0) continue;
      const int slide = std::stoi(dump.at("CreditsSlide"));
      if (slide > 0 && slide < 32) {
        r.titleStartFrame = std::stoi(dump.at("frame")) - slide;
        break;
      }
    }
    return r;
  }();
  return run;
}

}  // namespace e2e
