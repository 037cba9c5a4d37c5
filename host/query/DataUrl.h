#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/query/Database.h"

namespace zanhost {

enum class TOpenMode { MustExist, CreateIfMissing };

/// The environment variable that names the data of a command which is not told by --data.
inline constexpr char kDataVariable[] = "ZANHOST_DATA";

/// Opens the databases that a URL names, as one session sees them:
///   sqlite:FOLDER    the embedded database FOLDER/zanrole.db; CreateIfMissing makes folder and (empty) file
///   mysql://USER:PASSWORD@HOST:PORT/DATA?system=NAME
///                    databases on a MariaDB server, see MariaDb/Url.h; CreateIfMissing makes (empty)
///                    databases
///   odbc:CONNECTION?data=NAME&system=NAME
///                    databases that an ODBC driver leads to, see Odbc/Url.h; CreateIfMissing makes (empty)
///                    databases where the server can
/// Raises EDatabaseError, with a text for a person, for an unknown form and for a database that cannot be
/// opened.
std::unique_ptr<TDatabase> OpenDatabase(const std::string& url, TOpenMode mode);

/// The folder in which the installation of a data URL keeps its key, settings and log. Raises EDatabaseError
/// for an unknown form.
std::filesystem::path FolderOfData(const std::string& url);

/// The URL as it may be shown: without a password.
std::string ShownDataUrl(const std::string& url);

}  // namespace zanhost
