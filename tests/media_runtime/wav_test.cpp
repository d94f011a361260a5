// wav_test.cpp - the WAV reader against good and damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "media/audio.h"
#include "runtime_fixture.h"

namespace {
// Builds WAV images field by field, so each test can break one thing.
struct WavSpec {
  // Format tag 1 is integer PCM; the tests set 3 for float samples, which must be refused.
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  // Added to the computed block size, so the header can disagree with channels and bits.
  int blockAlignDelta = 0;
  std::vector<uint8_t> data;
  bool dataFirst = false;
  bool extraChunkFirst = false;  // an odd-sized LIST chunk before fmt
};

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The RIFF header is followed by an optional LIST chunk, then fmt and data in the chosen order.
// The fmt size is always 16. The byte rate is rate × channels × bits / 8, for example 8000 × 1 ×
// 16 / 8 = 16000.
std::vector<uint8_t> BuildWav(const WavSpec& s) {
  std::vector<uint8_t> fmt, data, extra, body;
  PutTag(fmt, "fmt ");
  Put32(fmt, 16);
  Put16(fmt, s.tag);
  Put16(fmt, s.channels);
  Put32(fmt, s.rate);
  Put32(fmt, s.rate * s.channels * s.bits / 8);
  Put16(fmt,
        static_cast<uint16_t>(s.channels * s.bits / 8 + s.blockAlignDelta));
  Put16(fmt, s.bits);
  PutTag(data, "data");
  Put32(data, static_cast<uint32_t>(s.data.size()));
  data.insert(data.end(), s.data.begin(), s.data.end());
  // An odd data chunk gets a pad byte so the next chunk starts on an even offset; the size field
  // still gives the unpadded count.
  if (s.data.size() % 2) data.push_back(0);
  PutTag(extra, "LIST");
  // The size says 3 but 4 bytes follow, so a reader must round chunk sizes up to even to find fmt.
  Put32(extra, 3);
  extra.insert(extra.end(), {'a', 'b', 'c', 0});  // + pad byte
  if (s.extraChunkFirst) body.insert(body.end(), extra.begin(), extra.end());
  const auto& first = s.dataFirst ? data : fmt;
  const auto& second = s.dataFirst ? fmt : data;
  body.insert(body.end(), first.begin(), first.end());
  body.insert(body.end(), second.begin(), second.end());
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The RIFF size counts "WAVE" plus the body, and not the first eight bytes.
  Put32(out, static_cast<uint32_t>(body.size() + 4));
  PutTag(out, "WAVE");
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<uint8_t> Samples16(std::initializer_list<int16_t> values) {
  std::vector<uint8_t> out;
  // Negative samples go in as their two's-complement bits, low byte first.
  for (const int16_t v : values) Put16(out, static_cast<uint16_t>(v));
  return out;
}
}  // namespace

TEST(WavReader, DecodesEightAndSixteenBitMonoAndStereo) {
  media::SoundData sound;
  WavSpec stereo;
  stereo.channels = 2;
  stereo.rate = 22050;
  stereo.data = Samples16({100, -200, 32767, -32768});
  stereo.extraChunkFirst = true;
  auto bytes = BuildWav(stereo);
  ASSERT_TRUE(media::ParseWav(bytes.data(), bytes.size(), sound));
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.sampleRate, 22050);
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{100, -200, 32767, -32768}));

  WavSpec eight;
  eight.bits = 8;
  eight.data = {0, 128, 255};  // odd size: the data chunk gets a pad byte
  eight.dataFirst = true;      // data before fmt is still read
  bytes = BuildWav(eight);
  ASSERT_TRUE(media::ParseWav(bytes.data(), bytes.size(), sound));
  // 8-bit samples are unsigned and become (v - 128) × 256: 0 gives -32768, 128 gives 0, and 255
  // gives 127 × 256.
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{-32768, 0, 127 * 256}));
  EXPECT_EQ(sound.frames(), 3);
}

