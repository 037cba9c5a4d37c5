#include "host/cli/CommonOptions.h"

#include "host/query/DataUrl.h"
#include "host/worker/HostSession.h"

namespace zanhost {

namespace {

constexpr char kDefaultData[] = "sqlite:data";

}  // namespace

void AddCommonOptions(CLI::App& command, TSessionOptions& options) {
  options.Data = kDefaultData;
  command
      .add_option("--data", options.Data,
                  "Where the data is: sqlite:FOLDER, or mysql://USER:PASSWORD@HOST:PORT/DATA?system=NAME")
      ->type_name("URL")
      ->envname(kDataVariable)
      ->capture_default_str();
  command.add_option("--domain", options.Domain, "Identity of the current domain")->type_name("ID");
  CLI::Option* const user =
      command.add_option("--user", options.User, "Login of the operator")->type_name("LOGIN");
  command.add_flag("--builder", options.Builder, "The operator is the designer, not a user")->excludes(user);
  command.add_option("--trace", options.Trace, "Add one JSON line for each statement to this file")
      ->type_name("FILE");
}

void RequireOperator(const TSessionOptions& options) {
  if (options.User.empty() && !options.Builder)
    throw zanrole::EZanError("Say who the operator is: --user LOGIN or --builder.");
}

void AddLanguageOption(CLI::App& command, TSessionOptions& options) {
  command.add_option("--language", options.Language, "Language of captions and messages: zh or en")
      ->type_name("LANGUAGE")
      ->capture_default_str();
}

std::string OperatorNameOf(const TSessionOptions& options) {
  return options.User.empty() ? BuilderLogin().Name : options.User;
}

TTracing::TTracing(TDatabase& database, const TSessionOptions& options) : FDatabase(&database) {
  if (options.Trace.empty()) return;
  FTrace = std::make_unique<TTrace>(options.Trace.string());
  FDatabase->SetTrace(FTrace.get());
}

TTracing::~TTracing() { FDatabase->SetTrace(nullptr); }

}  // namespace zanhost
