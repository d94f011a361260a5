// fade_test.cpp - the OpenAL driver fades a stopped sound instead of
// cutting it mid-swing (which clicks), and still frees and reuses sources.
//
// A binary of its own: OpenAL reads its configuration once per process, and
// here that configuration must send the mix to openal-soft's file writer, so
// what the driver played can be measured without a sound device.
#include <AL/al.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "media/audio.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kRate = 44100;

std::shared_ptr<const media::SoundData> Sine(double hz, double seconds,
                                             double level) {
  auto sound = std::make_shared<media::SoundData>();
  sound->sampleRate = kRate;
  sound->channels = 1;
  const int frames = static_cast<int>(seconds * kRate);
  for (int i = 0; i < frames; ++i)
    sound->samples.push_back(static_cast<int16_t>(
        std::lround(level * 32767 * std::sin(2 * M_PI * hz * i / kRate))));
  return sound;
}

// The first channel of the 16-bit file the writer leaves, as -1..1.
std::vector<float> ReadFirstChannel(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  auto u16 = [&](size_t at) {
    return static_cast<unsigned>(static_cast<uint8_t>(bytes[at])) |
           static_cast<unsigned>(static_cast<uint8_t>(bytes[at + 1])) << 8;
  };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  std::vector<float> samples;
  unsigned channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.data() + at, 4);
    const size_t size = u32(at + 4);
    if (id == "fmt ") {
      channels = u16(at + 10);
      bits = u16(at + 22);
    } else if (id == "data" && channels > 0 && bits == 16) {
      const size_t end = std::min(bytes.size(), at + 8 + size);
      for (size_t s = at + 8; s + 2 * channels <= end; s += 2 * channels)
        samples.push_back(static_cast<int16_t>(u16(s)) / 32768.0f);
      break;
    }
    at += 8 + size + (size & 1);
  }
  return samples;
}

float LargestStep(const std::vector<float>& samples) {
  float largest = 0;
  for (size_t i = 1; i < samples.size(); ++i)
    largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
  return largest;
}

class OpenALFade : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("zoz_openal_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    wave_ = folder_ / "mix.wav";
    std::ofstream(folder_ / "alsoft.conf")
        << "[general]\ndrivers=wave\nfrequency=44100\nchannels=stereo\n"
           "sample-type=int16\n[wave]\nfile="
        << wave_.string() << "\n";
    setenv("ALSOFT_CONF", (folder_ / "alsoft.conf").c_str(), 1);
    std::string error;
    output_ = media::CreateOpenALOutput("", error);
    if (!output_) GTEST_SKIP() << "no OpenAL file writer: " << error;
  }
  void TearDown() override {
    output_.reset();
    fs::remove_all(folder_);
  }

  fs::path folder_, wave_;
  std::unique_ptr<media::AudioOutput> output_;
};

TEST_F(OpenALFade, StoppingAndReplacingASoundDoNotClick) {
  // 441 Hz at 0.6: the wave itself never moves more than about 0.04 from
  // one sample to the next, a cut at its peak jumps by up to 0.6.
  const auto tone = Sine(441, 2.0, 0.6);
  const media::ChannelParams centre;
  output_->Start(1, tone, centre);
  std::this_thread::sleep_for(150ms);
  output_->Start(1, tone, centre);  // replaces the sound on the channel
  EXPECT_TRUE(output_->Playing(1));
  std::this_thread::sleep_for(150ms);
  output_->Stop(1);
  EXPECT_FALSE(output_->Playing(1));
  std::this_thread::sleep_for(150ms);
  // Many short notes on one channel: sources fade out and come back to the
  // pool rather than running out.
  for (int note = 0; note < 80; ++note) {
    output_->Start(2, tone, centre);
    std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(output_->Playing(2)) << "note " << note;
  }
  output_->Stop(2);
  std::this_thread::sleep_for(150ms);
  output_.reset();  // the writer finishes its file on close

  const std::vector<float> mix = ReadFirstChannel(wave_);
  ASSERT_GT(mix.size(), static_cast<size_t>(kRate / 2));
  EXPECT_LT(LargestStep(mix), 0.12f);
}

// Sounds the program frees (as when the effects are reloaded) do not keep
// their OpenAL buffers for the rest of the run.
TEST_F(OpenALFade, BuffersOfFreedSoundsAreDeleted) {
  const media::ChannelParams centre;
  for (int i = 0; i < 20; ++i) {
    auto sound = Sine(200 + 10 * i, 0.05, 0.3);
    output_->Start(1, sound, centre);
    output_->Stop(1);
    std::this_thread::sleep_for(60ms);  // past the fade
  }
  output_->Start(2, Sine(100, 0.05, 0.3), centre);
  int live = 0;
  for (ALuint id = 1; id < 4096; ++id) live += alIsBuffer(id) ? 1 : 0;
  // The newest sound's, and any whose source a busy mixer has not let go.
  EXPECT_LE(live, 6);
}

}  // namespace
