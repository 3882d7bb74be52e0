#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/db/tests/test_database.h"
#include "platform/admin/tests/tool/tool_run.h"

namespace corvena::demo {
namespace {

using testing::quoted;
using testing::Result;
using testing::tool;

TEST(CorvenaDbTool, InitCreatesAnEmptyCompanyDatabase) {
  db::testing::ScratchDir dir;
  const Result r = tool("init " + quoted(dir.file("empty.db")));
  EXPECT_EQ(r.status, 0) << r.output;
  auto db = db::Database::open(dir.file("empty.db"));
  db::Statement st = db->prepare("SELECT COUNT(*) FROM Customer");
  ASSERT_TRUE(st.step());
  EXPECT_EQ(std::get<std::int64_t>(st.column(0)), 0);
  const Result shown = tool("show " + quoted(dir.file("empty.db")));
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.output.find("National account"), std::string::npos);
}

TEST(CorvenaDbTool, DemoDatabaseShowsItsNationalAccounts) {
  db::testing::ScratchDir dir;
  const Result r = tool("init --demo " + quoted(dir.file("demo.db")));
  ASSERT_EQ(r.status, 0) << r.output;
  const Result shown = tool("show " + quoted(dir.file("demo.db")));
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.output.find("National account NATL-GROC"), std::string::npos);
  EXPECT_NE(shown.output.find("(24 children"), std::string::npos);
  EXPECT_NE(shown.output.find("child GROCER-024"), std::string::npos);
  EXPECT_NE(shown.output.find("Payment batch 0000000001 NP check CHK10001"), std::string::npos);
  EXPECT_NE(shown.output.find("Customers in no national account:\n  ACME"), std::string::npos);
}

TEST(CorvenaDbTool, PathThatCannotBeWrittenIsRefusedAndLeavesNothing) {
  db::testing::ScratchDir dir;
  dir.write("plainfile", "x");
  const std::string path = dir.file("plainfile") + "/company.db";
  const Result r = tool("init --demo " + quoted(path));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("corvena-db: "), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(path));
  const Result missing = tool("init " + quoted(dir.file("no/such/dir/company.db")));
  EXPECT_NE(missing.status, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST(CorvenaDbTool, InitWithoutAFileNameCreatesNothingAndSaysSo) {
  const Result r = tool("init ''");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output.find("Created"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("needs a file name"), std::string::npos) << r.output;
}

TEST(CorvenaDbTool, ShowFindsADamagedPageTheReportNeverReads) {
  db::testing::ScratchDir dir;
  const std::string path = dir.file("demo.db");
  ASSERT_EQ(tool("init --demo " + quoted(path)).status, 0);
  testing::spoilMiddle(path);
  const Result shown = tool("show " + quoted(path));
  EXPECT_EQ(shown.status, 1);
  EXPECT_NE(shown.output.find("damaged"), std::string::npos) << shown.output;
}

TEST(CorvenaDbTool, ExistingFileThatIsNoDatabaseIsLeftAlone) {
  db::testing::ScratchDir dir;
  dir.write("notes.txt", "not a company database\n");
  const Result init = tool("init --demo " + quoted(dir.file("notes.txt")));
  EXPECT_NE(init.status, 0);
  EXPECT_NE(init.output.find("already exists"), std::string::npos) << init.output;
  const Result show = tool("show " + quoted(dir.file("notes.txt")));
  EXPECT_NE(show.status, 0);
  EXPECT_NE(show.output.find("not a company database"), std::string::npos) << show.output;
  std::ifstream in(dir.file("notes.txt"));
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "not a company database\n");
}

TEST(CorvenaDbTool, ShowOfAMissingFileAndBadArgumentsFail) {
  db::testing::ScratchDir dir;
  const Result show = tool("show " + quoted(dir.file("absent.db")));
  EXPECT_EQ(show.status, 1);
  EXPECT_NE(show.output.find("does not exist"), std::string::npos) << show.output;
  EXPECT_FALSE(std::filesystem::exists(dir.file("absent.db")));
  EXPECT_EQ(tool("init").status, 2);
  EXPECT_EQ(tool("init --demo").status, 2);
  EXPECT_NE(tool("frobnicate x").output.find("usage: corvena-db"), std::string::npos);
}

