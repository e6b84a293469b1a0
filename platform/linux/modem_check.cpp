/*
 * Diagnoses a modem's serial device step by step and stops at the first step that fails, since the
 * later ones rely on what the earlier ones proved. CheckModemDevice owns what the steps share: a
 * Report that appends to the caller's text, the stat result that CheckExists fills, and one
 * LinuxSerial that CheckOpen opens and the AT exchanges then use. Those exchanges go through
 * Converse, which gathers raw bytes until a test on their lines is met or time runs out. The
 * lookups in /proc put a process id and name to whoever holds the port.
 */
#include "platform/linux/modem_check.h"

#include <dirent.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/linux/port_claims.h"
#include "platform/linux/serial.h"

namespace platform {
namespace {

// Holds references only, so both strings must outlive it. Lines go straight into the caller's
// text, which keeps the findings made before a step that fails.
struct Report {
  const std::string& path;
  std::string& text;
  void Line(const std::string& line) { text += path + ": " + line + "\n"; }
};

// A file that cannot be read gives an empty string, as when a process ends between being listed
// and being looked at.
std::string FirstLine(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// "process 1234 (minicom)", the name when /proc has it.
std::string Process(long pid) {
  std::string name = FirstLine("/proc/" + std::to_string(pid) + "/comm");
  return "process " + std::to_string(pid) + (name.empty() ? "" : " (" + name + ")");
}

std::vector<long> ProcessIds() {
  std::vector<long> pids;
  DIR* dir = ::opendir("/proc");
  if (dir == nullptr) return pids;
  while (dirent* e = ::readdir(dir)) {
    char* end = nullptr;
    long pid = std::strtol(e->d_name, &end, 10);
    // Only names that are a number to the last character count: "self" gives 0, and "12x" leaves
    // end on the x.
    if (pid > 0 && *end == '\0') pids.push_back(pid);
  }
  ::closedir(dir);
  return pids;
}

// The holder of an flock on the device, from /proc/locks (which names the
// file by the device and inode of its node).
long FlockHolder(const struct stat& st) {
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    if (line.find("->") != std::string::npos) continue;  // a waiter, not the holder
    char kind[16], mode[16], access[16];
    long pid = 0;
    unsigned maj = 0, min = 0;
    unsigned long inode = 0;
    // The lock's ordinal is skipped, which leaves seven fields. "1: FLOCK ADVISORY WRITE 812
    // 00:05:1234 0 EOF" gives pid 812, major 0, minor 5 and inode 1234; the device numbers are
    // hexadecimal, the inode decimal.
    if (std::sscanf(line.c_str(), "%*d: %15s %15s %15s %ld %x:%x:%lu", kind, mode, access, &pid, &maj, &min, &inode) !=
        7)
      continue;
    // st_dev, not st_rdev: the table names the file system the node lies on, not the device the
    // node stands for.
    if (std::strcmp(kind, "FLOCK") == 0 && maj == major(st.st_dev) && min == minor(st.st_dev) && inode == st.st_ino)
      return pid;
  }
  return 0;
}

// A process other than this one with the device open, where /proc lets us
// see its descriptors.
long OpenedBy(const std::string& path) {
  char real[PATH_MAX];
  // The links under /proc/PID/fd show resolved paths, so a symlink such as /dev/modem must be
  // resolved before the two can match.
  if (::realpath(path.c_str(), real) == nullptr) return 0;
  for (long pid : ProcessIds()) {
    if (pid == ::getpid()) continue;
    std::string fd_dir = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(fd_dir.c_str());
    if (dir == nullptr) continue;
    long found = 0;
    while (dirent* e = ::readdir(dir)) {
      char target[PATH_MAX];
      // readlink writes no terminating zero, so one byte is kept back for it. The entries "." and
      // ".." are not links, fail here and are skipped.
      ssize_t n = ::readlink((fd_dir + "/" + e->d_name).c_str(), target, sizeof target - 1);
      if (n <= 0) continue;
      target[n] = '\0';
      if (std::strcmp(target, real) == 0) {
        found = pid;
        break;
      }
    }
    ::closedir(dir);
    if (found != 0) return found;
  }
  return 0;
}

bool ModemManagerRuns() {
  // The kernel cuts comm to 15 characters; this name has 12, so it can be compared whole.
  for (long pid : ProcessIds())
    if (FirstLine("/proc/" + std::to_string(pid) + "/comm") == "ModemManager") return true;
  return false;
}

std::string ModeText(mode_t mode) {
  std::string text = S_ISCHR(mode) ? "c" : "-";
  const char* bits = "rwxrwxrwx";
  // The mask moves from the owner's read bit 0400 down to the others' execute bit 0001, in step
  // with the letters. A character device with mode 0660 gives "crw-rw----".
  for (int i = 0; i < 9; ++i) text += (mode & (0400 >> i)) ? bits[i] : '-';
  return text;
}

std::string GroupName(gid_t gid) {
  group* g = ::getgrgid(gid);
  return g != nullptr ? g->gr_name : std::to_string(gid);
}

// On success st describes the device behind any symlink, because stat follows links; the later
// steps read their type, group and lock identity from it.
bool CheckExists(Report& r, struct stat& st) {
  if (::stat(r.path.c_str(), &st) == 0) {
    r.Line("exists");
    return true;
  }
  if (errno == ENOENT || errno == ENOTDIR)
    r.Line(
        "no such device: plug the modem in and switch it on, or name its device (a USB modem is often "
        "/dev/ttyACM0 or /dev/ttyUSB0) with RINGLORE_COMn or rlore --check-modem DEVICE");
  else
    r.Line(std::string("cannot be looked at (") + std::strerror(errno) + ")");
  return false;
}

std::string FileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISREG(mode)) return "a plain file";
  if (S_ISFIFO(mode)) return "a FIFO (a named pipe)";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISBLK(mode)) return "a block device (a disk)";
  return "of an unknown kind";
}

