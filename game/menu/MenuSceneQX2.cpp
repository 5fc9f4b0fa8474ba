#include "menu/MenuSceneQX2.h"

MenuSceneQX2* MenuSceneQX2::sharedInstance() { return nullptr; }
