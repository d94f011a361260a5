// render_test.cpp - plays the demo song for a while through the silent
// driver, mixes the logged notes down to PCM the way a mixer would (each
// voice's note rings until that voice's next note or the sample's end) and
// checks that a seed always gives the same music. With the build's
// synthesised samples present the mix is also written to
// <build>/sequencer_demo_mix.wav for listening or `sox ... stats`.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "sequencer_fixture.h"

namespace {

// A 120 s window holds 120000 * 22050 / 1000 = 2,646,000 frames at this rate.
constexpr int kMixRate = 22050;

struct Pcm {
  int rate = 0;
  std::vector<int16_t> samples;  // mono
};

// Reads a little-endian value of `bytes` bytes at `at`, folding in the highest byte first, so the
// bytes 0x10 0x00 give 16.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  }
  return v;
}

// Reads a mono 16-bit PCM WAV (the only kind the demo set holds).
bool ReadPcm(const std::filesystem::path& path, Pcm& out) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), {});
  // Anything shorter than the RIFF header, or without the RIFF and WAVE tags, is refused.
  if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) {
    return false;
  }
  // Only a suitable fmt chunk sets this, so a data chunk met before one is stepped over, not
  // decoded.
  bool format = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const uint32_t size = Le(b, at + 4, 4);
    // A chunk that claims more bytes than the file holds fails the whole read.
    if (at + 8 + size > b.size()) return false;
    if (id == "fmt ") {
      // Inside the fmt chunk the format tag sits at +8, channels at +10, rate at +12 and bits per
      // sample at +22; only PCM, mono, 16-bit passes.
      format = Le(b, at + 8, 2) == 1 && Le(b, at + 10, 2) == 1 &&
               Le(b, at + 22, 2) == 16;
      out.rate = static_cast<int>(Le(b, at + 12, 4));
    } else if (id == "data" && format) {
      // An odd last byte is dropped: 7 data bytes give 3 samples.
      out.samples.resize(size / 2);
      std::memcpy(out.samples.data(), b.data() + at + 8, size / 2 * 2);
      return true;
    }
    // Chunks are padded to an even length, so an odd size skips one more byte.
    at += 8 + size + (size & 1);
  }
  return false;
}

// ms is the absolute clock time the note started; the caller subtracts the run's start to compare
// runs.
struct Note {
  int64_t ms;
  int voice, sound;
  float volume, pan, rate;
};

struct Mix {
  std::vector<float> left, right;
};

// Each note with a loaded sample and a positive rate rings from its start until the same voice's
// next note, the window's end or its sample's end, whichever comes first, and is added into both
// channels.
Mix MixDown(const std::vector<Note>& notes, const std::map<int, Pcm>& pcm,
            int64_t startMs, int64_t lengthMs) {
  Mix mix;
  const size_t frames = static_cast<size_t>(lengthMs * kMixRate / 1000);
  mix.left.assign(frames, 0);
  mix.right.assign(frames, 0);
  for (size_t n = 0; n < notes.size(); ++n) {
    const Note& note = notes[n];
    const auto found = pcm.find(note.sound);
    if (found == pcm.end() || note.rate <= 0) continue;
    int64_t endMs = startMs + lengthMs;
    for (size_t later = n + 1; later < notes.size(); ++later) {
      if (notes[later].voice == note.voice) {
        endMs = notes[later].ms;
        break;
      }
    }
    const Pcm& sample = found->second;
    // Source samples stepped per output frame: rate 2 on a 22050 Hz sample gives 2, an octave up.
    const double speed = note.rate * sample.rate / double{kMixRate};
    // Pan moves gain off one side while the other stays full: pan 0.5 gives left volume * 0.5 and
    // right volume * 1, and pan 0 gives full volume on both.
    const float left = note.volume * std::min(1.0f, 1.0f - note.pan);
    const float right = note.volume * std::min(1.0f, 1.0f + note.pan);
    // A note 1000 ms after startMs begins at frame 22050; the end frame is capped at the buffer
    // length.
    const int64_t first = (note.ms - startMs) * kMixRate / 1000;
    const int64_t last = std::min<int64_t>((endMs - startMs) * kMixRate / 1000,
                                           static_cast<int64_t>(frames));
    for (int64_t f = first; f < last; ++f) {
      const double pos = (f - first) * speed;
      const size_t i = static_cast<size_t>(pos);
      // Interpolation reads sample i + 1, so the note stops before that index runs past the
      // sample.
      if (i + 1 >= sample.samples.size()) break;
      const double frac = pos - i;
      const float x = static_cast<float>(
          (sample.samples[i] * (1 - frac) + sample.samples[i + 1] * frac) /
          32768.0);
      // Voices add unclamped; sums above 1 are what the test counts as clipping.
      mix.left[f] += left * x;
      mix.right[f] += right * x;
    }
  }
  return mix;
}