// This only rules out other kinds of file. A character device need not be a terminal, which shows
// when CheckOpen gets kNotSerial.
bool CheckTerminalDevice(Report& r, const struct stat& st) {
  if (S_ISCHR(st.st_mode)) {
    r.Line("is a character device (" + std::to_string(major(st.st_rdev)) + ", " + std::to_string(minor(st.st_rdev)) +
           ")");
    return true;
  }
  r.Line("is " + FileKind(st.st_mode) +
         ", not a terminal device: name the modem's serial device, such as /dev/ttyS0, "
         "/dev/ttyUSB0 or /dev/ttyACM0");
  return false;
}

bool CheckPermission(Report& r, const struct stat& st) {
  if (::access(r.path.c_str(), R_OK | W_OK) == 0) {
    r.Line("you may read and write it");
    return true;
  }
  std::string group = GroupName(st.st_gid);
  std::string found = "you may not open it (" + ModeText(st.st_mode) + ", group " + group + ")";
  // Joining the group helps only if it has both read and write. Mode 0660 leaves 060 and leads to
  // the usermod advice; 0640 leaves 040 and goes to the administrator.
  if ((st.st_mode & 060) != 060) {
    r.Line(found + ": its group may not use it either; ask the administrator to allow it");
    return false;
  }
  r.Line(found + ": run  sudo usermod -aG " + group + " $USER  and then log in again");
  return false;
}

// Who holds the device, as far as the lock table, the UUCP lock file and
// /proc tell.
std::string Holder(const std::string& path, const struct stat& st) {
  // The first source that names a process wins. A missing lock file counts as pid 0, which
  // ProcessAlive refuses, so the search goes on to the open descriptors.
  if (long pid = FlockHolder(st)) return Process(pid) + ", which holds its lock";
  std::string lock = UucpLockFile(path);
  if (long pid = lock.empty() ? 0 : UucpLockPid(lock); ProcessAlive(pid)) return Process(pid) + ", lock file " + lock;
  if (long pid = OpenedBy(path)) return Process(pid);
  return "";
}

