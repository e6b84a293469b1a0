// Small screen, keyboard and time helpers.
#pragma once

#include <cstdint>
#include <string>

namespace window {

// Code of the n-th character (1-based), -1 outside the text.
int CharAt(const std::string& text, int n);
// Writes the month's name over the start of text (at least 9 long).
void MonthName(std::string& text, int& len, const int& month);
// The keys of text are read next, replacing waiting keys (at most 15); a
// character 0 and the next character make one extended key.
void StuffKeys(const std::string& text);
// Waits n units of 25 display scan lines (0.794 ms each).
void RetraceDelay(int n);
// Days from 1 January 1899.
void DayNumber(int month, int day, int year, long& days);
std::string SecsToHMS(const long& seconds);
long HMSToSecs(const std::string& text);
void DetectVideo(int& adapter, int& monitor);
void MakeAttr(int fg, int bg, int& attr);
// Stores text as cells into a screen image of 80 columns.
void VideoWrite(uint16_t* image, int offset, const std::string& text, int row, int col, int attr);
// The same into video memory itself (segment B800h on the PC).
void VideoWrite(const std::string& text, int row, int col, int attr);

// Local time of day as hh:mm:ss and date as mm-dd-yyyy.
std::string TimeText();
std::string DateText();

}  // namespace window
