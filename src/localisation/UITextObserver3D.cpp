/*
 * Puts the handed text on the mesh, if one is assigned, even when that text is empty.
 */
#include "localisation/UITextObserver3D.h"

#include "platform/graphics/TextMesh.h"

void UITextObserver3D::OnLanguageChanged(const std::string& value) {
  if (textHolder) textHolder->SetText(value);
}
