#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "host/platform/Cipher.h"
#include "host/platform/Numbering.h"
#include "host/platform/Sample.h"
#include "host/platform/Schema.h"
#include "host/query/MariaDb/MariaDbDatabase.h"
#include "tests/host/MariaDbFixture.h"

namespace zantest {

using zanhost::TOpenMode;
using zanrole::EDatabaseError;

namespace {

/// A thousand million rows: minutes of work.
constexpr std::string_view kLongStatement =
    "with s(n) as (select 1 union all select n + 1 from s where n < 1000) "
    "select count(*) from s a, s b, s c where a.n + 1 <> b.n * c.n";

}  // namespace

TEST(MariaDbUrl, IsReadWithItsOptions) {
  const auto url =
      zanhost::ParseMariaDbUrl("mysql://me:p%40s:s@w@db.example:3307/data?system=sys&folder=/srv/x");
  EXPECT_EQ(url.User, "me");
  EXPECT_EQ(url.Password, "p@s:s@w");
  EXPECT_EQ(url.Server(), "db.example:3307");
  EXPECT_EQ(url.Data, "data");
  EXPECT_EQ(url.System, "sys");
  EXPECT_EQ(url.Folder, "/srv/x");
  const auto small = zanhost::ParseMariaDbUrl("mysql://me@[::1]/data?socket=/run/s");
  EXPECT_EQ(small.Host, "::1");
  EXPECT_EQ(small.System, "data");
  EXPECT_EQ(small.Folder, "data");
  EXPECT_EQ(small.Server(), "/run/s");
}

TEST(MariaDbUrl, PasswordMayComeFromAFile) {
  const TTemporaryFolder folder;
  std::ofstream(folder / "secret") << "from file\nrest\n";
  EXPECT_EQ(zanhost::ParseMariaDbUrl("mysql://me@h/d?passwordfile=" + (folder / "secret").string()).Password,
            "from file");
}

TEST(MariaDbUrl, FaultsAndShownFormsHideThePassword) {
  EXPECT_EQ(zanhost::ShownDataUrl("mysql://me:secret@h/d?system=s"), "mysql://me:***@h/d?system=s");
  EXPECT_EQ(zanhost::ShownDataUrl("mysql://me@h/d"), "mysql://me@h/d");
  for (const std::string url :
       {"mysql://me:secret@h", "mysql://me:secret@h:0/d", "mysql://me:secret@h/d?nothing=1",
        "mysql://me:secret%zz@h/d", "mysql://me:secret@127.0.0.1:1/d"}) {
    const std::string fault = FaultOf([&] { zanhost::OpenDatabase(url, TOpenMode::MustExist); });
    EXPECT_NE(fault, "(no fault)") << url;
    EXPECT_EQ(fault.find("secret"), std::string::npos) << fault;
  }
}

TEST_F(MariaDb, SaysWhatIsWrongAtTheStart) {
  auto open = [&] { Open(TOpenMode::MustExist); };
  EXPECT_TRUE(Holds(FaultOf(open), "zanhost schema"));
  zanhost::InstallSchema(Database());
  EXPECT_EQ(FaultOf(open), "(no fault)");
  Execute(Database(), "drop procedure P_RefreshPartyParentPath");
  EXPECT_TRUE(Holds(FaultOf(open), "P_RefreshPartyParentPath"));
  zanhost::InstallSchema(Database());
  EXPECT_EQ(FaultOf(open), "(no fault)");
  Execute(Database(), "alter database character set utf8mb4 collate utf8mb4_general_ci");
  EXPECT_TRUE(Holds(FaultOf(open), "collate utf8mb4_nopad_bin"));
  EXPECT_TRUE(Holds(FaultOf([] {
                      zanhost::OpenDatabase(TMariaDbServer::Instance().Url("nowhere", "nowhere"),
                                            TOpenMode::MustExist);
                    }),
                    "There is no database 'nowhere'"));
}

TEST_F(MariaDb, SchemaIsInstalledInBothDatabasesOnce) {
  EXPECT_EQ(zanhost::InstalledSchemaVersion(Database()), 0);
  EXPECT_EQ(zanhost::InstallSchema(Database()), zanhost::kSchemaVersion);
  EXPECT_EQ(zanhost::InstallSchema(Database()), zanhost::kSchemaVersion);
  EXPECT_EQ(Cell(Database(), "select count(*) from ZanSchemaVersion"), "1");
  EXPECT_THROW(Cell(Database(), "select count(*) from Tree"), EDatabaseError);
  const auto system = Database().GetSysQuery();
  system->SQL().SetText("select count(*) from Tree");
  EXPECT_NO_THROW(system->Open());
}

TEST_F(MariaDb, SampleIsMadeWholeAndOnce) {
  zanhost::InstallSchema(Database());
  const TTemporaryFolder folder;
  zanhost::TSivCipher cipher(zanhost::KeyFileOf(folder.Path()));
  const zanhost::TSampleOptions options{.People = 50, .AdminPassword = "x", .Cipher = cipher};
  const std::string people = std::to_string(zanhost::MakeSample(Database(), options).People);
  EXPECT_EQ(Cell(Database(), "select count(*) from UserH"), people);
  EXPECT_THROW(zanhost::MakeSample(Database(), options), zanrole::EZanError);
  EXPECT_EQ(Cell(*Open(), "select count(*) from UserH"), people);
}

TEST_F(MariaDb, SessionsNeverDrawTheSameNumber) {
  zanhost::InstallSchema(Database());
  Execute(Database(), "insert into PartyH (DjLsh) values (41)");
  EXPECT_EQ(zanhost::NewDjLsh(Database(), "Party"), 42);
  constexpr int kSessions = 4;
  constexpr int kDraws = 200;
  std::vector<std::vector<int>> drawn(kSessions);
  std::vector<std::thread> threads;
  for (std::vector<int>& numbers : drawn)
    threads.emplace_back([&] {
      const auto session = Open();
      for (int i = 0; i < kDraws; ++i)
        numbers.push_back(zanhost::NewDjLsh(*session, i % 2 == 0 ? "party" : "Party"));
    });
  for (std::thread& thread : threads) thread.join();
  std::set<int> all;
  for (const std::vector<int>& numbers : drawn) all.insert(numbers.begin(), numbers.end());
  EXPECT_EQ(all.size(), std::size_t{kSessions * kDraws});
  EXPECT_EQ(*all.rbegin(), 42 + kSessions * kDraws);
}

TEST_F(MariaDb, StatementIsCancelledFromAnotherThread) {
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Database().Interrupt();
  });
  const auto start = std::chrono::steady_clock::now();
  const std::string answer = FaultOf([&] { Cell(Database(), kLongStatement); });
  canceller.join();
  EXPECT_EQ(answer, "The statement was cancelled.");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  Database().Interrupt();
  EXPECT_EQ(Cell(Database(), "select 1"), "1");
}

