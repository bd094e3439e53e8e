#pragma once

/// The native dialog whose answer the bridge is waiting for.
enum class NativeDialogType : int {
  EXITPAGE = 0,
  PROMOPAGE = 1,
  SHAREPOPUP = 2,
  RATEPOPUP = 3,
  UPDATEPOPUP = 4,
  WATCHVIDEO = 5,
  NONE = 6,
};
