// The terminal's terminfo entry, read through the terminfo library alone
// (tinfo): no curses screen is made. One entry is loaded at a time, for the
// process, as the library keeps it.
#pragma once

#include <functional>
#include <string>

namespace platform::terminfo {

// Loads the entry of term (nullptr: $TERM) for output on fd; false when
// there is none. A loaded entry stays until Unload() or the next Load().
bool Load(const char* term, int fd);
void Unload();

// A string capability ("" when the entry lacks it), with its padding
// ("$<5>") taken out.
std::string String(const char* name);
// The same with one or two parameters filled in.
std::string Param(const char* name, int a, int b = 0);
// Param as a function of the parameters, for a capability used over and
// over (the cursor moves): the entry is looked up once. nullptr when the
// entry lacks it; the function serves while the entry stays loaded.
std::function<std::string(int a, int b)> ParamFunction(const char* name);
bool Has(const char* name);
bool Flag(const char* name);
// A number capability, -1 when absent.
int Number(const char* name);

}  // namespace platform::terminfo
