#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "services/config/JsonField.h"

// The common document: settings that all of the maker's games share. Texts and lists are
// absent until a document gives them; nested records read as all-initial when missing.

/// The maker's own full-screen advert: its picture and the game it advertises.
struct Korvane {
  std::optional<std::string> Landscape_Link;
  std::optional<std::string> Portrait_Link;
  /// A click opens this game's store page; the advert is skipped when it is installed.
  std::optional<std::string> PackageName;

  bool operator==(const Korvane&) const = default;
};

constexpr auto JsonFieldsOf(const Korvane*) {
  return std::tuple{
      engine::JsonField{"Landscape_Link", &Korvane::Landscape_Link},
      engine::JsonField{"Portrait_Link", &Korvane::Portrait_Link},
      engine::JsonField{"PackageName", &Korvane::PackageName},
  };
}

struct MenuAd {
  /// Package identifiers of games that are not to be promoted.
  std::optional<std::vector<std::string>> excludeMenuAds;
  Korvane KorvaneAd;

  bool operator==(const MenuAd&) const = default;
};

constexpr auto JsonFieldsOf(const MenuAd*) {
  return std::tuple{
      engine::JsonField{"excludeMenuAds", &MenuAd::excludeMenuAds},
      engine::JsonField{"KorvaneAd", &MenuAd::KorvaneAd},
  };
}

/// The exit web page; the portrait link serves portrait games.
struct ExitPage {
  std::optional<std::string> Landscape_Link;
  std::optional<std::string> Portrait_Link;

  bool operator==(const ExitPage&) const = default;
};

constexpr auto JsonFieldsOf(const ExitPage*) {
  return std::tuple{
      engine::JsonField{"Landscape_Link", &ExitPage::Landscape_Link},
      engine::JsonField{"Portrait_Link", &ExitPage::Portrait_Link},
  };
}

/// The cross-promotion icon set.
struct MiniMoreGames {
  bool isEnabled = false;
  /// Folder URL the icons are downloaded from.
  std::optional<std::string> folderLocation;
  /// Promoted games in display order.
  std::optional<std::vector<std::string>> miniGamesPkg;
  /// A change makes the game download the icons again.
  int version = 0;

  bool operator==(const MiniMoreGames&) const = default;
};

constexpr auto JsonFieldsOf(const MiniMoreGames*) {
  return std::tuple{
      engine::JsonField{"isEnabled", &MiniMoreGames::isEnabled},
      engine::JsonField{"folderLocation", &MiniMoreGames::folderLocation},
      engine::JsonField{"miniGamesPkg", &MiniMoreGames::miniGamesPkg},
      engine::JsonField{"version", &MiniMoreGames::version},
  };
}

struct CommonData {
  ::MenuAd MenuAd;
  ::ExitPage ExitPage;
  /// A package identifier when it contains a "." (its store page), else a publisher name
  /// (the store's publisher search).
  std::optional<std::string> MoreGames;
  ::MiniMoreGames MiniMoreGames;

  bool operator==(const CommonData&) const = default;
};

constexpr auto JsonFieldsOf(const CommonData*) {
  return std::tuple{
      engine::JsonField{"MenuAd", &CommonData::MenuAd},
      engine::JsonField{"ExitPage", &CommonData::ExitPage},
      engine::JsonField{"MoreGames", &CommonData::MoreGames},
      engine::JsonField{"MiniMoreGames", &CommonData::MiniMoreGames},
  };
}

/// Reads the common document; nothing (logged) when the text is not a JSON object.
std::optional<CommonData> ReadCommonData(std::string_view text);
std::string WriteCommonData(const CommonData& record);

