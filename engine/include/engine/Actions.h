#pragma once

// Every timed action in one include, for code that builds many kinds.
#include <engine/ActionAppearance.h>
#include <engine/ActionComposite.h>
#include <engine/ActionEase.h>
#include <engine/ActionInstant.h>
#include <engine/ActionInterval.h>
#include <engine/ActionTransform.h>
#include <engine/Animation.h>
#include <engine/OrbitCamera.h>
