// load_failures.h - naming the files of a loading step that failed.
//
// Owns: LoadFailures, shared by the common font and asset loaders.
// Needs: the start-up log.
#pragma once
#include <set>
#include <string>

#include "framework/log.h"

// Names each file of a step that failed to load, once, under the step.
class LoadFailures {
 public:
  void Check(int handle, const std::string& file) {
    if (handle == 0 && reported_.insert(file).second) {
      LogLine("\tFailed to load " + file);
    }
  }

 private:
  std::set<std::string> reported_;
};
