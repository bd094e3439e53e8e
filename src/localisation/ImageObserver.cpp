/*
 * Chooses the image's picture by the stored language index and ignores the text handed in; without
 * pictures the image stays as it is.
 */
#include "localisation/ImageObserver.h"

#include "localisation/LanguageHandler.h"
#include "localisation/LanguagePicture.h"
#include "platform/ui/Image.h"

void ImageObserver::OnLanguageChanged(const std::string& /*value*/) {
  if (!targetImg) return;
  if (const std::string* picture = LanguagePicture(sourceSprites, LanguageHandler::currentLanguageIndex())) {
    targetImg->SetSprite(*picture);
  }
}
