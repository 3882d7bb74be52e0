#include "platform/signon/sign_on_context.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

namespace corvena::signon {
namespace {

EnvironmentLookup fakeEnv(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(SignOnContext, OptionsAreTakenOutOfTheArguments) {
  std::vector<std::string> args{"--script",  "a.txt", "--db",   "/d/c.db",    "--user=ANN",
                                "--company", "C1",    "--date", "2026-03-31", "5"};
  const auto options = takeSignOnOptions(args);
  EXPECT_EQ(args, (std::vector<std::string>{"--script", "a.txt", "5"}));
  EXPECT_EQ(options.database, "/d/c.db");
  EXPECT_EQ(options.user, "ANN");
  EXPECT_EQ(options.company, "C1");
  EXPECT_EQ(options.date, "2026-03-31");
}

TEST(SignOnContext, AnOptionWithoutValueIsAnError) {
  std::vector<std::string> args{"--user"};
  EXPECT_THROW(takeSignOnOptions(args), SignOnError);
}

TEST(SignOnContext, OptionsWinOverTheEnvironmentFieldByField) {
  const auto env = fakeEnv({{"CORVENA_DB", "/env.db"},
                            {"CORVENA_USER", "ENVUSER"},
                            {"CORVENA_COMPANY", "ENVCO"},
                            {"CORVENA_DATE", "2026-01-02"}});
  SignOnOptions options;
  options.user = "ARGUSER";
  options.date = "2026-05-06";
  const auto ctx = resolveSignOn(options, env);
  ASSERT_TRUE(ctx);
  EXPECT_EQ(ctx->database, "/env.db");
  EXPECT_EQ(ctx->user, "ARGUSER");
  EXPECT_EQ(ctx->company, "ENVCO");
  EXPECT_EQ(ctx->businessDate.iso(), "2026-05-06");
}

TEST(SignOnContext, NothingGivenIsNoContext) {
  EXPECT_FALSE(resolveSignOn(SignOnOptions{}, fakeEnv({})));
  EXPECT_FALSE(resolveSignOn(SignOnOptions{}, fakeEnv({{"CORVENA_DB", ""}})));
}

TEST(SignOnContext, APartialContextNamesWhatIsMissing) {
  SignOnOptions options;
  options.database = "/x.db";
  try {
    resolveSignOn(options, fakeEnv({}));
    FAIL() << "partial context accepted";
  } catch (const SignOnError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("user"), std::string::npos);
    EXPECT_NE(what.find("company"), std::string::npos);
    EXPECT_EQ(what.find("database"), std::string::npos);
  }
}

TEST(SignOnContext, ABadBusinessDateIsRefused) {
  SignOnOptions options{"/x.db", "U", "C", "2026-02-30"};
  EXPECT_THROW(resolveSignOn(options, fakeEnv({})), SignOnError);
}

TEST(SignOnContext, AUserNameLongerThanTheAuditColumnsIsRefused) {
  SignOnOptions options{"/x.db", std::nullopt, "C", std::nullopt};
  EXPECT_EQ(resolveSignOn(options, fakeEnv({{"CORVENA_USER", "SYSADMIN-I"}}))->user, "SYSADMIN-I");
  try {
    resolveSignOn(options, fakeEnv({{"CORVENA_USER", "SYSADMIN-IMPOSTOR"}}));
    FAIL() << "a name longer than the audit columns signed on";
  } catch (const SignOnError& e) {
    EXPECT_NE(std::string(e.what()).find("SYSADMIN-IMPOSTOR"), std::string::npos);
  }
}

TEST(SignOnContext, AMissingDateIsToday) {
  SignOnOptions options{"/x.db", "U", "C", std::nullopt};
  EXPECT_EQ(resolveSignOn(options, fakeEnv({}))->businessDate, localToday());
}

TEST(SignOnContext, ArgumentsCarryTheContextBack) {
  SignOnContext ctx{"/x.db", "U", "C", Date{2026, 4, 1}};
  auto args = ctx.toArguments();
  const auto options = takeSignOnOptions(args);
  EXPECT_TRUE(args.empty());
  const auto back = resolveSignOn(options, fakeEnv({}));
  EXPECT_EQ(back->database, "/x.db");
  EXPECT_EQ(back->businessDate.iso(), "2026-04-01");
}

// A password comes from a file or the environment, never from the command line.
TEST(SignOnContext, APasswordComesFromItsFileOrTheEnvironmentOnly) {
  std::vector<std::string> onLine{"--user", "ANN", "--password", "secret"};
  EXPECT_THROW(takeSignOnOptions(onLine), SignOnError);
  const std::string file = ::testing::TempDir() + "corvena-password";
  std::ofstream(file) << "from file\r\nsecond line\n";
  std::vector<std::string> args{"--db", "c.db", "--user", "ANN", "--company", "C1",
                                "--password-file", file};
  const auto env = fakeEnv({{"CORVENA_PASSWORD", "from env"}, {"CORVENA_TICKET", "T1"}});
  const auto fromFile = resolveSignOn(takeSignOnOptions(args), env);
  EXPECT_EQ(fromFile->password, "from file");
  EXPECT_EQ(fromFile->ticket, "T1");
  EXPECT_EQ(resolveSignOn({"c.db", "ANN", "C1", std::nullopt, std::nullopt}, env)->password,
            "from env");
  std::remove(file.c_str());
  std::vector<std::string> missing{"--db", "c.db", "--user", "ANN", "--company", "C1",
                                   "--password-file", file};
  EXPECT_THROW(resolveSignOn(takeSignOnOptions(missing), env), SignOnError);
}

// Anyone on the machine reads a command line, and the programs a sign-on starts
// get the database on theirs: a connection string never carries a password.
TEST(SignOnContext, APasswordInTheConnectionStringIsRefusedAsOnTheCommandLine) {
  for (const char* db : {"postgresql://CLERK2:secret@dbhost/company",
                         "postgres://dbhost/company?password=secret"}) {
    std::vector<std::string> args{"--db", db, "--user", "CLERK2", "--company", "C1"};
    try {
      takeSignOnOptions(args);
      FAIL() << db << " was taken";
    } catch (const SignOnError& e) {
      EXPECT_EQ(e.what(), std::string(kPasswordNotOnCommandLine));
    }
    EXPECT_THROW(resolveSignOn({}, fakeEnv({{"CORVENA_DB", db}, {"CORVENA_USER", "CLERK2"},
                                            {"CORVENA_COMPANY", "C1"}})),
                 SignOnError);
  }
  std::vector<std::string> plain{"--db", "postgresql://CLERK2@dbhost/company"};
  EXPECT_EQ(takeSignOnOptions(plain).database, "postgresql://CLERK2@dbhost/company");
}

TEST(SignOnContext, APasswordFileIsReadNoFurtherThanAPasswordCanBe) {
  const std::string file = ::testing::TempDir() + "corvena-long-password";
  std::ofstream(file) << std::string(kLongestPasswordFile - 1, 'p') << "\n";
  EXPECT_EQ(readPasswordFile(file).size(), kLongestPasswordFile - 1);
  std::ofstream(file) << "short\n" << std::string(kLongestPasswordFile, '#');
  EXPECT_THROW(readPasswordFile(file), SignOnError);
  std::remove(file.c_str());
  try {
    readPasswordFile("/dev/zero");
    FAIL() << "/dev/zero was taken for a password";
  } catch (const SignOnError& e) {
    EXPECT_NE(std::string(e.what()).find("longer than"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace corvena::signon
