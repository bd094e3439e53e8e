/*
 * Sets the world sprite's picture from the stored language index; an index beyond the list takes
 * the first picture, and an empty list changes nothing.
 */
#include "localisation/SpriteeObserver.h"

#include "localisation/LanguageHandler.h"
#include "localisation/LanguagePicture.h"
#include "platform/graphics/SpriteRenderer.h"

void SpriteeObserver::OnLanguageChanged(const std::string& /*value*/) {
  if (!targetImg) return;
  if (const std::string* picture = LanguagePicture(sourceSprites, LanguageHandler::currentLanguageIndex())) {
    targetImg->SetSprite(*picture);
  }
}
