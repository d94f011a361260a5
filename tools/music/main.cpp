// main.cpp - writes the demo music: the two drum kits, the bass, lead and
// accompaniment sample sets and the demo song, into one folder.
//
// Usage: zoz_music <output folder> <song source>
// Owns: file output (each file written under a temporary name and renamed
// over the old one, so a reader never sees half a file). Needs: instruments.h.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "instruments.h"

namespace {

std::string AsString(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  // A name of this process's own: several build folders may regenerate the
  // same files at once.
  std::filesystem::path temp = path;
  temp += "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::fprintf(stderr, "zoz_music: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::fprintf(stderr, "zoz_music: cannot rename to %s: %s\n", path.c_str(),
                 error.message().c_str());
    return false;
  }
  return true;
}

// Song files are text with CR LF line ends, whatever the source file uses.
std::string WithCrLf(const std::string& text) {
  std::string out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zoz_music <output folder> <song source>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "zoz_music: cannot create %s\n", folder.c_str());
    return 1;
  }

  bool ok = true;
  const auto wav = [&](const std::string& name, const music::Signal& signal) {
    ok = WriteWhole(folder / name, AsString(music::Synth::EncodeWav(signal))) &&
         ok;
  };
  for (int n = 1; n <= 8; ++n) {
    wav("d1-" + std::to_string(n) + ".wav", music::DrumKit1(n));
    wav("d2-" + std::to_string(n) + ".wav", music::DrumKit2(n));
  }
  for (int n = 1; n <= music::kBassSamples; ++n) {
    wav("bass" + std::to_string(n) + ".wav", music::Bass(n));
  }
  for (int n = 1; n <= music::kLeadSamples; ++n) {
    wav("lead" + std::to_string(n) + ".wav", music::Lead(n));
  }
  for (int n = 1; n <= music::kAccompanySamples; ++n) {
    wav("accompany" + std::to_string(n) + ".wav", music::Accompany(n));
  }

  std::ifstream source(argv[2], std::ios::binary);
  if (!source) {
    std::fprintf(stderr, "zoz_music: cannot read %s\n", argv[2]);
    return 1;
  }
  std::stringstream text;
  text << source.rdbuf();
  ok = WriteWhole(folder / "demo.ini", WithCrLf(text.str())) && ok;
  return ok ? 0 : 1;
}
