#include "menu/MenuSceneQX2.h"

#include "app/LivePointer.h"

MenuSceneQX2* MenuSceneQX2::sharedInstance() { return LivePointer<MenuSceneQX2>::get(); }

void MenuSceneQX2::setSharedHelperToNULL() { LivePointer<MenuSceneQX2>::clear(); }
