#pragma once

#include <string>

#include "Frame/Host/Zandbs.h"

namespace zanhost {

/// Where a MariaDB server is and what the host uses on it.
struct TMariaDbUrl {
  std::string Host = "localhost";
  unsigned Port = 3306;
  /// A local socket; empty to reach the server by its host and port.
  std::string Socket;
  std::string User;
  std::string Password;
  std::string Data;
  std::string System;
  /// What the module speaks on it: MySql, or Oracle with the server in its Oracle mode.
  zanrole::TDialect Dialect = zanrole::TDialect::MySql;
  /// Where the installation keeps its key, settings and log.
  std::string Folder = "data";

  /// The server as messages name it, without user and password.
  std::string Server() const;
};

/// True for a data URL of this engine.
bool IsMariaDbUrl(const std::string& url);

/// Reads mysql://USER:PASSWORD@HOST:PORT/DATA with the options system=NAME, socket=PATH, passwordfile=PATH,
/// folder=DIR and dialect=mysql or oracle. Each part may be written with %XX. Without `system` both databases
/// are the one. Raises EDatabaseError, whose text never holds the password.
TMariaDbUrl ParseMariaDbUrl(const std::string& url);

/// The URL as it may be shown: the password is hidden.
std::string ShownMariaDbUrl(const std::string& url);

}  // namespace zanhost
