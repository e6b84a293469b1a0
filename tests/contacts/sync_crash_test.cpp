// Crash safety of the sync: the real `rlore --sync` of 1000 entries is
// killed with SIGKILL at moments spread over the whole run, from before
// the first card is written to after the state is, and among the renames
// of the cards into place. One more sync must then
// leave PHONELIS, the folder and the state agreeing (a further sync finds
// nothing to do), with every entry there once: none lost, none doubled,
// each with one card that gives it back.
//
// Two kinds of round: a first sync, which writes 1000 new cards; and a sync
// of changes on both sides (entries changed, deleted and added in
// PHONELIS, cards changed, deleted and added in the folder).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "contacts/card_text.h"
#include "contacts/entry_fields.h"
#include "contacts/entry_mapping.h"
#include "contacts/vcard_reader.h"
#include "core/directory.h"
#include "tests/contacts/run_rlore.h"
#include "tests/support/directory_records.h"

namespace {

using testing_support::FileOf;
using testing_support::RecordText;
using testing_support::TempDir;
using Clock = std::chrono::steady_clock;

constexpr int kEntries = 1000;
const std::string kNothingToDo =
    "book: 0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept\n";

std::string Number(int i, int version = 0) {
  return "555-" + std::to_string(10000 + i) + (version ? "-" + std::to_string(version) : "");
}

std::string Entry(int i, int version = 0) {
  return RecordText("Family" + std::to_string(i) + ", Given", Number(i, version),
                    i % 2 ? "cell" : "work; note " + std::to_string(i));
}

std::vector<std::string> Entries(const TempDir& dir) {
  auto slots = std::make_unique<core::DirectorySlots>();
  core::DirectoryRead read = core::ParseDirectory(dir.Read("PHONELIS"), *slots);
  std::vector<std::string> out;
  for (int i = 1; i <= read.count; ++i) out.push_back(core::EntryRecord((*slots)[i]));
  return out;
}

// The entries every card of the folder gives, and the file of each number.
std::vector<std::string> CardEntries(const TempDir& dir, std::map<std::string, std::string>* file_of_number = nullptr) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/book")) {
    if (e.path().extension() != ".vcf") continue;
    std::string name = e.path().filename().string();
    contacts::ReadOutcome read = contacts::ReadVcards(dir.Read("book/" + name));
    for (const contacts::Contact& c : read.contacts)
      for (const std::string& r : contacts::RecordsOf(c).records) {
        out.push_back(r);
        if (file_of_number) (*file_of_number)[contacts::FieldsOf(r).number] = name;
      }
  }
  return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Starts rlore --sync book in the directory; its process id.
