/*
 * Opens a pseudo-terminal, points a port's environment variable at its slave and works the master
 * end from the test. The test either reads the master itself, with Read and ReadQuiet, or lets
 * Record do so on a thread of its own; bytes taken by one are gone for the other. That thread and
 * the test share lines_, which Recorded and StopRecording copy under mutex_, and the atomic stop_,
 * which ends the loop.
 */
#include "tests/support/pty.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace testing_support {

Pty::Pty() {
  // With O_NONBLOCK a read that finds nothing returns at once, so the loops below keep to their
  // own time limits.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
    return;
  }
  slave_path_ = ptsname(master_);
  keeper_ = ::open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (keeper_ < 0) ADD_FAILURE() << "cannot open " << slave_path_;
  start_ = std::chrono::steady_clock::now();
}

Pty::~Pty() {
  // The recorder must be joined before the master closes: it still polls that descriptor, and
  // destroying a joinable std::thread ends the process.
  if (recorder_.joinable()) StopRecording();
  for (int port : ports_) unsetenv(("RINGLORE_COM" + std::to_string(port)).c_str());
  if (keeper_ >= 0) ::close(keeper_);
  CloseMaster();
}

void Pty::UseAsPort(int port) {
  setenv(("RINGLORE_COM" + std::to_string(port)).c_str(), slave_path_.c_str(), 1);
  ports_.push_back(port);
}

std::string Pty::Read(size_t n, int timeout_ms) {
  std::string got;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (got.size() < n && std::chrono::steady_clock::now() < until) {
    pollfd pfd{master_, POLLIN, 0};
    if (::poll(&pfd, 1, 10) <= 0) continue;
    char buf[4096];
    ssize_t r = ::read(master_, buf, std::min(sizeof buf, n - got.size()));
    if (r > 0)
      got.append(buf, static_cast<size_t>(r));
    else
      ::usleep(2000);  // EIO while no slave is open
  }
  return got;
}

std::string Pty::ReadQuiet(int quiet_ms) {
  std::string got;
  for (;;) {
    pollfd pfd{master_, POLLIN, 0};
    // The wait starts anew after each chunk: with quiet_ms 100, bytes that come 80 ms apart are
    // returned together.
    if (::poll(&pfd, 1, quiet_ms) <= 0) return got;
    char buf[4096];
    ssize_t r = ::read(master_, buf, sizeof buf);
    if (r <= 0) return got;
    got.append(buf, static_cast<size_t>(r));
  }
}

void Pty::Write(const std::string& bytes) {
  ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

void Pty::CloseMaster() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

termios Pty::SlaveSettings() const {
  termios t{};
  EXPECT_EQ(tcgetattr(master_, &t), 0);
  return t;
}

void Pty::SetSlaveSettings(const termios& settings) { ASSERT_EQ(tcsetattr(master_, TCSANOW, &settings), 0); }

double Pty::MsSinceStart() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

void Pty::StartRecording(bool answer) { StartAnswering(answer ? "OK" : ""); }

void Pty::StartAnswering(const std::string& reply) {
  StartRecording(reply.empty() ? Answer() : Answer([reply](const std::string&) { return reply + "\r\n"; }));
}

void Pty::StartRecording(Answer answer) {
  lines_.clear();
  stop_ = false;
  start_ = std::chrono::steady_clock::now();
  recorder_ = std::thread([this, answer = std::move(answer)] { Record(answer); });
}

std::vector<Pty::Line> Pty::Recorded() {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

std::vector<Pty::Line> Pty::StopRecording() {
  stop_ = true;
  if (recorder_.joinable()) recorder_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

void Pty::Record(const Answer& answer) {
  std::string line;
  while (!stop_) {
    pollfd pfd{master_, POLLIN, 0};
    if (::poll(&pfd, 1, 1) <= 0) continue;
    char c;
    // One byte at a time, so that a line is timed and answered as its LF comes, before what
    // follows it is read.
    ssize_t r = ::read(master_, &c, 1);
    if (r <= 0) {
      ::usleep(1000);
      continue;
    }
    line += c;
    if (c != '\n') continue;
    {
      // The lock covers only the list; answer runs after it is released and so may call Recorded.
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back({line, MsSinceStart()});
    }
    std::string reply = answer ? answer(line) : "";
    line.clear();
    if (!reply.empty()) (void)!::write(master_, reply.data(), reply.size());
  }
  // What came without an LF before the stop is kept as a last line.
  if (!line.empty()) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({line, MsSinceStart()});
  }
}

}  // namespace testing_support
