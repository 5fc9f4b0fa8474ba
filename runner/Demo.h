#pragma once

namespace runner {

/// Until the game's start-up exists the runner plays this: a first scene with a sky, a ground
/// line and a few nodes moved by per-frame and interval callbacks, which after one second hands
/// over to a second scene behind a 0.2 s fade. Sets the design resolution on the director's
/// view and asks for the first scene.
void startDemo();

}  // namespace runner
