// The one owner of the serial line. The line is closed, listening (open
// between conversations for a feature that watches the line, such as
// caller ID) or talking (a set-up, a dial, a hang-up); every open and
// close of the port goes through here. Failures come back as values,
// which the conversations turn into ModemNotResponding.
#pragma once

#include <string>

#include "platform/platform.h"

namespace modem {

enum class LineState { kClosed, kListening, kTalking };

LineState LineNow();

// A conversation takes the line: opened at the settings' port and speed
// when closed, taken over when listening. On a failure the line is closed.
platform::SerialError BeginTalk();
// The conversation is over: the line is closed, or opened again for the
// listener when one holds it (DTR up again).
void EndTalk();

// A listener keeps the line open between conversations, from now on (at
// once when it is closed, after the conversation when one is on).
platform::SerialError Listen();
// The listener lets go: the line closes unless a conversation is on.
void StopListening();
// Called each time a conversation's end gives the line back to the
// listener (opened again, DTR up): dropping DTR resets many modems, so the
// listener sets the modem up again.
using ListeningAgainHandler = void (*)();
void OnListeningAgain(ListeningAgainHandler handler);

// While the line is open, in either state; sending on a closed line sends
// nothing and is no failure, as the UART kit's send was.
platform::SerialError LineSend(const std::string& bytes);  // returns when the bytes have gone out
platform::SerialError LineDropDTR();                       // DTR stays low until the next open
void LineClearInput();
bool LineByteWaiting();
int LineRead();  // 0 when nothing is waiting

}  // namespace modem
