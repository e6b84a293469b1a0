// A pseudo-terminal standing in for a modem: the code under test opens the
// slave by name (through RINGLORE_COMn), the test holds the master and sees
// every byte sent, with the time it arrived, and can answer like a Hayes
// modem.
#pragma once

#include <termios.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class Pty {
 public:
  Pty();  // fails the test when no pseudo-terminal can be had
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  const std::string& slave_path() const { return slave_path_; }
  int master() const { return master_; }
  // Points RINGLORE_COM<port> at the slave for the life of the object.
  void UseAsPort(int port);

  // Reads until n bytes came or timeout_ms passed.
  std::string Read(size_t n, int timeout_ms = 2000);
  // Reads what arrives until nothing more came for quiet_ms.
  std::string ReadQuiet(int quiet_ms = 100);
  void Write(const std::string& bytes);
  void CloseMaster();
  // The slave's line settings, read through the master.
  termios SlaveSettings() const;
  void SetSlaveSettings(const termios& settings);

  // A thread that reads the master in the background, notes when each
  // line (ended by LF) arrived and, with answer set, replies "OK" CR LF to
  // each line as a modem would; StartAnswering replies reply CR LF
  // instead, and an Answer replies what it gives for the line (with its
  // CR LF), nothing for "".
  struct Line {
    std::string text;  // with its CR LF
    double at_ms;      // since StartRecording
  };
  using Answer = std::function<std::string(const std::string& line)>;
  void StartRecording(bool answer);
  void StartAnswering(const std::string& reply);
  void StartRecording(Answer answer);
  std::vector<Line> StopRecording();
  // The lines recorded so far, while the recording goes on.
  std::vector<Line> Recorded();
  double MsSinceStart() const;

 private:
  void Record(const Answer& answer);

  int master_ = -1;
  int keeper_ = -1;  // a slave descriptor, so that closing the port does not hang the pty up
  std::string slave_path_;
  std::vector<int> ports_;
  std::thread recorder_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Line> lines_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace testing_support
