#pragma once

#include <string>

/// The hub's dialogs: the share and rate prompts, the promotion-code entry, the way out and
/// the more-games link. The native ones go through the device library's bridge; each is
/// skipped without the bridge or the configuration it needs.
class HubDialogs {
 public:
  /// Points the bridge's exit-page and promotion-code answers at the hub in use, unless
  /// something set them before (an earlier hub, or a recorder put in its place).
  static void ConnectBridgeFlows();

  static void ShowSharePopUp();
  static void ShowSharePopUp(int levelNumber);
  static void ShowRatePopUp();
  static void ShowRatePopUp(int levelNumber);
  static void RateUS();
  static bool IsRated();
  static void ShowPromoPage(const std::string& message, const std::string& positive, const std::string& negative);
  static void OnPromoCodeSuccess(int gift);
  static void ExitPage();
  static void MoreGames();
};