// Nothing the user commands do may leave the company without an administrator.
TEST(CorvenaDbTool, UserCommandsKeepUsersAndRefuseWhatWouldLockTheCompanyOut) {
  db::testing::ScratchDir dir;
  const std::string db = quoted(dir.file("demo.db"));
  dir.write("admin.pw", "demo-admin\n");
  const std::string admin = " --user SYSADMIN --password-file " + quoted(dir.file("admin.pw"));
  ASSERT_EQ(tool("init --demo " + db).status, 0);
  const Result letters = tool("user grant " + db + " CLERK1 QM18300 VX" + admin);
  EXPECT_EQ(letters.status, 1);
  EXPECT_NE(letters.output.find("\"X\" is not one of them"), std::string::npos) << letters.output;
  const Result last = tool("user remove " + db + " SYSADMIN" + admin);
  EXPECT_EQ(last.status, 1);
  EXPECT_NE(last.output.find("last administrator"), std::string::npos) << last.output;
  EXPECT_EQ(tool("user ungroup " + db + " CLERKS CLERK1" + admin).status, 0);
  EXPECT_EQ(tool("user remove " + db + " CLERK2" + admin).status, 0);
  const Result listed = tool("user list " + db);
  EXPECT_NE(listed.output.find("user CLERK1  Pat Clerk\nuser SYSADMIN  Administrator  administrator\n"),
            std::string::npos) << listed.output;
  EXPECT_EQ(listed.output.find("18300  VX"), std::string::npos) << listed.output;
}

// The file's permissions are the real boundary; still, the tool changes users
// and rights only for an administrator who gives their password, as the
// server does for its roles.
TEST(CorvenaDbTool, UserChangesOnACompanyWithUsersNeedAnAdministratorsPassword) {
  db::testing::ScratchDir dir;
  const std::string db = quoted(dir.file("demo.db"));
  ASSERT_EQ(tool("init --demo " + db).status, 0);
  dir.write("clerk.pw", "demo-clerk1\n");
  dir.write("admin.pw", "demo-admin\n");
  dir.write("wrong.pw", "demo-clerk2\n");
  dir.write("new.pw", "new horse\n");
  const auto as = [&](const std::string& user, const char* file) {
    return " --user " + user + " --password-file " + quoted(dir.file(file));
  };
  const Result anonymous = tool("user grant " + db + " CLERK1 '*' VIUDR");
  EXPECT_EQ(anonymous.status, 1);
  EXPECT_NE(anonymous.output.find("sign on as an administrator"), std::string::npos) << anonymous.output;
  const Result clerk = tool("user grant " + db + " CLERK1 '*' VIUDR" + as("CLERK1", "clerk.pw"));
  EXPECT_EQ(clerk.status, 1);
  EXPECT_NE(clerk.output.find("CLERK1 is not an administrator"), std::string::npos) << clerk.output;
  const Result wrong = tool("user passwd " + db + " CLERK1 --new-password-file " +
                            quoted(dir.file("new.pw")) + as("SYSADMIN", "wrong.pw"));
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.output.find("The user ID or password is not right."), std::string::npos) << wrong.output;
  EXPECT_EQ(tool("user list " + db).output.find("right CLERK1"), std::string::npos);
  const Result admin = tool("user passwd " + db + " CLERK1 --new-password-file " +
                            quoted(dir.file("new.pw")) + as("SYSADMIN", "admin.pw"));
  EXPECT_EQ(admin.status, 0) << admin.output;
  EXPECT_EQ(tool("user grant " + db + " CLERK1 QM18800 VU" + as("CLERK1", "new.pw")).status, 1);
  EXPECT_EQ(tool("user grant " + db + " CLERK1 QM18800 VU" + as("CLERK1", "clerk.pw")).status, 1);
}

// A password never stands on a command line, where every local user reads it.
TEST(CorvenaDbTool, AConnectionStringWithAPasswordIsRefused) {
  const Result r = tool("show postgresql://installer:secret@localhost/company");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("never given on the command line"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace corvena::demo
