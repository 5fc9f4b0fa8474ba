#pragma once

#include <engine/Layer.h>

/// The modal tutorial picture laid over a level; its pages come with the interface subsystem.
class gameTutorial final : public engine::Layer {};
