// Tests that act as another user. When the tests run as root, that user is
// "nobody", for whom permissions, another user's files and the terminal's
// exclusive mode are enforced; otherwise it is this user itself.
//
// The checkout may lie in a folder other users cannot enter (a clone in a
// mode-0700 folder, or in root's home), so a program that the other user
// must run is first copied to a folder that user can reach.
#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

// The user "nobody" (65534 where the user database does not name it).
uid_t OtherUid();
gid_t OtherGid();

// Runs body in a child process, as the other user when this process is
// root (its supplementary groups dropped too). Returns the child's exit
// code: 125 when it could not become that user, 126 when it died.
int RunAsOrdinaryUser(int (*body)(const std::string&), const std::string& arg);

// The path at which the other user can run program: the program itself
// when that user can reach it, else a copy in a folder of mode 0755 under
// /tmp, made once per test process and removed at its end. "" when even
// the copy cannot be run by that user; why then says what failed, for the
// test to skip with (GTEST_SKIP() << why).
std::string ProgramForOtherUser(const std::string& program, std::string& why);

}  // namespace testing_support
