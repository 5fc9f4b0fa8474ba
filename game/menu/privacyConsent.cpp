#include "menu/privacyConsent.h"

#include <engine/SettingsStore.h>

namespace privacyConsent {

bool given() { return engine::SettingsStore::shared().getString("gdprAccepted") == "true"; }

}  // namespace privacyConsent