pid_t StartSync(const TempDir& dir) {
  std::fflush(nullptr);  // the child must not write the test's own output again
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execl(RINGLORE_BINARY, RINGLORE_BINARY, "--sync", "book", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

struct Round {
  std::function<void(TempDir&)> prepare;  // the directory and folder before the sync that is killed
  std::vector<std::string> want;          // the entries after it and one more
};

// A first sync of 1000 entries into an empty folder.
Round FirstSync() {
  std::vector<std::string> entries;
  for (int i = 1; i <= kEntries; ++i) entries.push_back(Entry(i));
  return {[entries](TempDir& dir) {
            dir.Write("PHONELIS", FileOf(entries));
            std::filesystem::create_directory(dir.path() + "/book");
          },
          entries};
}

// 1000 entries synced once, then changed on both sides.
Round ChangesOnBothSides() {
  std::vector<std::string> want;
  for (int i = 1; i <= kEntries; ++i) {
    if (i <= 150)
      want.push_back(Entry(i, 1));  // changed in PHONELIS
    else if (i <= 200 || (i > 450 && i <= 500))
      continue;  // deleted in PHONELIS, or their cards
    else if (i > 300 && i <= 450)
      want.push_back(Entry(i, 2));  // changed on the card
    else
      want.push_back(Entry(i));
  }
  for (int i = 1; i <= 50; ++i) want.push_back(Entry(kEntries + i));    // added in PHONELIS
  for (int i = 51; i <= 100; ++i) want.push_back(Entry(kEntries + i));  // added as cards
  return {[](TempDir& dir) {
            FirstSync().prepare(dir);
            contacts_test::Ran r = contacts_test::Rlore(dir, "--sync book");
            if (r.exit_code != 0) ADD_FAILURE() << r.err;
            std::vector<std::string> entries = Entries(dir), kept;
            for (int i = 1; i <= kEntries; ++i) {
              if (i <= 150)
                kept.push_back(Entry(i, 1));
              else if (i > 200)
                kept.push_back(entries[i - 1]);
            }
            for (int i = 1; i <= 50; ++i) kept.push_back(Entry(kEntries + i));
            dir.Write("PHONELIS", FileOf(kept));
            std::map<std::string, std::string> file_of;
            CardEntries(dir, &file_of);
            for (int i = 301; i <= 500; ++i) {
              std::string file = "book/" + file_of[Number(i)];
              std::string card = dir.Read(file);
              if (i <= 450) {
                card.replace(card.find(Number(i)), Number(i).size(), Number(i, 2));
                dir.Write(file, card);
              } else {
                std::filesystem::remove(dir.path() + "/" + file);
              }
            }
            for (int i = 51; i <= 100; ++i) {
              std::string n = std::to_string(kEntries + i);
              dir.Write("book/phone-" + n + ".vcf",
                        "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-" + n + "\r\nN:Family" + n +
                            ";Given;;;\r\nFN:Given Family" + n +
                            "\r\nTEL;TYPE=" + ((kEntries + i) % 2 ? "CELL" : "WORK") + ":" + Number(kEntries + i) +
                            "\r\n" + ((kEntries + i) % 2 ? "" : "NOTE:note " + n + "\r\n") + "END:VCARD\r\n");
            }
          },
          want};
}

// How long the round's sync takes when nothing stops it.
double SyncSeconds(const Round& round) {
  TempDir dir;
  round.prepare(dir);
  auto start = Clock::now();
  int status = 0;
  ::waitpid(StartSync(dir), &status, 0);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The folder's files and their bytes.
std::map<std::string, std::string> FolderFiles(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/book"))
    files[e.path().filename().string()] = dir.Read("book/" + e.path().filename().string());
  return files;
}

// How far the killed sync got: 0 nothing written, 1 cards, 2 and PHONELIS,
// 3 and the state.
int Reached(const TempDir& dir, const std::map<std::string, std::string>& folder, const std::string& directory,
            const std::string& state) {
  if (dir.Read("PHONELIS.SYN") != state) return 3;
  if (dir.Read("PHONELIS") != directory) return 2;
  return FolderFiles(dir) != folder ? 1 : 0;
}

void KillRounds(const char* what, const Round& round, int rounds, std::mt19937& rng) {
  double seconds = SyncSeconds(round);
  std::uniform_real_distribution<double> delay(0, seconds * 1.2), among_renames(0, 0.03);
  int reached[4] = {};
  for (int n = 0; n < rounds; ++n) {
    SCOPED_TRACE("round " + std::to_string(n));
    TempDir dir;
    round.prepare(dir);
    std::map<std::string, std::string> folder = FolderFiles(dir);
    std::string directory = dir.Read("PHONELIS"), state = dir.Read("PHONELIS.SYN");
    // Every other round is timed from the first card renamed into place,
    // so that kills land among the renames too, which take a few
    // milliseconds of the whole.
    int watch = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(watch, (dir.path() + "/book").c_str(), IN_MOVED_TO);
    pid_t pid = StartSync(dir);
    if (n % 2 == 1) {
      pollfd p{watch, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(seconds * 3000));
      std::this_thread::sleep_for(std::chrono::duration<double>(among_renames(rng)));
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(delay(rng)));
    }
    ::kill(pid, SIGKILL);
    ::close(watch);
    ::waitpid(pid, nullptr, 0);
    ++reached[Reached(dir, folder, directory, state)];

    contacts_test::Ran r = contacts_test::Rlore(dir, "--sync book");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Sorted(Entries(dir)), Sorted(round.want)) << "after the kill at a random moment and one more sync";
    EXPECT_EQ(Sorted(CardEntries(dir)), Sorted(round.want)) << "the cards";
    EXPECT_EQ(contacts_test::Rlore(dir, "--sync book").out, kNothingToDo);
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/book"))
      EXPECT_FALSE(e.path().string().ends_with(".tmp")) << e.path();
  }
  std::printf(
      "%s (a sync takes %.0f ms): killed before writing %d, among the cards %d, after PHONELIS %d, "
      "after the state %d\n",
      what, seconds * 1000, reached[0], reached[1], reached[2], reached[3]);
}

TEST(SyncCrash, AKilledSyncOfAThousandEntriesLosesAndDoublesNothing) {
  std::mt19937 rng(25);
  KillRounds("A first sync", FirstSync(), 8, rng);
  KillRounds("Changes on both sides", ChangesOnBothSides(), 8, rng);
}

}  // namespace
