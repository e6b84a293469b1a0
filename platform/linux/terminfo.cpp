#include "platform/linux/terminfo.h"

#include <term.h>

// term.h names its capabilities as macros (lines, columns, ...).
#undef lines
#undef columns

namespace platform::terminfo {
namespace {

bool loaded = false;

// tigetstr's answer, nullptr when the entry lacks the capability.
const char* Raw(const char* name) {
  if (!loaded) return nullptr;
  const char* s = tigetstr(name);
  return s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

// tputs takes out the padding; its output routine takes no context.
std::string* expanded = nullptr;
int AddByte(int c) {
  expanded->push_back(static_cast<char>(c));
  return c;
}

std::string Expand(const char* s) {
  if (s == nullptr) return "";
  std::string out;
  expanded = &out;
  tputs(s, 1, AddByte);
  expanded = nullptr;
  return out;
}

}  // namespace

bool Load(const char* term, int fd) {
  Unload();
  int err = 0;
  loaded = setupterm(term, fd, &err) == 0;
  return loaded;
}

void Unload() {
  if (loaded) del_curterm(cur_term);
  loaded = false;
}

std::string String(const char* name) { return Expand(Raw(name)); }

std::string Param(const char* name, int a, int b) {
  const char* cap = Raw(name);
  return cap == nullptr ? "" : Expand(tiparm(cap, a, b));
}

std::function<std::string(int, int)> ParamFunction(const char* name) {
  const char* cap = Raw(name);
  if (cap == nullptr) return nullptr;
  return [cap = std::string(cap)](int a, int b) { return Expand(tiparm(cap.c_str(), a, b)); };
}

bool Has(const char* name) { return Raw(name) != nullptr; }

bool Flag(const char* name) { return loaded && tigetflag(name) > 0; }

int Number(const char* name) {
  if (!loaded) return -1;
  int n = tigetnum(name);
  return n >= 0 ? n : -1;
}

}  // namespace platform::terminfo
