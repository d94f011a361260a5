// strings.cpp - the 1-based string helpers and number conversions.
#include "media/media.h"

std::string Mid(const std::string& t, int, int) { return t; }
int Instr(const std::string&, const std::string&, int) { return 0; }
std::string Left(const std::string& t, int) { return t; }
std::string Right(const std::string& t, int) { return t; }
std::string Replace(const std::string& t, const std::string&,
                    const std::string&) {
  return t;
}
std::string Trim(const std::string& t) { return t; }
std::string Upper(const std::string& t) { return t; }
std::string Lower(const std::string& t) { return t; }
std::string Str(int64_t v) { return std::to_string(v); }
std::string StrF(double v) { return std::to_string(v); }
int64_t ToInt(const std::string&) { return 0; }
double ToFloat(const std::string&) { return 0; }
