#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "services/config/BaseData.h"
#include "services/config/CommonData.h"

/// Holds the two configuration records from their arrival to the end of the app run. Readers
/// go through Instance and test that it and the record they need are present. A record is
/// replaced as a whole when a document is read and never edited afterwards.
class ServerDataHandler : public engine::Component {
 public:
  /// Base names, without ".txt", of the packaged copies that ship in assets/config.
  static constexpr const char* kPackagedCommonDataName = "CommonData";
  static constexpr const char* kPackagedBaseDataName = "BaseData";

  /// The holder made last and not yet destroyed; null when there is none.
  inline static ServerDataHandler* Instance = nullptr;

  /// The records of the holder in use; null while it or the record is absent.
  static const ::BaseData* Base();
  static const ::CommonData* Common();

  /// Absent until a common document was read.
  std::optional<::CommonData> CommonData;
  /// Absent until a base document was read.
  std::optional<::BaseData> BaseData;
  /// Set once loading has finished, whether it succeeded or not.
  bool isInitilized = false;
  /// Base name of the packaged fallback copy of the common document.
  std::string CommomDataFileName = kPackagedCommonDataName;
  /// Base name of the packaged fallback copy of the base document.
  std::string BaseDataFileName = kPackagedBaseDataName;
  /// The maker's server that "{server}" in a document's texts (its picture and page links)
  /// stands for, as in the service addresses; empty leaves the texts as they are written.
  std::string serverAddress;
  /// Seconds the two downloads of LoadServerData have taken so far, together. Once past the
  /// start-up time-out (InternetHandler::RequestTimeOut) the one still running is given up and
  /// the packaged copies stand in, as for an unreachable server.
  float timer = 0.0f;

  /// Replaces CommonData with the record read from text ("{server}" standing for
  /// serverAddress); a failed read (logged) leaves it as it was and answers false.
  bool ReadCommonDocument(std::string_view text);
  bool ReadBaseDocument(std::string_view text);

  /// The text of the packaged copy assets/config/<baseName>.txt; nothing (logged) when it
  /// cannot be read.
  static std::optional<std::string> ReadPackagedText(const std::string& baseName);
  /// Reads the packaged copy named by CommomDataFileName; an unreadable file or text is logged
  /// and leaves CommonData as it was.
  bool ReadPackagedCommonDocument();
  bool ReadPackagedBaseDocument();

  /// Handles the outcome of fetching the common document: fetched holds the record read from
  /// the text the server answered with (whatever its status), nothing when the fetch failed at
  /// the network level or its text could not be read, which falls back to the packaged copy.
  bool ReceiveCommonDocument(std::optional<::CommonData> fetched);
  bool ReceiveBaseDocument(std::optional<::BaseData> fetched);

  /// Start-up's reading of both documents, common first: online each is fetched from the hub's
  /// address within the start-up time-out and read on a background thread (falling back to the
  /// packaged copy), offline only the packaged copies are read. Then marks the holder
  /// initialised and runs the hub's OnServerDataLoaded. Started with StartCoroutine.
  engine::Routine LoadServerData();

 private:
  /// Fetches url, reads the answer with read on a background thread and hands the outcome to
  /// receive.
  template <typename Record>
  engine::Routine Download(std::string url, std::optional<Record> (*read)(std::string_view),
                           bool (ServerDataHandler::*receive)(std::optional<Record>));
  /// text with every "{server}" replaced by serverAddress as it is written inside a JSON text.
  static std::string WithServer(std::string_view text, const std::string& serverAddress);

 protected:
  /// Registers the shared instance and keeps the holder across scene changes.
  void Awake() override;
  void OnDestroy() override;
};

