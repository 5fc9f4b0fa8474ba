#pragma once

// What the animation ticker's files share: the phase, frames by number, back-and-forth cycles.

#include "app/formatted.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace ticker {

/// The phase runs 0 .. modulus - 1: 4 in edition 1, 8 otherwise.
[[nodiscard]] inline int modulus(const gameEngine& scene) { return scene.edition == 1 ? 4 : 8; }

/// The ticker's phase, kept inside the modulus of this level's edition.
[[nodiscard]] inline int phase(const gameEngine& scene) {
    return gameEngine::animationPhase % modulus(scene);
}

/// The frame name `pattern` formatted with `number`, made once: the ticker names thousands of
/// frames a second from a few patterns. `pattern` must be a string literal (it is the key).
[[nodiscard]] inline const std::string& frameName(const char* pattern, int number) {
    struct KeyHash {
        std::size_t operator()(const std::pair<const char*, int>& key) const {
            return std::hash<const void*>()(key.first) ^ (std::hash<int>()(key.second) << 1);
        }
    };
    static std::unordered_map<std::pair<const char*, int>, std::string, KeyHash> names;
    const auto key = std::make_pair(pattern, number);
    auto it = names.find(key);
    if (it == names.end()) it = names.emplace(key, formatted(pattern, number)).first;
    return it->second;
}

/// The sheet frame `pattern` (a string literal) formatted with `number`, looked up by name only
/// while the frame cache changes: the ticker shows thousands of frames a second. Null when the
/// cache has no such frame (it has said so once).
[[nodiscard]] inline engine::SpriteFrame* frame(const char* pattern, int number) {
    struct KeyHash {
        std::size_t operator()(const std::pair<const char*, int>& key) const {
            return std::hash<const void*>()(key.first) ^ (std::hash<int>()(key.second) << 1);
        }
    };
    struct Found {
        engine::SpriteFrame* frame = nullptr;  // the cache holds it while its generation stands
        std::uint64_t generation = 0;
        bool looked = false;
    };
    static std::unordered_map<std::pair<const char*, int>, Found, KeyHash> frames;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    Found& found = frames[std::make_pair(pattern, number)];
    if (!found.looked || found.generation != cache.generation()) {
        found.frame = cache.getSpriteFrameByName(frameName(pattern, number));
        found.generation = cache.generation();
        found.looked = true;
    }
    return found.frame;
}

/// Shows the sheet frame `pattern` (a string literal) formatted with `number`; a missing frame
/// leaves the sprite as it was.
inline void show(engine::Sprite& sprite, const char* pattern, int number) {
    sprite.setSpriteFrame(frame(pattern, number));
}

/// One step of a back-and-forth cycle on a counter and a direction: forwards (direction 1)
/// frames counter + 1, backwards `backFrom` - counter; after `pass` steps the counter starts
/// again and the direction flips. Returns the frame of this step.
inline int pingPong(std::int32_t& counter, std::int32_t& direction, int backFrom, int pass,
                    bool flips = true) {
    const int frame = direction == 1 ? counter + 1 : backFrom - counter;
    counter += 1;
    if (counter >= pass) {
        counter = 0;
        if (flips) direction = direction == 1 ? 0 : 1;
    }
    return frame;
}

/// The same on an object's `aux` and `state`.
inline int pingPong(LevelObjectRecord& r, int backFrom, int pass, bool flips = true) {
    return pingPong(r.aux, r.state, backFrom, pass, flips);
}

/// A ping-pong of n: forwards 1 .. n, backwards n .. 1.
inline int pingPong(LevelObjectRecord& r, int n) { return pingPong(r, n, n); }

/// Frames 1 .. n over and over on `aux`.
inline int cycle(LevelObjectRecord& r, int n) {
    const int frame = r.aux + 1;
    r.aux = (r.aux + 1) % n;
    return frame;
}

}  // namespace ticker