TEST(WavReader, RefusesMalformedTruncatedAndAbsurdFiles) {
  WavSpec good;
  good.data = Samples16({1, 2, 3, 4});
  const struct {
    const char* what;
    void (*breakIt)(WavSpec&);
  } specBreaks[] = {
      {"float samples", [](WavSpec& s) { s.tag = 3; }},
      {"no channels", [](WavSpec& s) { s.channels = 0; }},
      {"six channels", [](WavSpec& s) { s.channels = 6; }},
      {"24-bit", [](WavSpec& s) { s.bits = 24; }},
      {"rate 0", [](WavSpec& s) { s.rate = 0; }},
      {"rate 4 GHz", [](WavSpec& s) { s.rate = 4000000000u; }},
      {"block size lies", [](WavSpec& s) { s.blockAlignDelta = 2; }},
  };
  for (const auto& b : specBreaks) {
    WavSpec spec = good;
    b.breakIt(spec);
    const auto bytes = BuildWav(spec);
    media::SoundData sound;
    EXPECT_FALSE(media::ParseWav(bytes.data(), bytes.size(), sound)) << b.what;
  }

  // With no LIST chunk and fmt first, the header is 12 bytes, the fmt size sits at 16, "data" at
  // 36 and the data size at 40, for 52 bytes in all. memcpy writes in host byte order, which
  // matches the file's order on little-endian hosts.
  const auto goodBytes = BuildWav(good);
  const struct {
    const char* what;
    size_t offset;  // where to write `value`
    uint32_t value;
  } byteBreaks[] = {
      {"not RIFF", 0, 0x46464952u + 1},
      {"not WAVE", 8, 0},
      {"fmt chunk size huge", 16, 0xFFFFFFFFu},
      {"fmt chunk too short", 16, 8},
      {"data size past end", 40, 1000},
      {"data size 4 GiB", 40, 0xFFFFFFF0u},
  };
  for (const auto& b : byteBreaks) {
    auto bytes = goodBytes;
    std::memcpy(bytes.data() + b.offset, &b.value, 4);
    media::SoundData sound;
    EXPECT_FALSE(media::ParseWav(bytes.data(), bytes.size(), sound)) << b.what;
  }

  // Every truncation of a good file is refused without reading past the
  // end (run under the sanitizer build to see overreads).
  for (size_t cut = 0; cut < goodBytes.size(); ++cut) {
    // Every prefix from 0 to 51 bytes, each missing at least one byte of the sample data.
    std::vector<uint8_t> part(goodBytes.begin(), goodBytes.begin() + cut);
    media::SoundData sound;
    EXPECT_FALSE(media::ParseWav(part.data(), part.size(), sound)) << cut;
  }
}

TEST(WavReader, LoadSoundGivesNoHandleForMissingOrBadFiles) {
  ScratchDir dir;
  WavSpec spec;
  spec.rate = 1000;
  spec.data = Samples16({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const auto bytes = BuildWav(spec);
  // WriteText opens the file in binary mode, so the bytes reach the file unchanged.
  WriteText(dir / "ok.wav", std::string(bytes.begin(), bytes.end()));
  WriteText(dir / "bad.wav", "RIFF....WAVEjunk");
  WriteText(dir / "empty.wav", "");

  const int sound = LoadSound(dir / "ok.wav", 0);
  EXPECT_NE(sound, 0);
  // Ten mono 16-bit samples at 1000 Hz last 10 ms.
  EXPECT_EQ(SoundLengthMs(sound), 10);
  EXPECT_EQ(LoadSound(dir / "bad.wav", 0), 0);
  EXPECT_EQ(LoadSound(dir / "empty.wav", 0), 0);
  EXPECT_EQ(LoadSound(dir / "missing.wav", 0), 0);
  // A folder, like a missing, empty or damaged file, gives handle 0; SoundLengthMs(0) is 0.
  EXPECT_EQ(LoadSound(dir.path(), 0), 0);  // a folder
  EXPECT_EQ(SoundLengthMs(0), 0);
}
