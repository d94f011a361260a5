// dates.h - date stamps and their text forms.
//
// Owns: the 64-bit date stamp that orders score records (a calendar of
// twelve 31-day months, so it is built straight from the date and time
// texts and always grows with time), its text forms, and a few calendar
// helpers games may use.
// Needs: the media layer's CurrentDate / CurrentTime (only DateStamp).
#pragma once

#include <cstdint>
#include <string>

// Stamp of the given date ("DD Mon YYYY", "" = today) at the current time of
// day: ((((year*12 + month)*31 + day)*24 + hour)*60 + minute)*60 + second.
int64_t DateStamp(const std::string& date = "");
// The same formula for explicit parts (DateStamp's arithmetic).
int64_t StampOf(int64_t year, int64_t month, int64_t day, int64_t hour,
                int64_t minute, int64_t second);

std::string FormatTime(int64_t stamp);  // HH:MM:SS
std::string FormatDate(int64_t stamp);  // DD-MM-YYYY
// The chosen parts of HH:MM:SS for a duration in milliseconds.
std::string FormatDuration(int ms, int showSeconds, int showMinutes,
                           int showHours);
// Date texts in FormatDate's layout: day at 1-2, month 4-5, year 7-10.
int DayOfWeek(const std::string& date);    // 0 Sunday .. 6 Saturday
int DaysInMonth(const std::string& date);  // 28, 29, 30 or 31
// "Jan".."Dec" (style 0) or "January".."December" (style 1); else "".
std::string MonthName(int month, int style);
