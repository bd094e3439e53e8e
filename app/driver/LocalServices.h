#pragma once

#include <optional>
#include <string>

#include "FileHost.h"
#include "platform/web/Web.h"
#include "services/startup/ServiceAddresses.h"

namespace driver {

/// The maker's server as the driver plays it, so that a scripted run never leaves the machine
/// and always gets the same answers. It answers every web request of the app: while the device
/// is online, the maker's addresses (connectivity probe, the two configuration documents, the
/// time service from the device clock, the download count, the file host's packaged pictures);
/// everything else, and everything while offline, fails as an unreachable network would.
class LocalServices {
 public:
  LocalServices();

  /// The document served at the common or base address instead of the packaged copy.
  void SetCommonDocument(std::string text) { common_ = std::move(text); }
  void SetBaseDocument(std::string text) { base_ = std::move(text); }

  std::optional<engine::WebAnswer> Answer(const engine::WebRequest& request) const;

 private:
  inline static const std::string kFileRoute = "/files/";

  /// A file of the packaged file host, as the maker's server serves it.
  std::optional<engine::WebAnswer> File(const std::string& relative) const;

  ServiceAddresses addresses_;
  std::string common_;
  std::string base_;
  tambrel_server::FileHost files_;
};

}  // namespace driver