TEST_F(MariaDb, StatementThatTakesTooLongIsStopped) {
  auto& database = dynamic_cast<zanhost::TMariaDbDatabase&>(Database());
  database.SetLimits({.Statement = std::chrono::seconds(1)});
  EXPECT_TRUE(Holds(FaultOf([&] { Cell(database, kLongStatement); }), "1 seconds"));
  EXPECT_EQ(Cell(database, "select 1"), "1");
}

TEST_F(MariaDb, LostConnectionIsToldAndTheNextStatementConnectsAnew) {
  Execute(Database(), "create table T (ID int primary key)");
  const auto insert = Database().GetQuery();
  insert->SQL().SetText("insert into T values (:ID)");
  insert->ParamByName("ID").AsInteger(1);
  insert->ExecSQL();
  Execute(*Open(), "kill " + Cell(Database(), "select connection_id()"));
  insert->ParamByName("ID").AsInteger(2);
  EXPECT_TRUE(Holds(FaultOf([&] { insert->ExecSQL(); }), "was lost"));
  insert->ExecSQL();
  EXPECT_EQ(Cell(Database(), "select count(*) from T"), "2");
}

TEST_F(MariaDb, ServerThatWentAwayIsUsedAgainWhenItIsBack) {
  Execute(Database(), "create table T (ID int primary key)");
  TMariaDbServer::Instance().Kill();
  EXPECT_TRUE(Holds(FaultOf([&] { Execute(Database(), "insert into T values (1)"); }), "was lost"));
  EXPECT_TRUE(Holds(FaultOf([&] { Execute(Database(), "insert into T values (1)"); }), "cannot be reached"));
  TMariaDbServer::Instance().Start();
  Execute(Database(), "insert into T values (1)");
  EXPECT_EQ(Cell(Database(), "select count(*) from T"), "1");
}

TEST_F(MariaDb, PreparedStatementSeesColumnsThatCameLater) {
  Execute(Database(), "create table T (ID int primary key)");
  Execute(Database(), "insert into T values (1)");
  const auto query = Database().GetQuery();
  query->SQL().SetText("select * from T where ID = :ID");
  query->ParamByName("ID").AsInteger(1);
  query->Open();
  EXPECT_EQ(query->FindField("Later"), nullptr);
  Execute(Database(), "alter table T add Later varchar(20) default 'new'");
  query->Open();
  EXPECT_EQ(query->FieldByName("Later").AsString(), "new");
}

TEST_F(MariaDb, MessageAboutAPasswordRepeatsNothingOfTheStatement) {
  const std::string fault =
      FaultOf([&] { Execute(Database(), "update STUsers set Password = 'a' 'b' 'secret'' x"); });
  EXPECT_TRUE(Holds(fault, "refused a statement about passwords"));
  EXPECT_EQ(fault.find("secret"), std::string::npos);
}

}  // namespace zantest
