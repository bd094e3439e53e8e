/*
 * Checks which addresses are passed on to a browser and how store addresses are rewritten to web
 * ones. Accepted input gives a string, refused input gives nullopt.
 */
#include "platform/native/BrowserAddress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::native::BrowserAddress;

TEST(BrowserAddress, WebAndStoreAddressesOpenInTheBrowser) {
  // Web addresses pass unchanged. In a store search a space becomes %20 and an ampersand %26, so
  // that A&B stays one search term instead of starting a new parameter.
  const std::pair<std::string, std::string> cases[] = {
      {"https://example.com/exit?game=1&lang=de", "https://example.com/exit?game=1&lang=de"},
      {"HTTP://example.com/", "HTTP://example.com/"},
      {"market://details?id=com.korvane.tambrel", "https://play.google.com/store/apps/details?id=com.korvane.tambrel"},
      {"market://search?q=pub:Korvane Games", "https://play.google.com/store/search?q=pub:Korvane%20Games&c=apps"},
      {"market://search?q=pub:A&B", "https://play.google.com/store/search?q=pub:A%26B&c=apps"},
  };
  for (const auto& [address, opened] : cases) EXPECT_EQ(BrowserAddress(address), opened) << address;
}

TEST(BrowserAddress, EverythingElseIsRefused) {
  // A space is refused in a web address, though encoded in a store search. The last entry is 20 +
  // 3000 = 3020 characters long.
  const std::string refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.com/",
      "$(rm -rf ~)",
      "; xdg-open file:///",
      "-https://example.com",
      "https://example.com/a b",
      "https://example.com/\"onload",
      "https://example.com/\n--help",
      "https://",
      "https:///etc/passwd",
      "market://details?id=com.x;rm -rf",
      "market://details?id=",
      "market://search?q=pub:",
      "market://launch?id=com.x",
      std::string("https://example.com/") + std::string(3000, 'a'),
  };
  for (const std::string& address : refused) EXPECT_EQ(BrowserAddress(address), std::nullopt) << address;
}

}  // namespace