// The same opening as the program's own port (the lock and the exclusive
// mode included), so that what passes here works when dialing.
bool CheckOpen(Report& r, const struct stat& st, long speed, LinuxSerial& serial) {
  // A live UUCP lock is another terminal program's claim, which Ringlore's
  // open does not see; a dead one is only reported.
  std::string lock = UucpLockFile(r.path);
  long lock_pid = lock.empty() ? 0 : UucpLockPid(lock);
  // Tested before OpenDevice, so a port claimed by another live program is left without being
  // opened.
  if (!lock.empty() && ProcessAlive(lock_pid) && lock_pid != ::getpid()) {
    r.Line("held by " + Process(lock_pid) + " (lock file " + lock + "): end that program first");
    return false;
  }
  if (!lock.empty()) r.Line("lock file " + lock + " was left by a program that has ended; it may be removed");
  SerialError err = serial.OpenDevice(r.path, speed);
  std::string speed_text = std::to_string(speed) + " bits per second";
  switch (err) {
    case SerialError::kNone:
      r.Line("no other program holds it");
      r.Line("opened at " + speed_text + ", 8 data bits, no parity, 1 stop bit");
      return true;
    case SerialError::kBusy: {
      // The holder may stay unknown, for instance when its descriptors belong to another user; the
      // line then leaves out the name.
      std::string holder = Holder(r.path, st);
      r.Line("held by another program" + (holder.empty() ? "" : " (" + holder + ")") +
             ": end it, or wait until it lets the port go");
      return false;
    }
    case SerialError::kNoPermission: r.Line("you may not open it: the system refused"); return false;
    case SerialError::kNotSerial: r.Line("is not a terminal device: it has no line settings"); return false;
    case SerialError::kBadSpeed:
      r.Line("cannot be set to " + speed_text + ": choose another speed in the setup menu");
      return false;
    default:
      r.Line("no serial port answers behind it: choose the port the modem is on, or check its cable");
      return false;
  }
}

// What came back within ms, control characters shown as blanks.
std::string Converse(LinuxSerial& serial, const std::string& command, int ms, bool (*done)(const std::string&)) {
  // Input left over from an earlier exchange could otherwise pass for the answer to this command.
  serial.ClearInput();
  if (serial.Send(command + "\r\n") != SerialError::kNone) return "";
  std::string got;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    while (serial.DataWaiting()) got += static_cast<char>(serial.ReadByte());
    // Tested before the time, so an answer already here counts even when the deadline has passed.
    if (done(got)) break;
    // Worked out anew each round against a fixed deadline, so a modem that sends byte by byte
    // cannot stretch the wait.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (serial.fd() < 0) break;  // the device went away
    // poll ignores a negative descriptor and would sleep out the whole time, hence the test above.
    // Its result is not needed: data, a signal or a timeout all lead to another round.
    pollfd pfd{serial.fd(), POLLIN, 0};
    ::poll(&pfd, 1, static_cast<int>(left.count()));
  }
  return got;
}

// Empty lines are dropped, so "AT\r\r\nOK\r\n" gives just "AT" and "OK". Bytes outside printable
// ASCII become blanks, which keeps stray control codes out of the report.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += (c >= 32 && c < 127) ? c : ' ';
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The whole line must match, so "OK" inside a longer line does not count. An unfinished last line
// does, so the wait can end before the line end arrives.
bool HasLine(const std::string& text, const char* want) {
  for (const std::string& line : Lines(text))
    if (line == want) return true;
  return false;
}

