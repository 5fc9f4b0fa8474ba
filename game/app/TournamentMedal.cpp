/*
 * Turns a tournament score into a medal rank, a bar fill and an endless shine animation. Rank and
 * bar rest on the same 400-point start and 200-point step, so the bar empties at the score where
 * the rank rises.
 */
#include "app/TournamentMedal.h"

#include "app/formatted.h"

#include <engine/ActionComposite.h>
#include <engine/Animation.h>
#include <engine/SpriteFrameCache.h>

#include <algorithm>
#include <array>
#include <vector>

namespace TournamentMedal {
namespace {

constexpr int kFirstRankFrom = 400;  // points
constexpr int kPointsPerRank = 200;
constexpr int kTopRank = 7;
constexpr float kShineFrameSeconds = 1.0f / 12.0f;
// The turning points 0 and 6 stand once each, so the repeat runs from 1 to 0 without a doubled
// frame.
constexpr std::array<int, 12> kShineFrames = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};

}  // namespace

int rankOf(int score) {
    if (score < kFirstRankFrom) return 1;
    // 400 points already mean rank 2: 650 gives 250 / 200 + 2 = 3.
    return std::min(kTopRank, (score - kFirstRankFrom) / kPointsPerRank + 2);
}

float barFraction(int score) {
    if (score < kFirstRankFrom) return static_cast<float>(std::max(score, 0)) / kFirstRankFrom;
    if (rankOf(score) == kTopRank) return 1.0f;
    // 650 points: 250 % 200 = 50, a bar of 0.25.
    return static_cast<float>((score - kFirstRankFrom) % kPointsPerRank) / kPointsPerRank;
}

std::string frameName(int rank, int frame) { return formatted("medalTournament_%d_%d.png", rank, frame); }

engine::Action* shine(int rank) {
    std::vector<engine::SpriteFrame*> frames;
    for (int frame : kShineFrames)
        frames.push_back(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName(rank, frame)));
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, kShineFrameSeconds);
    if (animation == nullptr || animation->getFrames().empty()) return nullptr;
    return engine::RepeatForever::create(engine::Animate::create(animation));
}

}  // namespace TournamentMedal
