// replay_file.cpp - writing and reading the replay format.
//
// Owns: EncodeReplay, DecodeReplay and the CRC-32 of the trailer.
// Needs: the standard library only.
//
// The reader trusts nothing: every count is checked against what is left of
// the file and against the frame count before anything is allocated, the
// runs must add up to the frame count exactly, and the checksum must match,
// so a damaged file is refused instead of being played wrongly.
#include "game/replay_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// --- writing ---------------------------------------------------------------

class Writer {
 public:
  // Output buffer. Each writer call appends to it, and EncodeReplay patches the length field in it
  // in place.
  std::string bytes;

  void Byte(uint8_t b) { bytes.push_back(static_cast<char>(b)); }
  // Little-endian, lowest byte first: Fixed(0x0102, 2) appends 02 01. Bits above 8 * size are
  // dropped.
  void Fixed(uint64_t v, int size) {
    for (int i = 0; i < size; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Seven bits per byte, lowest group first, with the high bit set on every byte but the last. For
  // example, 300 is written as AC 02.
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  // Zigzag mapping, so small negative numbers stay short: 0→0, -1→1, 1→2, -2→3.
  void Signed(int64_t v) {
    Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
  }
};

// Runs of equal clock steps are stored as (count, step); stretches that
// change from frame to frame, as a real display's do, as one byte a step.
// Each group starts with count * 2 + 1 for literal bytes, count * 2 for a
// run.
void WriteClockSteps(Writer& w, const std::vector<uint32_t>& steps) {
  // The group count must come before the groups. It is only known at the end, so the groups are
  // built in a separate writer and appended after the count.
  Writer body;
  size_t groupCount = 0;
  size_t i = 0;
  while (i < steps.size()) {
    size_t run = 1;
    while (i + run < steps.size() && steps[i + run] == steps[i]) ++run;
    // Three or more equal steps, or any step above 255, becomes a (count, step) group, even if
    // only one step long. For [5,5,5,7,300] this gives groups (6,5), (3, byte 7), (2,300): three
    // groups.
    if (run >= 3 || steps[i] > 255) {
      body.Varint(static_cast<uint64_t>(run) * 2);
      body.Varint(steps[i]);
      ++groupCount;
      i += run;
      continue;
    }
    // Literal bytes until a run of three or a large step begins.
    size_t end = i;
    // Extends the literal stretch while steps fit in a byte. It stops before a large step or where
    // three equal steps begin, so a pair of equal small steps stays literal.
    while (end < steps.size() && steps[end] <= 255) {
      if (end + 2 < steps.size() && steps[end] == steps[end + 1] &&
          steps[end] == steps[end + 2])
        break;
      ++end;
    }
    body.Varint(static_cast<uint64_t>(end - i) * 2 + 1);
    for (size_t k = i; k < end; ++k) body.Byte(static_cast<uint8_t>(steps[k]));
    ++groupCount;
    i = end;
  }
  w.Varint(groupCount);
  w.bytes += body.bytes;
}

// --- reading ---------------------------------------------------------------

class Reader {
 public:
  // Reads from data it does not own; the buffer must outlive the reader.
  Reader(const char* data, size_t size) : data_(data), size_(size) {}

  // Once set, it stays set, and Byte then returns 0. Callers may read several values and test the
  // flag once, and a later Ranged or SignedInt also refuses when it is set.
  bool failed = false;
  size_t left() const { return size_ - pos_; }

  uint8_t Byte() {
    if (pos_ >= size_) {
      failed = true;
      return 0;
    }
    return static_cast<uint8_t>(data_[pos_++]);
  }
  uint64_t Fixed(int size) {
    uint64_t v = 0;
    for (int i = 0; i < size; ++i)
      v |= static_cast<uint64_t>(Byte()) << (8 * i);
    return v;
  }
  uint64_t Varint() {
    uint64_t v = 0;
    // Ten bytes at most: shifts 0, 7, …, 63.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      if (failed) return 0;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
    failed = true;  // more than ten bytes: not a number we wrote
    return 0;
  }
  int64_t Signed() {
    const uint64_t v = Varint();
    // Undoes the zigzag: v=3 gives 1 ^ -1 = -2; v=2 gives 1.
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  // A varint that must lie in [low, high].
  bool Ranged(int64_t low, int64_t high, int64_t& out) {
    const uint64_t v = Varint();
    // Compares as unsigned first, so a huge value cannot turn negative and slip past the low
    // bound.
    if (failed || v > static_cast<uint64_t>(high) ||
        static_cast<int64_t>(v) < low) {
      failed = true;
      return false;
    }
    out = static_cast<int64_t>(v);
    return true;
  }
  bool SignedInt(int& out) {
    const int64_t v = Signed();
    if (failed || v < INT32_MIN || v > INT32_MAX) {
      failed = true;
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  std::string Bytes(size_t n) {
    // Checked before the string is built, so a large count never allocates more than the file
    // holds.
    if (n > left()) {
      failed = true;
      return {};
    }
    std::string s(data_ + pos_, n);
    pos_ += n;
    return s;
  }

 private:
  const char* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Widescreen must be 0 or 1; width and height must each be 1 to 16384.
bool ReadLayout(Reader& r, ReplayLayout& layout) {
  int64_t ws = 0, width = 0, height = 0;
  if (!r.Ranged(0, 1, ws) || !r.Ranged(1, 16384, width) ||
      !r.Ranged(1, 16384, height))
    return false;
  layout.widescreen = static_cast<int>(ws);
  layout.screenWidth = static_cast<int>(width);
  layout.screenHeight = static_cast<int>(height);
  return true;
}

void WriteLayout(Writer& w, const ReplayLayout& layout) {
  w.Varint(static_cast<uint64_t>(layout.widescreen));
  w.Varint(static_cast<uint64_t>(layout.screenWidth));
  w.Varint(static_cast<uint64_t>(layout.screenHeight));
}

// Fixed prefix: magic, 2-byte version and 4-byte little-endian length. The length counts the whole
// file, trailer included.
constexpr size_t kPrefixBytes =
    sizeof kReplayMagic + 2 + 4;  // magic, version, length
constexpr size_t kTrailerBytes = 4;

// Returns false so that callers can write `return Refuse(...)`.
bool Refuse(std::string& error, const std::string& why) {
  error = why;
  return false;
}

}  // namespace

uint32_t Crc32(const char* data, size_t size) {
  // Built once on first call: the byte-wise table for the reflected polynomial 0xEDB88320.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Starts at all ones and inverts at the end, the usual CRC-32 convention.
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i)
    crc = table[(crc ^ static_cast<uint8_t>(data[i])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// The fields are written in exactly the order DecodeReplay reads them; changing one side means
// changing the other.
std::string EncodeReplay(const Recording& rec) {
  Writer w;
  w.bytes.append(kReplayMagic, sizeof kReplayMagic);
  w.Fixed(kReplayVersion, 2);
  w.Fixed(0, 4);  // the length, filled in below

  w.Varint(static_cast<uint64_t>(rec.difficulty));
  WriteLayout(w, rec.layout);
  w.Signed(rec.seed);
  w.Varint(rec.frames());
  w.Signed(rec.score);
  w.Signed(rec.health);
  w.Varint(static_cast<uint64_t>(rec.endReason));
  w.Fixed(rec.finalHash, 8);
  w.Signed(rec.timestamp);
  // Cut to the limit the reader enforces, so an encoded file always passes the name check.
  const std::string name = rec.name.substr(0, kReplayMaxNameBytes);
  w.Varint(name.size());
  w.bytes += name;

  w.Varint(rec.events.size());
  uint32_t previous = 0;
  for (const ReplayEvent& e : rec.events) {
    // Frames are stored as gaps from the previous event. The decoder adds them back, so events are
    // expected in frame order.
    w.Varint(e.frame - previous);
    previous = e.frame;
    w.Byte(static_cast<uint8_t>(e.kind));
    if (e.kind == ReplayEventKind::kSeed) {
      w.Signed(e.seed);
    } else {
      WriteLayout(w, e.layout);
    }
  }

  // Controls: runs of an unchanged mask.
  Writer runs;
  size_t runCount = 0;
  for (size_t i = 0; i < rec.held.size();) {
    size_t n = 1;
    while (i + n < rec.held.size() && rec.held[i + n] == rec.held[i]) ++n;
    runs.Varint(n);
    // Masked to the bits the reader accepts.
    runs.Varint(rec.held[i] & kReplayMaskBits);
    ++runCount;
    i += n;
  }
  w.Varint(runCount);
  w.bytes += runs.bytes;

  // Clock: the first reading, then the step to each next one (wrapping).
  w.Signed(rec.clock.empty() ? 0 : rec.clock.front());
  // Differences are taken in unsigned 32-bit arithmetic, so they wrap. For a clock [-1, 2] the
  // step is 3, and adding 3 to 0xFFFFFFFF in the reader gives 2 again.
  std::vector<uint32_t> steps;
  for (size_t i = 1; i < rec.clock.size(); ++i)
    steps.push_back(static_cast<uint32_t>(rec.clock[i]) -
                    static_cast<uint32_t>(rec.clock[i - 1]));
  WriteClockSteps(w, steps);

  for (const uint32_t check : rec.checks) w.Fixed(check, 4);

  // Plus four for the CRC that follows.
  const uint32_t length = static_cast<uint32_t>(w.bytes.size() + kTrailerBytes);
  for (int i = 0; i < 4; ++i)
    w.bytes[sizeof kReplayMagic + 2 + i] = static_cast<char>(length >> (8 * i));
  w.Fixed(Crc32(w.bytes.data(), w.bytes.size()), 4);
  return w.bytes;
}

bool DecodeReplay(const std::string& bytes, Recording& out,
                  std::string& error) {
  // Cleared first, so nothing from an earlier recording survives a partial read.
  out = Recording{};
  const size_t magicBytes = sizeof kReplayMagic;
  // Compares only as many bytes as exist. A short file that starts like the magic is then reported
  // as truncated rather than foreign.
  const size_t shown = std::min(bytes.size(), magicBytes);
  if (std::memcmp(bytes.data(), kReplayMagic, shown) != 0 || bytes.empty())
    return Refuse(error, "not a replay file");
  if (bytes.size() < kPrefixBytes + kTrailerBytes)
    return Refuse(error, "truncated replay file (" +
                             std::to_string(bytes.size()) + " bytes)");
  // Reads the six bytes after the magic; the minimum-size check above guarantees they are there.
  Reader prefix(bytes.data() + magicBytes, kPrefixBytes - magicBytes);
  const uint64_t version = prefix.Fixed(2);
  const uint64_t length = prefix.Fixed(4);
  if (version == 0) return Refuse(error, "damaged replay file (version 0)");
  if (version > static_cast<uint64_t>(kReplayVersion))
    return Refuse(error, "replay file of a newer version (" +
                             std::to_string(version) +
                             ") than this program reads (" +
                             std::to_string(kReplayVersion) + ")");
  if (bytes.size() < length)
    return Refuse(error, "truncated replay file (" +
                             std::to_string(bytes.size()) + " of " +
                             std::to_string(length) + " bytes)");
  // The stored length must equal the file size exactly; extra bytes also count as damage.
  if (bytes.size() > length || length < kPrefixBytes + kTrailerBytes)
    return Refuse(error, "damaged replay file (wrong length)");
  const size_t bodyEnd = bytes.size() - kTrailerBytes;
  Reader trailer(bytes.data() + bodyEnd, kTrailerBytes);
  // The checksum covers every byte before the trailer, prefix included.
  if (trailer.Fixed(4) != Crc32(bytes.data(), bodyEnd))
    return Refuse(error, "damaged replay file (checksum does not match)");

  const auto damaged = [&](const std::string& what) {
    return Refuse(error, "damaged replay file (" + what + ")");
  };
  // Bounded to the body, so left() never counts the trailer.
  Reader r(bytes.data() + kPrefixBytes, bodyEnd - kPrefixBytes);
  int64_t v = 0;
  if (!r.Ranged(0, 2, v)) return damaged("difficulty");
  out.difficulty = static_cast<int>(v);
  if (!ReadLayout(r, out.layout)) return damaged("layout");
  if (!r.SignedInt(out.seed)) return damaged("seed");
  // A file must hold at least one frame. Every per-frame count below is bounded by this value.
  if (!r.Ranged(1, kReplayMaxFrames, v)) return damaged("frame count");
  const uint32_t frames = static_cast<uint32_t>(v);
  out.score = r.Signed();
  if (!r.SignedInt(out.health)) return damaged("health");
  // Only 1 (health gone) and 99 (quit) are accepted.
  if (!r.Ranged(1, 99, v) || (v != 1 && v != 99)) return damaged("end of game");
  out.endReason = static_cast<int>(v);
  // An unchecked Fixed can only fail by running out of bytes, which the sticky flag reports at the
  // next ranged read.
  out.finalHash = r.Fixed(8);
  out.timestamp = r.Signed();
  if (!r.Ranged(0, kReplayMaxNameBytes, v)) return damaged("name");
  out.name = r.Bytes(static_cast<size_t>(v));
  if (r.failed) return damaged("name");

  // Every event takes at least three bytes.
  if (!r.Ranged(0, static_cast<int64_t>(r.left() / 3), v))
    return damaged("event count");
  // The count was capped by the remaining bytes: each event takes a gap byte, a kind byte and at
  // least one payload byte. So this resize cannot exceed what the file could describe.
  out.events.resize(static_cast<size_t>(v));
  uint64_t at = 0;
  for (ReplayEvent& e : out.events) {
    at += r.Varint();
    // `at` is 64-bit, so adding gaps cannot wrap; each event must come before the last frame.
    if (r.failed || at >= frames) return damaged("event frame");
    e.frame = static_cast<uint32_t>(at);
    const uint8_t kind = r.Byte();
    if (kind == static_cast<uint8_t>(ReplayEventKind::kSeed)) {
      e.kind = ReplayEventKind::kSeed;
      if (!r.SignedInt(e.seed)) return damaged("event seed");
    } else if (kind == static_cast<uint8_t>(ReplayEventKind::kLayout)) {
      e.kind = ReplayEventKind::kLayout;
      if (!ReadLayout(r, e.layout)) return damaged("event layout");
    } else {
      return damaged("event kind");
    }
  }

  // Every run takes at least two bytes and one frame.
  if (!r.Ranged(1, std::min<int64_t>(frames, r.left() / 2), v))
    return damaged("control runs");
  const int64_t runCount = v;
  // Safe to reserve up front, since frames is at most kReplayMaxFrames.
  out.held.reserve(frames);
  for (int64_t k = 0; k < runCount; ++k) {
    const uint64_t n = r.Varint();
    const uint64_t mask = r.Varint();
    // Because held never exceeds frames, the subtraction cannot underflow. Each run must fit in
    // the frames still missing, and mask bits beyond the 24 controls are refused.
    if (r.failed || n == 0 || n > frames - out.held.size() ||
        mask > kReplayMaskBits)
      return damaged("control run");
    out.held.insert(out.held.end(), static_cast<size_t>(n),
                    static_cast<uint32_t>(mask));
  }
  if (out.held.size() != frames) return damaged("control runs too short");

  int first = 0;
  if (!r.SignedInt(first)) return damaged("clock");
  out.clock.reserve(frames);
  // The first reading counts as one frame, so the groups must supply frames - 1 further readings.
  out.clock.push_back(first);
  if (!r.Ranged(0, std::min<int64_t>(frames, r.left() / 2), v))
    return damaged("clock groups");
  const int64_t groups = v;
  // Unsigned, so adding steps wraps the same way the encoder's subtraction did.
  uint32_t now = static_cast<uint32_t>(first);
  for (int64_t k = 0; k < groups; ++k) {
    const uint64_t head = r.Varint();
    const uint64_t n = head >> 1;
    if (r.failed || n == 0 || n > frames - out.clock.size())
      return damaged("clock group");
    if ((head & 1) == 0) {
      const uint64_t step = r.Varint();
      if (r.failed || step > UINT32_MAX) return damaged("clock step");
      for (uint64_t i = 0; i < n; ++i) {
        now += static_cast<uint32_t>(step);
        out.clock.push_back(static_cast<int32_t>(now));
      }
    } else {
      // A literal group needs n bytes; refused before pushing, so a short file does not fill the
      // vector with zeros.
      if (n > r.left()) return damaged("clock bytes");
      for (uint64_t i = 0; i < n; ++i) {
        now += r.Byte();
        out.clock.push_back(static_cast<int32_t>(now));
      }
    }
  }
  if (out.clock.size() != frames) return damaged("clock too short");

  // For example, 125 frames leave exactly 2 checks, so exactly 8 bytes must remain.
  const size_t checks = frames / kReplayCheckEvery;
  if (r.left() != checks * 4) return damaged("state checks");
  out.checks.resize(checks);
  for (uint32_t& check : out.checks) check = static_cast<uint32_t>(r.Fixed(4));
  if (r.failed) return damaged("state checks");
  return true;
}
