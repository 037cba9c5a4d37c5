#include "host/query/DataUrl.h"

#include <fmt/format.h>

#include "host/query/MariaDb/MariaDbDatabase.h"
#include "host/query/Sqlite/SqliteDatabase.h"

namespace zanhost {

namespace {

constexpr std::string_view kSqliteScheme = "sqlite:";

[[noreturn]] void RaiseUnknown(const std::string& url) {
  throw zanrole::EDatabaseError(
      fmt::format("'{}' is no data URL that is known here. Known forms: sqlite:FOLDER and "
                  "mysql://USER:PASSWORD@HOST:PORT/DATA?system=NAME.",
                  url),
      {});
}

std::unique_ptr<TDatabase> OpenMariaDb(const TMariaDbUrl& url, TOpenMode mode) {
  auto database = std::make_unique<TMariaDbDatabase>(url, mode);
  std::error_code error;
  if (mode == TOpenMode::CreateIfMissing) std::filesystem::create_directories(url.Folder, error);
  if (error)
    throw zanrole::EDatabaseError(
        fmt::format("The folder '{}' cannot be made: {}.", url.Folder, error.message()), {});
  return database;
}

}  // namespace

std::unique_ptr<TDatabase> OpenDatabase(const std::string& url, TOpenMode mode) {
  if (url.starts_with(kSqliteScheme)) {
    const std::string folder = url.substr(kSqliteScheme.size());
    if (folder.empty())
      throw zanrole::EDatabaseError("The data URL names no folder: write sqlite:FOLDER.", {});
    return std::make_unique<TSqliteDatabase>(folder, mode);
  }
  if (IsMariaDbUrl(url)) return OpenMariaDb(ParseMariaDbUrl(url), mode);
  RaiseUnknown(url);
}

std::filesystem::path FolderOfData(const std::string& url) {
  if (url.starts_with(kSqliteScheme)) return url.substr(kSqliteScheme.size());
  if (IsMariaDbUrl(url)) return ParseMariaDbUrl(url).Folder;
  RaiseUnknown(url);
}

std::string ShownDataUrl(const std::string& url) { return IsMariaDbUrl(url) ? ShownMariaDbUrl(url) : url; }

}  // namespace zanhost
