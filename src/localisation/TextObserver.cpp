/*
 * Writes the handed text into the mesh; a key without a translation arrives empty and blanks it.
 */
#include "localisation/TextObserver.h"

#include "platform/graphics/TextMesh.h"

void TextObserver::OnLanguageChanged(const std::string& value) {
  if (textHolder) textHolder->SetText(value);
}
