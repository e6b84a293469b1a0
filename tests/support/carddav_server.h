// A real CardDAV server for the sync's tests (the command-line sync's and
// the running screen's): Debian's radicale on 127.0.0.1 at a free port,
// with its store in the test's folder, no authentication, and one address
// book, user/book. Machines pair a folder of vCards with the address book
// through vdirsyncer, as a user would.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "tests/support/program_run.h"
#include "tests/support/tmux.h"

namespace testing_support {

// A port on 127.0.0.1 that nothing listens on now.
inline int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

inline bool Accepts(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class CardDavServer {
 public:
  // Starts radicale with its store and configuration under folder; why()
  // says what failed when ok() is false.
  explicit CardDavServer(const std::string& folder) {
    std::string store = folder + "/store";
    std::filesystem::create_directories(store + "/collection-root/user/book");
    WriteText(store + "/collection-root/user/book/.Radicale.props", "{\"tag\": \"VADDRESSBOOK\"}");
    for (int attempt = 0; attempt < 5 && pid_ < 0; ++attempt) {
      port_ = FreePort();
      std::string config = folder + "/radicale.conf";
      WriteText(config, "[server]\nhosts = 127.0.0.1:" + std::to_string(port_) +
                            "\n[auth]\ntype = none\n[rights]\ntype = owner_only\n[storage]\nfilesystem_folder = " +
                            store + "\n[logging]\nlevel = warning\n");
      pid_t pid = ::fork();
      if (pid == 0) {
        std::string log = folder + "/radicale.log";
        std::freopen(log.c_str(), "a", stdout);
        std::freopen(log.c_str(), "a", stderr);
        ::execlp("radicale", "radicale", "--config", config.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
      }
      for (int wait = 0; wait < 200 && !Accepts(port_); ++wait) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) break;  // it ended: the port was taken meanwhile, or no radicale
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (Accepts(port_)) {
        pid_ = pid;
      } else {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
    }
  }
  ~CardDavServer() {
    if (pid_ < 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  bool ok() const { return pid_ >= 0; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/user/book/"; }

 private:
  pid_t pid_ = -1;
  int port_ = -1;
};

// Runs a shell command line; its exit code, and its output in output.
inline int Shell(const std::string& command, std::string& output) {
  std::string file = std::filesystem::temp_directory_path().string() + "/ringlore-shell-" + std::to_string(::getpid());
  int status = std::system((command + " >" + ShellQuoted(file) + " 2>&1").c_str());
  std::ifstream in(file, std::ios::binary);
  output.assign(std::istreambuf_iterator<char>(in), {});
  in.close();
  std::filesystem::remove(file);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One machine: a folder with its PHONELIS, its vdir (contacts/) and its
// vdirsyncer configuration pairing that vdir with the server's book.
class Machine {
 public:
  Machine(const TempDir& top, const std::string& name, const CardDavServer& server)
      : top_(top), name_(name), path_(top.path() + "/" + name) {
    std::filesystem::create_directories(path_ + "/contacts");
    std::filesystem::create_directories(path_ + "/status");
    WriteText(path_ + "/vdirsyncer.conf",
              "[general]\nstatus_path = \"" + path_ +
                  "/status/\"\n\n[pair book]\na = \"local\"\nb = \"server\"\n"
                  "collections = null\n\n[storage local]\ntype = \"filesystem\"\npath = \"" +
                  path_ + "/contacts/\"\nfileext = \".vcf\"\n\n[storage server]\ntype = \"carddav\"\nurl = \"" +
                  server.Url() + "\"\nusername = \"user\"\npassword = \"none\"\n");
    std::string out;
    discovered_ = Vdirsyncer("discover", out) == 0;
    if (!discovered_) log_ += out;
  }

  const std::string& Path() const { return path_; }
  std::string Vdir() const { return path_ + "/contacts"; }
  bool Discovered() const { return discovered_; }
  const std::string& Log() const { return log_; }

  int Vdirsyncer(const std::string& command, std::string& out) {
    return Shell("vdirsyncer -c " + ShellQuoted(path_ + "/vdirsyncer.conf") + " " + command, out);
  }

  // What `vdirsyncer sync && rlore --sync && vdirsyncer sync` does from a
  // timer: the server's changes in, Ringlore's out. The summary of rlore.
  std::string Round() {
    std::string out;
    if (Vdirsyncer("sync", out) != 0) log_ += out;
    ProgramRun r = RunProgram(path_, "--sync", "/dev/null", "RINGLORE_VDIR=" + ShellQuoted(Vdir()));
    if (r.exit_code != 0 || !r.err.empty()) log_ += r.err;
    if (Vdirsyncer("sync", out) != 0) log_ += out;
    return r.out;
  }

  std::string Read(const std::string& name) const { return top_.Read(name_ + "/" + name); }
  void Write(const std::string& name, const std::string& bytes) const { top_.Write(name_ + "/" + name, bytes); }

 private:
  const TempDir& top_;
  std::string name_, path_, log_;
  bool discovered_ = false;
};

// A card's properties, unfolded, one string each: what a server that
// rewrites cards (radicale orders and refolds them) keeps.
inline std::multiset<std::string> CardProperties(const std::string& card) {
  std::string unfolded;
  for (size_t i = 0; i < card.size(); ++i) {
    if (card[i] == '\r') continue;
    if (card[i] == '\n' && i + 1 < card.size() && (card[i + 1] == ' ' || card[i + 1] == '\t')) {
      ++i;
      continue;
    }
    unfolded += card[i];
  }
  std::multiset<std::string> lines;
  for (size_t at = 0; at < unfolded.size();) {
    size_t end = std::min(unfolded.find('\n', at), unfolded.size());
    lines.insert(unfolded.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace testing_support
