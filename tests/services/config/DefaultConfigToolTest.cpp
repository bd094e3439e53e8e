/*
 * Runs the default-config command-line tool as a child process and judges it by its exit code and
 * by the two documents it leaves in the target folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "services/config/ServerDefaults.h"
#include "support/TestSupport.h"

namespace {

int RunTool(const std::string& arguments) {
  // Only the tool path is quoted here; the arguments reach the shell as written, so "a b" arrives
  // as two arguments and callers quote folders themselves.
  const std::string command = std::string("'") + TAMBREL_DEFAULT_CONFIG_TOOL + "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // Without a normal exit there is no exit code to extract; -1 matches none of the codes expected
  // here.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DefaultConfigTool, WritesBothDefaultDocumentsIntoANewFolder) {
  testing_support::TempDir dir;
  const std::string folder = dir / "out/config";
  ASSERT_EQ(RunTool("'" + folder + "'"), 0);
  EXPECT_EQ(ReadCommonData(ReadFile(folder + "/CommonData.txt")), DefaultCommonData());
  EXPECT_EQ(ReadBaseData(ReadFile(folder + "/BaseData.txt")), DefaultBaseData());
}

TEST(DefaultConfigTool, RefusesBadArgumentsAndUnwritableFolders) {
  testing_support::TempDir dir;
  std::ofstream(dir / "plainfile") << "x";
  EXPECT_EQ(RunTool(""), 2);
  EXPECT_EQ(RunTool("a b"), 2);
  EXPECT_EQ(RunTool("--bogus"), 2);
  EXPECT_EQ(RunTool("--help"), 0);
  EXPECT_EQ(RunTool("'" + (dir / "plainfile/config") + "'"), 1);
}

}  // namespace
