#include "host/query/DataUrl.h"

#include <fmt/format.h>

#include "host/query/MariaDb/MariaDbDatabase.h"
#include "host/query/Odbc/OdbcDatabase.h"
#include "host/query/Sqlite/SqliteDatabase.h"

namespace zanhost {

namespace {

constexpr std::string_view kSqliteScheme = "sqlite:";

/// REQUIRES: the URL is of that scheme.
std::string FolderOfSqlite(const std::string& url) {
  std::string folder = url.substr(kSqliteScheme.size());
  if (folder.empty()) throw zanrole::EDatabaseError("The data URL names no folder: write sqlite:FOLDER.", {});
  return folder;
}

[[noreturn]] void RaiseUnknown(const std::string& url) {
  throw zanrole::EDatabaseError(
      fmt::format(
          "'{}' is no data URL that is known here. Known forms: sqlite:FOLDER, "
          "mysql://USER:PASSWORD@HOST:PORT/DATA?system=NAME and odbc:CONNECTION?data=NAME&system=NAME.",
          url),
      {});
}

/// The folder of an installation whose data is on a server.
void MakeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    throw zanrole::EDatabaseError(fmt::format("The folder '{}' cannot be made: {}.", folder, error.message()),
                                  {});
}

template <typename TEngine, typename TUrl>
std::unique_ptr<TDatabase> OpenOnServer(const TUrl& url, TOpenMode mode) {
  auto database = std::make_unique<TEngine>(url, mode);
  if (mode == TOpenMode::CreateIfMissing) MakeFolder(url.Folder);
  return database;
}

}  // namespace

std::unique_ptr<TDatabase> OpenDatabase(const std::string& url, TOpenMode mode) {
  if (url.starts_with(kSqliteScheme)) return std::make_unique<TSqliteDatabase>(FolderOfSqlite(url), mode);
  if (IsMariaDbUrl(url)) return OpenOnServer<TMariaDbDatabase>(ParseMariaDbUrl(url), mode);
  if (IsOdbcUrl(url)) return OpenOnServer<TOdbcDatabase>(ParseOdbcUrl(url), mode);
  RaiseUnknown(url);
}

std::filesystem::path FolderOfData(const std::string& url) {
  if (url.starts_with(kSqliteScheme)) return FolderOfSqlite(url);
  if (IsMariaDbUrl(url)) return ParseMariaDbUrl(url).Folder;
  if (IsOdbcUrl(url)) return ParseOdbcUrl(url).Folder;
  RaiseUnknown(url);
}

std::string ShownDataUrl(const std::string& url) {
  if (IsMariaDbUrl(url)) return ShownMariaDbUrl(url);
  return IsOdbcUrl(url) ? ShownOdbcUrl(url) : url;
}

}  // namespace zanhost
