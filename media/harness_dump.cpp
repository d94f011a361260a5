// harness_dump.cpp - the state dump that scripted runs write.
//
// Owns: DumpWriter and the registry of dump sources. A dump is a section per
// source, "[name]" then "Name=value" lines, with the media layer's own
// section ("frame", "ms") first. Everything in it must be reproducible:
// floats go through StrF and nothing reads the real clock.
// Needs: runtime.h (frame count, clock).
#include "media/runtime.h"

namespace media {
namespace {
struct DumpSourceEntry {
  std::string name;
  DumpSource source;
};
struct DumpRegistry {
  std::vector<DumpSourceEntry> sources;
};
DumpRegistry dump_registry;

// Line breaks inside a value would break the one-line-per-value layout.
std::string EscapeLineBreaks(const std::string& v) {
  std::string out;
  out.reserve(v.size());
  for (const char c : v) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

void MediaSection(DumpWriter& out) {
  out.Value("frame", FramesEnded());
  out.Value("ms", static_cast<int64_t>(Millisecs()));
}
}  // namespace

}  // namespace media

void DumpWriter::Value(const std::string& name, int64_t v) {
  text_ += name + "=" + std::to_string(v) + "\n";
}

void DumpWriter::Value(const std::string& name, double v) {
  text_ += name + "=" + StrF(v) + "\n";
}

void DumpWriter::Value(const std::string& name, const std::string& v) {
  text_ += name + "=" + media::EscapeLineBreaks(v) + "\n";
}

void DumpWriter::Raw(const std::string& line) { text_ += line + "\n"; }

void RegisterDumpSource(const std::string& name, DumpSource source) {
  // Registering a name again replaces that source in its place, so a
  // subsystem that re-initialises does not appear twice.
  for (media::DumpSourceEntry& entry : media::dump_registry.sources) {
    if (entry.name == name) {
      entry.source = std::move(source);
      return;
    }
  }
  media::dump_registry.sources.push_back({name, std::move(source)});
}

std::string BuildDump() {
  DumpWriter media;
  media.Raw("[media]");
  media::MediaSection(media);
  std::string text = media.text();
  for (const media::DumpSourceEntry& entry : media::dump_registry.sources) {
    if (!entry.source) continue;
    DumpWriter out;
    out.Raw("[" + entry.name + "]");
    entry.source(out);
    text += out.text();
  }
  return text;
}
