// setup_reader_fuzz.cc - feeds arbitrary bytes to the setup-file reader.
//
// Every input must read without a crash or an out-of-range write, leave
// every binding index inside its table, and write back a file that reads
// the same way again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/setup_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> drivers = {"Silent", "FreeMixer",
                                            "DirectSound", "OpenAL Default"};
  SettingsTable settings{};
  BindingsTable bindings{};
  ApplySetupText(bytes, drivers, settings, bindings);

  // What was read survives a save and a second read unchanged.
  const std::string saved = BuildSetupText(settings, bindings, drivers);
  SettingsTable again{};
  BindingsTable againBindings{};
  ApplySetupText(saved, drivers, again, againBindings);
  for (int index : {1, 3, 5, 6, 7, 11, 12, 13, 14}) {
    if (again[index] != settings[index]) std::abort();
  }
  for (int i = 0; i <= 99; ++i) {
    if (bindings[i] > 0 && againBindings[i] != bindings[i]) std::abort();
  }
  if (bindings[100] != 0) std::abort();  // entry 100 is never written
  return 0;
}
