#include "app/GameApplication.h"

#include <engine/SettingsStore.h>

void GameApplication::setUserDefaults() { (void)engine::SettingsStore::shared().flush(); }
