#include "host/query/MariaDb/Url.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

#include "Frame/Host/Zandbs.h"
#include "host/query/Redaction.h"
#include "host/query/UrlParts.h"

namespace zanhost {

namespace {

constexpr std::string_view kScheme = "mysql://";
constexpr std::string_view kForm = "Write mysql://USER:PASSWORD@HOST:PORT/DATA?system=NAME";

[[noreturn]] void Refuse(const std::string& what) {
  throw zanrole::EDatabaseError(fmt::format("The data URL {}. {}.", what, kForm), {});
}

std::string Decoded(std::string_view text) {
  std::optional<std::string> decoded = DecodedUrlPart(text);
  if (!decoded) Refuse("has a % that two hexadecimal digits do not follow (a % itself is written %25)");
  return *std::move(decoded);
}

/// The pieces of a URL as they stand in it.
struct TPieces {
  std::string_view Account, Host, Database, Options;
};

/// A password may hold every sign but the / and the ? that end the piece it stands in; the last @ ends it.
TPieces PiecesOf(std::string_view url) {
  TPieces pieces;
  url.remove_prefix(kScheme.size());
  pieces.Options = CutBehind(url, '?');
  pieces.Database = CutBehind(url, '/');
  const std::size_t at = url.rfind('@');
  if (at == std::string_view::npos) {
    pieces.Host = url;
  } else {
    pieces.Account = url.substr(0, at);
    pieces.Host = url.substr(at + 1);
  }
  return pieces;
}

unsigned PortOf(std::string_view text) {
  unsigned port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port == 0 || port > 65535)
    Refuse("names a port that is none");
  return port;
}

void ReadHost(TMariaDbUrl& url, std::string_view host) {
  // An address of IPv6 stands in brackets: its colons are not the one before the port.
  if (host.starts_with('[')) {
    const std::string_view behind = CutBehind(host, ']');
    url.Host = host.substr(1);
    if (behind.starts_with(':')) url.Port = PortOf(behind.substr(1));
    return;
  }
  const bool hasPort = host.find(':') != std::string_view::npos;
  const std::string_view port = CutBehind(host, ':');
  if (hasPort) url.Port = PortOf(port);
  if (!host.empty()) url.Host = Decoded(host);
}

zanrole::TDialect DialectOf(const std::string& name) {
  if (name == "mysql") return zanrole::TDialect::MySql;
  if (name == "oracle") return zanrole::TDialect::Oracle;
  Refuse(fmt::format("has the dialect '{}'; a MariaDB server takes mysql and oracle", name));
}

void TakeOption(TMariaDbUrl& url, const std::string& name, const std::string& value) {
  if (name == "system") {
    url.System = value;
  } else if (name == "socket") {
    url.Socket = value;
  } else if (name == "passwordfile") {
    url.Password = PasswordOfFile(value);
  } else if (name == "folder") {
    url.Folder = value;
  } else if (name == "dialect") {
    url.Dialect = DialectOf(value);
  } else {
    Refuse(
        fmt::format("has the option '{}'; known are system, socket, passwordfile, folder and dialect", name));
  }
}

}  // namespace

std::string TMariaDbUrl::Server() const { return Socket.empty() ? fmt::format("{}:{}", Host, Port) : Socket; }

bool IsMariaDbUrl(const std::string& url) { return url.starts_with(kScheme); }

TMariaDbUrl ParseMariaDbUrl(const std::string& text) {
  const TPieces pieces = PiecesOf(text);
  TMariaDbUrl url;
  std::string_view user = pieces.Account;
  url.Password = Decoded(CutBehind(user, ':'));
  url.User = Decoded(user);
  ReadHost(url, pieces.Host);
  url.Data = Decoded(pieces.Database);
  for (std::string_view options = pieces.Options; !options.empty();) {
    std::string_view option = options;
    options = CutBehind(option, '&');
    const std::string value = Decoded(CutBehind(option, '='));
    TakeOption(url, Decoded(option), value);
  }
  if (url.Data.empty()) Refuse("names no database");
  if (url.System.empty()) url.System = url.Data;
  return url;
}

std::string ShownMariaDbUrl(const std::string& url) {
  const TPieces pieces = PiecesOf(url);
  const std::size_t colon = pieces.Account.find(':');
  if (colon == std::string_view::npos) return url;
  const std::size_t from = kScheme.size() + colon + 1;
  return std::string(url).replace(from, pieces.Account.size() - colon - 1, kHidden);
}

}  // namespace zanhost