void WriteStereoWav(const std::filesystem::path& path, const Mix& mix) {
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) {
    out.write(reinterpret_cast<char*>(&v), 4);
  };
  const auto u16 = [&](uint16_t v) {
    out.write(reinterpret_cast<char*>(&v), 2);
  };
  const uint32_t bytes = static_cast<uint32_t>(mix.left.size() * 4);
  out.write("RIFF", 4);
  // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus the
  // data.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(kMixRate);
  u32(kMixRate * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (size_t i = 0; i < mix.left.size(); ++i) {
    for (const float v : {mix.left[i], mix.right[i]}) {
      // Values are clamped before scaling by 32767, so anything louder than full scale saturates.
      const float clamped = std::clamp(v, -1.0f, 1.0f);
      u16(static_cast<uint16_t>(static_cast<int16_t>(clamped * 32767)));
    }
  }
}

class RenderTest : public seqtest::SequencerTest {
 protected:
  // Copies the demo song, and the synthesised samples when the build made
  // them (otherwise plain fixture samples). True with the real samples.
  bool PrepareDemo() {
    const std::filesystem::path source = ZOZ_SOURCE_DIR;
    std::filesystem::copy_file(source / "tools/music/demo.ini",
                               GameFolder() / "music/demo.ini");
    const std::filesystem::path built = source / "Files/240/music";
    // d1-1.wav stands for the whole built set; without it the square-wave fixture samples are
    // written and false tells the caller not to save the mix.
    if (!std::filesystem::exists(built / "d1-1.wav")) {
      WriteAllSamples();
      return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
      if (entry.path().extension() == ".wav") {
        std::filesystem::copy_file(
            entry.path(), GameFolder() / "music" / entry.path().filename());
      }
    }
    return true;
  }

  // The first slot from 1 up that holds the sound sets the voice: slot 23 gives 2, slot 47 gives
  // 4, higher slots stay at 4, and no match gives -1.
  static int VoiceOfSound(int sound) {
    for (int slot = 1; slot < kMusicSampleSlots; ++slot) {
      if (music.samples[slot] == sound) return std::min(slot / 10, 4);
    }
    return -1;
  }

  // Plays `seconds` of the song from a fresh start and returns its notes.
  std::vector<Note> Play(int seed, int seconds, int64_t& startMs) {
    // State is reset and samples reloaded before every run so two runs with one seed start alike.
    ResetMusicState();
    fw.ChannelTable.fill(0);
    LoadMusicSamples();
    startMs = Millisecs();
    PlaySong("demo", seed, 250);
    std::vector<Note> notes;
    const int64_t end = startMs + seconds * 1000;
    while (Millisecs() < end) {
      // About 60 frames a second, like EndFrame's pacing.
      AdvanceClock(16);
      UpdateMusic();
      for (const ChannelEvent& e : TakeChannelLog()) {
        notes.push_back(
            {e.ms, VoiceOfSound(e.sound), e.sound, e.volume, e.pan, e.rate});
      }
    }
    return notes;
  }

