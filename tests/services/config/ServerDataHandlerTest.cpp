/*
 * Exercises the component that holds the two server configuration records, one common and one
 * base, inside an engine stepped by hand. Documents reach it as text through the Read methods, as
 * already parsed optionals through the Receive methods, or from the packaged copies among the
 * assets. The tests pin down which source wins, that a failed read leaves the earlier record in
 * place, and how the static Instance follows the creation and destruction of holders.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/ScopedEnv.h"
#include "platform/core/Engine.h"
#include "platform/settings/RecordingLog.h"
#include "services/config/ServerDataHandler.h"
#include "services/config/ServerDefaults.h"
#include "support/TestSupport.h"

using engine::GameObject;

namespace {

using testing_support::ScopedEnv;

const char* kServerBase = R"({"MenuAds": [1], "exitPageAdType": 1})";
const char* kServerCommon = R"({"MoreGames": "ServerPublisher"})";

class ServerDataHandlerTest : public ::testing::Test {
 protected:
  ServerDataHandler* MakeHolder() { return GameObject::Create("ServerData")->AddComponent<ServerDataHandler>(); }

  // googletest builds a new fixture for each test, so each one starts with its own engine.
  testing_support::SteppedEngine run;
};

TEST_F(ServerDataHandlerTest, RegistersItselfAndStartsEmpty) {
  EXPECT_EQ(ServerDataHandler::Instance, nullptr);
  ServerDataHandler* holder = MakeHolder();
  EXPECT_EQ(ServerDataHandler::Instance, holder);
  EXPECT_FALSE(holder->CommonData);
  EXPECT_FALSE(holder->BaseData);
  EXPECT_FALSE(holder->isInitilized);

  ServerDataHandler* newer = MakeHolder();
  EXPECT_EQ(ServerDataHandler::Instance, newer);
  // A frame is stepped after each Destroy so that the removal has been carried out before Instance
  // is checked.
  engine::Destroy(&holder->gameObject());
  run.Frames(1);
  EXPECT_EQ(ServerDataHandler::Instance, newer);  // an older holder going away leaves the newer one
  engine::Destroy(&newer->gameObject());
  run.Frames(1);
  EXPECT_EQ(ServerDataHandler::Instance, nullptr);
}

TEST_F(ServerDataHandlerTest, OutlivesSceneChanges) {
  ServerDataHandler* holder = MakeHolder();
  EXPECT_EQ(holder->gameObject().scene(), engine::Engine::kPersistentScene);
}

TEST_F(ServerDataHandlerTest, AFailedReadKeepsTheRecordAsItWas) {
  ServerDataHandler* holder = MakeHolder();
  RecordingLog log;
  // The text breaks off inside the array. With no earlier record to keep, BaseData must remain
  // empty rather than hold a half-filled record.
  EXPECT_FALSE(holder->ReadBaseDocument("{\"MenuAds\": [2"));
  EXPECT_FALSE(holder->BaseData);

  ASSERT_TRUE(holder->ReadBaseDocument(kServerBase));
  EXPECT_FALSE(holder->ReadBaseDocument("<html>502 Bad Gateway</html>"));
  ASSERT_TRUE(holder->BaseData);
  EXPECT_EQ(holder->BaseData->exitPageAdType, 1);

  // A later document replaces the record as a whole: keys it lacks go back to initial values.
  ASSERT_TRUE(holder->ReadBaseDocument(R"({"exitPageAdType": 2})"));
  EXPECT_EQ(holder->BaseData->exitPageAdType, 2);
  EXPECT_FALSE(holder->BaseData->MenuAds);
}

TEST_F(ServerDataHandlerTest, PackagedCopiesHoldTheDefaults) {
  ServerDataHandler* holder = MakeHolder();
  ASSERT_TRUE(holder->ReadPackagedCommonDocument());
  ASSERT_TRUE(holder->ReadPackagedBaseDocument());
  EXPECT_EQ(holder->CommonData, DefaultCommonData());
  EXPECT_EQ(holder->BaseData, DefaultBaseData());
}

TEST_F(ServerDataHandlerTest, ReceivedDocumentsFallBackToThePackagedCopy) {
  struct Case {
    const char* name;
    std::optional<std::string> fetchedBase;
    std::optional<std::string> fetchedCommon;
    bool fromServer;
  };
  // In the last case the brackets balance, so it is their depth of 100000 that makes the documents
  // unreadable; the reader has to report a failure instead of exhausting the stack.
  const Case cases[] = {
      {"answered", kServerBase, kServerCommon, true},
      {"network failure", std::nullopt, std::nullopt, false},
      {"not JSON", "<html>oops</html>", "", false},
      {"nested beyond reason", R"({"Promo": {"PromoCode": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
       R"({"MoreGames": )" + std::string(100000, '[') + std::string(100000, ']') + "}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new holder, so a record left by the case before cannot pass for a fallback.
    ServerDataHandler* holder = MakeHolder();
    RecordingLog log;
    // The result is true in the fallback cases too: it tells that a document was taken, whether
    // from the server or from the package.
    EXPECT_TRUE(holder->ReceiveBaseDocument(c.fetchedBase ? ReadBaseData(*c.fetchedBase) : std::nullopt));
    EXPECT_TRUE(holder->ReceiveCommonDocument(c.fetchedCommon ? ReadCommonData(*c.fetchedCommon) : std::nullopt));
    if (c.fromServer) {
      EXPECT_EQ(holder->BaseData, ReadBaseData(kServerBase));
      EXPECT_EQ(holder->CommonData, ReadCommonData(kServerCommon));
    } else {
      EXPECT_EQ(holder->BaseData, DefaultBaseData());
      EXPECT_EQ(holder->CommonData, DefaultCommonData());
    }
  }
}

TEST_F(ServerDataHandlerTest, ServerMarkInADocumentsTextsStandsForTheServerAddress) {
  ServerDataHandler* holder = MakeHolder();
  const char* document = R"({"MoreGames": "{server}", "MiniMoreGames": {"folderLocation": "{server}/files/allicons/"}})";
  ASSERT_TRUE(holder->ReadCommonDocument(document));
  EXPECT_EQ(holder->CommonData->MoreGames, "{server}");  // no address given: the text stays as written

  // Characters that mean something in JSON go in as text and cannot change the document.
  holder->serverAddress = R"(http://maker.test:9000/"x"\)";
  ASSERT_TRUE(holder->ReadCommonDocument(document));
  EXPECT_EQ(holder->CommonData->MiniMoreGames.folderLocation, R"(http://maker.test:9000/"x"\/files/allicons/)");
  // The packaged copy carries the mark as well, so its picture link also begins with the address
  // set above.
  ASSERT_TRUE(holder->ReadPackagedCommonDocument());
  EXPECT_EQ(holder->CommonData->MenuAd.KorvaneAd.Portrait_Link, R"(http://maker.test:9000/"x"\/files/main/ads/skyferry_ad.jpg)");
}

TEST_F(ServerDataHandlerTest, AMissingPackagedCopyLeavesTheRecordAsItWas) {
  ServerDataHandler* holder = MakeHolder();
  // The names are given without an extension; the logged error checked below shows that .txt is
  // added for the lookup.
  holder->BaseDataFileName = "NoSuchDocument";
  holder->CommomDataFileName = "NoSuchDocument";
  RecordingLog log;
  EXPECT_FALSE(holder->ReceiveBaseDocument(std::nullopt));
  EXPECT_FALSE(holder->BaseData);

  // A good record is in place before both sources fail: the received text does not parse and the
  // packaged file does not exist. The record must come through unchanged.
  ASSERT_TRUE(holder->ReadCommonDocument(kServerCommon));
  EXPECT_FALSE(holder->ReceiveCommonDocument(ReadCommonData("not json")));
  EXPECT_EQ(holder->CommonData, ReadCommonData(kServerCommon));
  ASSERT_FALSE(log.errors.empty());
  EXPECT_NE(log.errors.back().find("NoSuchDocument.txt"), std::string::npos) << log.errors.back();
}

TEST_F(ServerDataHandlerTest, APackagedCopyThatIsNotJsonIsAFailedRead) {
  testing_support::TempDir assets;
  std::filesystem::create_directory(assets.path() / "config");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // holder reads it. The file can be opened but lacks its closing brace, which separates this case
  // from a missing file.
  std::ofstream(assets / "config/Broken.txt") << "{\"MenuAds\": [2, 0]";
  ScopedEnv env("TAMBREL_ASSETS", assets.path().string());

  ServerDataHandler* holder = MakeHolder();
  holder->BaseDataFileName = "Broken";
  RecordingLog log;
  EXPECT_FALSE(holder->ReadPackagedBaseDocument());
  EXPECT_FALSE(holder->BaseData);
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
