/*
 * Decides which addresses reach the desktop browser and in what form. OpenInBrowser passes each
 * address through BrowserAddress, which rewrites the two store forms to web addresses, checks http
 * and https ones, and returns nothing for the rest. Only a returned address is launched; a refusal
 * is logged in printable form.
 */
#include "platform/native/BrowserAddress.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/native/ProcessLauncher.h"
#include "platform/web/WebAddress.h"

namespace engine::native {
namespace {

constexpr std::size_t kMaxAddressLength = 2048;
constexpr std::string_view kMarketDetails = "market://details?id=";
constexpr std::string_view kMarketPublisher = "market://search?q=pub:";

// The characters an address may hold unencoded, plus '%' for encoded ones.
bool AllowedInAddress(char c) {
  // The character tests are undefined for negative values, which a plain char above 127 can have.
  const auto u = static_cast<unsigned char>(c);
  if (std::isalnum(u)) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool IsPackageId(std::string_view id) {
  // all_of is true for an empty range, so an empty id needs its own test.
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
  });
}

// A loggable form of a refused address: control characters shown as '?', long ones cut.
std::string Printable(std::string_view address) {
  std::string out(address.substr(0, 200));
  for (char& c : out) {
    if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
  }
  return out;
}

}  // namespace

std::optional<std::string> BrowserAddress(std::string_view address) {
  if (address.empty() || address.size() > kMaxAddressLength) return std::nullopt;
  // The store forms must be handled before the scheme test below, which would refuse them. Their
  // prefixes are matched with exact case, unlike http and https.
  if (address.starts_with(kMarketDetails)) {
    const std::string_view id = address.substr(kMarketDetails.size());
    if (!IsPackageId(id)) return std::nullopt;
    return std::string(kStoreWebAddress) + "/store/apps/details?id=" + std::string(id);
  }
  if (address.starts_with(kMarketPublisher)) {
    const std::string_view publisher = address.substr(kMarketPublisher.size());
    if (publisher.empty() || std::any_of(publisher.begin(), publisher.end(), [](char c) {
          return std::iscntrl(static_cast<unsigned char>(c));
        })) {
      return std::nullopt;
    }
    // A publisher is free text, unlike a package id, so it is encoded before it joins the query.
    return std::string(kStoreWebAddress) + "/store/search?q=pub:" + PercentEncoded(publisher) + "&c=apps";
  }
  std::size_t hostStart = 0;
  if (StartsWithNoCase(address, "https://")) {
    hostStart = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    hostStart = 7;
  } else {
    return std::nullopt;
  }
  if (hostStart >= address.size() || address[hostStart] == '/') return std::nullopt;
  if (!std::all_of(address.begin(), address.end(), AllowedInAddress)) return std::nullopt;
  return std::string(address);
}

void OpenInBrowser(std::string_view address) {
  const auto target = BrowserAddress(address);
  if (!target) {
    Debug::LogError("Refused to open address \"" + Printable(address) + "\"");
    return;
  }
  Debug::Log("Opening " + *target);
  // Launches the checked result, which for a store address differs from the one passed in.
  LaunchDetached({"xdg-open", *target});
}

}  // namespace engine::native