  // Keys each filled slot's sound id to its file: for n from 1 to 8, slots n, n+10, n+20, n+30 and
  // n+40 hold d1, d2, bass, lead and accompany; missing files are skipped, leaving their notes
  // silent in MixDown.
  std::map<int, Pcm> Samples() {
    std::map<int, Pcm> pcm;
    const auto load = [&](int slot, const std::string& file) {
      Pcm sample;
      if (music.samples[slot] != 0 &&
          ReadPcm(GameFolder() / "music" / file, sample)) {
        pcm[music.samples[slot]] = sample;
      }
    };
    for (int n = 1; n <= 8; ++n) {
      load(n, "d1-" + std::to_string(n) + ".wav");
      load(n + 10, "d2-" + std::to_string(n) + ".wav");
      load(n + 20, "bass" + std::to_string(n) + ".wav");
      load(n + 30, "lead" + std::to_string(n) + ".wav");
      load(n + 40, "accompany" + std::to_string(n) + ".wav");
    }
    return pcm;
  }
};

TEST_F(RenderTest, SeededDemoSongGivesTheSameMixEveryTime) {
  const bool realSamples = PrepareDemo();
  // The program's default volumes: Music 50 and Master 50.
  constexpr int kSeconds = 120;

  int64_t startA = 0, startB = 0;
  const std::vector<Note> first = Play(2024, kSeconds, startA);
  // Reads music.samples as Play loaded them, so it must follow Play.
  const std::map<int, Pcm> pcmA = Samples();
  const Mix mixA = MixDown(first, pcmA, startA, kSeconds * 1000);
  // The second run starts at another clock time, so the checks below compare times relative to
  // each run's start.
  AdvanceClock(5000);
  const std::vector<Note> second = Play(2024, kSeconds, startB);
  const Mix mixB = MixDown(second, Samples(), startB, kSeconds * 1000);

  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].ms - startA, second[i].ms - startB) << "note " << i;
    EXPECT_EQ(first[i].voice, second[i].voice) << "note " << i;
    EXPECT_EQ(first[i].rate, second[i].rate) << "note " << i;
    EXPECT_EQ(first[i].pan, second[i].pan) << "note " << i;
  }
  EXPECT_TRUE(mixA.left == mixB.left && mixA.right == mixB.right);

  // It is music: every voice plays, the melodic voices move between pitches
  // and the mix is neither silent nor clipped.
  std::array<int, kMusicVoices> perVoice{};
  std::array<std::set<float>, kMusicVoices> pitches;
  for (const Note& note : first) {
    // A voice of -1 would index perVoice out of range, so the test stops here instead.
    ASSERT_GE(note.voice, 0);
    ++perVoice[note.voice];
    pitches[note.voice].insert(note.rate);
  }
  for (int v = 0; v < kMusicVoices; ++v) {
    EXPECT_GT(perVoice[v], 0) << "voice " << v;
  }
  for (const int v : {kVoiceBass, kVoiceMelody, kVoiceAccompany}) {
    EXPECT_GE(pitches[v].size(), 3u) << "voice " << v;
  }
  double energy = 0;
  int clipped = 0;
  for (size_t i = 0; i < mixA.left.size(); ++i) {
    energy += mixA.left[i] * mixA.left[i] + mixA.right[i] * mixA.right[i];
    // A frame counts once when either channel passes full scale.
    clipped += std::fabs(mixA.left[i]) > 1 || std::fabs(mixA.right[i]) > 1;
  }
  // A steady amplitude of 0.01 gives 10 * log10(0.0001) = -40 dB, which already fails the check
  // below.
  const double rmsDb = 10 * std::log10(energy / (2.0 * mixA.left.size()));
  EXPECT_GT(rmsDb, -40.0);
  EXPECT_EQ(clipped, 0);

  if (realSamples) {
    WriteStereoWav(
        std::filesystem::path(ZOZ_BINARY_DIR) / "sequencer_demo_mix.wav", mixA);
  }
}

}  // namespace
