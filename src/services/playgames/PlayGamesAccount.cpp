/*
 * Keeps the current account in one slot built on first use, so a registration made during static
 * initialisation already finds it ready.
 */
#include "services/playgames/PlayGamesAccount.h"

#include "platform/core/RegistrationSlot.h"

namespace {

engine::RegistrationSlot<PlayGamesAccount*>& slot() {
  static engine::RegistrationSlot<PlayGamesAccount*> account;
  return account;
}

}  // namespace

PlayGamesAccount* PlayGamesAccount::Current() { return slot().ValueOr(nullptr); }

engine::Connection PlayGamesAccount::Register(PlayGamesAccount& account) { return slot().Register(&account); }
