/*
 * Moves the line between closed, listening and talking, and opens or closes the port to match. A
 * conversation calls BeginTalk, sends and reads, then calls EndTalk, which closes the port and
 * opens it again if a listener wants it. State.line tells who has the port now, while
 * State.lineListener tells whether it goes back to listening afterwards.
 */
#include "modem/serial_line.h"

#include "core/settings.h"
#include "core/state.h"
#include "modem/modem_state.h"

namespace modem {

namespace {

platform::SerialPort& Port() { return platform::Current().Serial(); }

// Opens the port of the settings; the line is the new state's, or closed.
platform::SerialError OpenAs(LineState state) {
  platform::SerialError err =
      Port().Open(core::State.Settings.comPort, core::State.ForcedIrq, core::State.Settings.modemSpeed);
  State.line = err == platform::SerialError::kNone ? state : LineState::kClosed;
  if (State.line == LineState::kClosed) Port().Close();
  return err;
}

void Close() {
  Port().Close();
  State.line = LineState::kClosed;
}

}  // namespace

LineState LineNow() { return State.line; }

platform::SerialError BeginTalk() {
  if (State.line == LineState::kClosed) return OpenAs(LineState::kTalking);
  // A port already open is kept as it is, so changed port or speed settings count only from the
  // next open.
  State.line = LineState::kTalking;
  return platform::SerialError::kNone;
}

void EndTalk() {
  if (State.line != LineState::kTalking) return;
  Close();
  if (!State.lineListener) return;
  OpenAs(LineState::kListening);
  // A failed reopening is not reported: the line stays closed and the handler is not called, but
  // lineListener stays set, so the next conversation's end tries again.
  if (State.line == LineState::kListening && State.listeningAgain != nullptr) State.listeningAgain();
}

platform::SerialError Listen() {
  State.lineListener = true;
  if (State.line != LineState::kClosed) return platform::SerialError::kNone;
  return OpenAs(LineState::kListening);
}

void StopListening() {
  // Cleared even during a conversation, so that the EndTalk that follows closes the port without
  // opening it again.
  State.lineListener = false;
  if (State.line == LineState::kListening) Close();
}

void OnListeningAgain(ListeningAgainHandler handler) { State.listeningAgain = handler; }

platform::SerialError LineSend(const std::string& bytes) { return Port().Send(bytes); }
platform::SerialError LineDropDTR() { return Port().SetDTR(false); }
void LineClearInput() { Port().ClearInput(); }
bool LineByteWaiting() { return Port().DataWaiting(); }
int LineRead() { return Port().ReadByte(); }

}  // namespace modem
