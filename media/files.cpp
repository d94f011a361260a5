// files.cpp - text streams, folders and atomic writes.
#include "media/media.h"

int ReadFile(const std::string&) { return 0; }
int WriteFile(const std::string&) { return 0; }
std::string ReadLine(int) { return ""; }
void WriteLine(int, const std::string&) {}
bool Eof(int) { return true; }
void CloseStream(int) {}
int FileType(const std::string&) { return 0; }
bool ChangeDir(const std::string&) { return false; }
std::string CurrentDir() { return ""; }
bool WriteFileAtomic(const std::string&, const std::string&) { return false; }
