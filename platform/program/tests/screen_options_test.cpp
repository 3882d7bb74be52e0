// A screen program's command line, whichever kind of screen it starts.
#include "platform/program/screen_options.h"

#include <gtest/gtest.h>

namespace corvena::program {
namespace {

TEST(ScreenOptions, ScriptSignOnAndParametersAreSeparated) {
  const auto options = parseScreenOptions(
      {"--script", "run.txt", "--db", "/c.db", "5", "--user=ANN", "123", "--company", "C"});
  EXPECT_EQ(options.script, "run.txt");
  EXPECT_EQ(options.signOn.database, "/c.db");
  EXPECT_EQ(options.signOn.user, "ANN");
  EXPECT_EQ(options.parameters, (std::vector<std::string>{"5", "123"}));
}

TEST(ScreenOptions, BadOptionsAreUsageErrors) {
  EXPECT_THROW(parseScreenOptions({"--script"}), UsageError);
  EXPECT_THROW(parseScreenOptions({"--db"}), UsageError);
  EXPECT_THROW(parseScreenOptions({"--verbose"}), UsageError);
  EXPECT_THROW(parseScreenOptions({"--db", "postgresql://u:secret@host/co"}), UsageError);
}

// The options win over the environment, field by field; without either, a
// screen that may wait for the shell's login takes no context here.
TEST(ScreenOptions, TheSignOnIsFoundInTheOptionsThenTheEnvironment) {
  const signon::EnvironmentLookup env = [](const std::string& name) -> std::optional<std::string> {
    if (name == "CORVENA_USER") return "BOB";
    if (name == "CORVENA_COMPANY") return "CO2";
    return std::nullopt;
  };
  const auto context =
      findSignOn(parseScreenOptions({"--db", "/c.db", "--user", "ANN", "--date", "2026-03-31"}),
                 env, true);
  ASSERT_TRUE(context);
  EXPECT_EQ(context->user, "ANN");
  EXPECT_EQ(context->company, "CO2");
  const signon::EnvironmentLookup none = [](const std::string&) { return std::nullopt; };
  EXPECT_FALSE(findSignOn(parseScreenOptions({}), none, true));
  EXPECT_THROW(findSignOn(parseScreenOptions({"--user", "ANN"}), none, true), signon::SignOnError);
}

}  // namespace
}  // namespace corvena::program
