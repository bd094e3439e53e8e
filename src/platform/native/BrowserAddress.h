#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::native {

/// The store's public web site, used where the phone would open its store app.
inline constexpr std::string_view kStoreWebAddress = "https://play.google.com";

/// The address a desktop browser may open for address, or nothing when it must not be opened.
/// http and https addresses pass when they hold only characters allowed in an address (no
/// spaces, quotes, angle brackets or control characters); "market://details?id=<package>" becomes
/// the store's web page of that package and "market://search?q=pub:<publisher>" its publisher
/// search. Every other scheme (file, javascript, …) and anything else is refused.
std::optional<std::string> BrowserAddress(std::string_view address);

/// Opens address in the desktop browser (xdg-open) after BrowserAddress; a refused address is logged.
void OpenInBrowser(std::string_view address);

}  // namespace engine::native