bool CheckAnswer(Report& r, LinuxSerial& serial, long speed, int ms) {
  std::string got =
      Converse(serial, "AT", ms, [](const std::string& t) { return HasLine(t, "OK") || HasLine(t, "ERROR"); });
  // Rounded up to whole seconds: 2000 ms gives 2, and 1500 ms also gives 2.
  std::string seconds = std::to_string((ms + 999) / 1000) + " seconds";
  if (HasLine(got, "OK")) {
    r.Line("the modem answered AT with OK");
    return true;
  }
  // ERROR is a modem that hears the line well at this speed but refuses
  // even a bare AT: something left it in a state that needs a reset.
  if (HasLine(got, "ERROR")) {
    r.Line(
        "the modem answered AT with ERROR: it hears this port at this speed but refuses even AT; switch it off "
        "and on (or unplug it and plug it in again) and check again");
    return false;
  }
  std::string answer;
  // With echo on, a modem's port may return just the command; that "AT" counts as something sent
  // and is shown.
  for (const std::string& line : Lines(got)) answer += (answer.empty() ? "" : " | ") + line;
  if (!answer.empty())
    r.Line("no OK to AT within " + seconds + ", it sent: " + answer + ": check the speed (" + std::to_string(speed) +
           ") and that a modem is on this port");
  else
    r.Line("no answer to AT within " + seconds +
           ": check that the modem is switched on, its cable is in, and it "
           "works at " +
           std::to_string(speed) + " bits per second");
  return false;
}

// Returns nothing, because a modem that gives no identification still passes. The echoed command
// and the closing OK are left out of the text.
void ShowIdentification(Report& r, LinuxSerial& serial, int ms) {
  std::string got =
      Converse(serial, "ATI", ms, [](const std::string& t) { return HasLine(t, "OK") || HasLine(t, "ERROR"); });
  std::string id;
  for (const std::string& line : Lines(got)) {
    if (line == "ATI" || line == "OK") continue;
    id += (id.empty() ? "" : " | ") + line;
  }
  r.Line(id.empty() ? "the modem gave no identification to ATI" : "the modem identifies itself (ATI): " + id);
}

// Its result becomes that of the whole check, so a modem that answers AT but refuses this command
// fails.
bool CheckCallerId(Report& r, LinuxSerial& serial, const std::string& command, int ms) {
  std::string got =
      Converse(serial, command, ms, [](const std::string& t) { return HasLine(t, "OK") || HasLine(t, "ERROR"); });
  const std::string what = command + " (RINGLORE_CALLERID)";
  if (HasLine(got, "OK")) {
    r.Line("the modem answered " + what + " with OK: it reports who is calling");
    return true;
  }
  if (HasLine(got, "ERROR"))
    r.Line("the modem answered " + what +
           " with ERROR: it has no caller ID, or another command turns it on (AT+VCID=1 on most modems, AT#CID=1 "
           "on older chip sets)");
  else
    r.Line("no answer to " + what + " within " + std::to_string((ms + 999) / 1000) + " seconds");
  return false;
}

}  // namespace

bool CheckModemDevice(const std::string& path, long speed, std::string& report, int answer_ms,
                      const std::string& caller_id) {
  Report r{path, report};
  struct stat st {};
  // The order matters: st is filled by the first call and read by the other two, which do not run
  // if it fails.
  if (!CheckExists(r, st) || !CheckTerminalDevice(r, st) || !CheckPermission(r, st)) return false;
  // Only a note: it neither ends the check nor changes its result, but comes early enough to
  // explain a busy port or a silent modem.
  if (ModemManagerRuns())
    r.Line(
        "note: ModemManager is running and may take or probe the modem; if the port is busy or the modem "
        "silent, stop it (sudo systemctl stop ModemManager)");
  LinuxSerial serial;
  if (!CheckOpen(r, st, speed, serial)) return false;
  bool answered = CheckAnswer(r, serial, speed, answer_ms);
  if (answered) ShowIdentification(r, serial, answer_ms);
  // A command of nothing but blanks and tabs counts as none, and the result of AT then stands.
  if (answered && caller_id.find_first_not_of(" \t") != std::string::npos)
    answered = CheckCallerId(r, serial, caller_id, answer_ms);
  serial.Close();
  return answered;
}

}  // namespace platform
