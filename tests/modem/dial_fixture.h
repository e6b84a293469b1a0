// The harness of the dialer and keypad tests: the window library as
// start-up leaves it, two directory entries, default settings, F10 served
// by EndCall, and helpers to read the screen and move the virtual clock.
#pragma once

#include <string>

#include "app/startup.h"
#include "core/directory.h"
#include "core/settings.h"
#include "core/state.h"
#include "modem/dialer.h"
#include "modem/modem.h"
#include "modem/modem_state.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "window/dialog.h"

namespace dial_testing {

class DialTest : public testing_support::FakeScreenTest {
 protected:
  DialTest() {
    SetUpWindows();
    app::RemoveOpeningScreen();
    core::AllocateDirectory();
    Reset();
    window::SetEndCallHandler(modem::EndCall);
    core::State.Directory[1] = testing_support::LoadedRecord("Ann Able", "555-0101");
    core::State.Directory[2] = testing_support::LoadedRecord("Bob Baker-Smithson Jr", "X1-800-555-0199");
    core::State.EntryCount = 2;
    core::State.CurrentEntry = 1;
  }
  ~DialTest() override { Reset(); }
  static void Reset() {
    core::State.Settings = core::SettingsRecord{};
    modem::State = {};
    core::State.MonoDisplay = 0;
    core::State.NoModem = 0;
    core::State.ForcedIrq = 0;
  }
  // Mode 0 dials the current entry as the main loop does; 1 and 2 the
  // typed number as the keypad's Enter and Tab do.
  Ended Dial(int mode = 0, const std::string& typed = "") {
    return RunFeature([&] {
      const core::Entry& entry = core::State.Directory[core::State.CurrentEntry];
      if (mode == 0) modem::Dialer(modem::DialMode::kEntry, entry.name, entry.number);
      modem::Dialer(mode == 1 ? modem::DialMode::kTyped : modem::DialMode::kTypedWithPrefix, "", typed);
    });
  }
  // Starts a case afresh: unread keys dropped, the clock at this time of
  // 22 December 2026, a new serial port.
  void Restart(int hour = 10, int minute = 0, int second = 0) {
    DrainScript();
    fake_.SetNow({2026, 12, 22, hour, minute, second});
    fake_.serial = platform::FakeSerial{};
    fake_.serial.clock = [this] { return fake_.ElapsedMs(); };
  }
  // Moves the virtual clock to this many seconds after its start, once
  // the keys and pauses a dial left unread have run out.
  void At(double seconds) {
    DrainScript();
    ASSERT_LE(fake_.ElapsedMs(), seconds * 1000);
    fake_.SleepMs(seconds * 1000 - fake_.ElapsedMs());
  }
  // F10 read by the key poll, wherever the program is.
  void PressF10() {
    DrainScript();
    fake_.Ext(platform::kF10);
    window::PollKey();
  }
  void DrainScript() {
    try {
      for (;;) fake_.TakeKey();
    } catch (const platform::ScriptEnded&) {
    }
  }
  // Raw code page 437 characters of a stretch of a row.
  std::string Text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c) out += static_cast<char>(fake_.CharAt(row, c));
    return out;
  }
  // Rows first to last, columns col to col + width - 1, as UTF-8 lines.
  std::string Rows(int first, int last, int col, int width) const {
    std::string out;
    for (int r = first; r <= last; ++r) out += Cells(fake_.RowText(r), col, width) + "\n";
    return out;
  }

 private:
  static std::string Cells(const std::string& utf8, int col, int width) {
    std::string out;
    int cell = 1;
    for (size_t i = 0; i < utf8.size(); ++cell) {
      unsigned char b = static_cast<unsigned char>(utf8[i]);
      size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      if (cell >= col && cell < col + width) out += utf8.substr(i, len);
      i += len;
    }
    return out;
  }
};

}  // namespace dial_testing
