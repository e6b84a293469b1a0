// The window manager: up to 16 stacked text windows, each with a buffer of
// its own, composed bottom to top (frames, shadows and titles included) into
// a virtual screen that one refresh copies to video memory. All positions
// and sizes are 1-based at this interface; calls with a bad handle or an
// argument out of range change nothing.
#pragma once

#include <cstdint>
#include <string>

namespace window {

inline constexpr int kMaxWindows = 16;

// Set-up and shut-down.
void WinInit(int rows, int cols, int& err);
void WinOpen(int rows, int cols, int top, int left, int bottom, int right, int& handle, int& err);
void WinShutdown();
void WinMono(int flag);
void WinSnow(int flag);
void WinMemNeeded(int rows, int cols, long& bytes, int& err);
// VWSQ: WinInit and WinOpen after checking that the buffers can be had.
void MemWinInit(int rows, int cols, int& err);
void MemWinOpen(int rows, int cols, int top, int left, int bottom, int right, int& handle, int& err);

// Window settings.
void WinColor(int handle, int fg, int bg);
void WinCursor(int handle, int lines);
void WinLocate(int handle, int row, int col);
// Where the hidden cursor of window 0 rests on a terminal that cannot hide
// its cursor (screen row and column from 1; 0, 0: at window 0's cursor).
void WinRestCursor(int row, int col);
void WinFrame(int handle, int style, int fg, int bg);
void WinTitle(int handle, const std::string& text, int fg, int bg);
void WinShadow(int handle, const std::string& text, int fg, int bg);
void WinHide(int handle, int flag);
void WinScroll(int handle, int flag);
void WinMove(int handle, int row, int col);
void WinViewSize(int handle, int rows, int cols);
void WinSetOrigin(int handle, int row, int col);
void WinToTop(int handle);

// Queries; results are left untouched for an invalid handle.
void WinGetCursor(int handle, int& lines);
void WinGetLocate(int handle, int& row, int& col);
void WinGetViewSize(int handle, int& rows, int& cols);
void WinGetOrigin(int handle, int& row, int& col);
void WinGetSize(int handle, int& rows, int& cols);
void WinGetTop(int& handle);

// Output and display.
void WinCls(int handle);
void WinPrint(int handle, const std::string& text);
// Writes each byte as its code page 437 glyph, control codes included, for
// text from files (directory entries): a form feed, backspace, tab or line
// end in it must neither clear the window nor move the cursor.
void WinPrintGlyphs(int handle, const std::string& text);
void WinPrintLn(int handle, const std::string& text);
void WinRefresh();

// Forgets every window and restores the library's start-up state (tests).
void WinResetForTest();

}  // namespace window
