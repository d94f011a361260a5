// harness.cpp - dumps and frame counting for scripted runs.
#include "media/media.h"

void DumpWriter::Value(const std::string& name, int64_t v) {
  text_ += name + "=" + std::to_string(v) + "\n";
}
void DumpWriter::Value(const std::string& name, double v) {
  text_ += name + "=" + StrF(v) + "\n";
}
void DumpWriter::Value(const std::string& name, const std::string& v) {
  text_ += name + "=" + v + "\n";
}
void DumpWriter::Raw(const std::string& line) { text_ += line + "\n"; }
void RegisterDumpSource(const std::string&, DumpSource) {}
std::string BuildDump() { return ""; }
void NotifyFrameEnded() {}
int64_t FramesEnded() { return 0; }
