// test_files.h - file helpers the test areas share.
//
// Owns: reading a fixture file back whole, and writing a small WAV sample.
// Needs: the media layer's file reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "media/media.h"

// The whole file as stored; "" when it cannot be read.
inline std::string ReadFileText(const std::filesystem::path& path) {
  std::string bytes;
  ReadFileBytes(path.string(), bytes);
  return bytes;
}

// A 16-bit mono 22050 Hz WAV of `samples` samples of a quiet square wave.
inline void WriteSquareWav(const std::filesystem::path& path,
                           int samples = 2205) {
  const uint32_t rate = 22050;
  const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) {
    out.write(reinterpret_cast<char*>(&v), 4);
  };
  const auto u16 = [&](uint16_t v) {
    out.write(reinterpret_cast<char*>(&v), 2);
  };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (int i = 0; i < samples; ++i) u16((i / 20) % 2 ? 0x0800 : 0xF800);
}
