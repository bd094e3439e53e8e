/*
 * Ties registration to the active state; the removal on destruction finds nothing when disabling
 * has already removed the observer.
 */
#include "localisation/Observer.h"

#include "localisation/LanguageHandler.h"

void Observer::OnEnable() { LanguageHandler::AddObserver(this); }

void Observer::OnDisable() { LanguageHandler::RemoveObserver(this); }

void Observer::OnDestroy() { LanguageHandler::RemoveObserver(this); }
