// The story comic's step chain: each step sounds the arrival of the panel before, waits, slides
// its panel into the page and hands over to the next; a touch places the whole page at once.

#include "menu/StoryLayer.h"

#include <engine/Actions.h>
#include <engine/Sprite.h>

#include <vector>

#include "app/gameSupport.h"
#include "menu/storyLayout.h"

namespace {

using storyLayout::Move;
using storyLayout::Next;

/// Panel 1 must have come this far in (grid units) before a touch may skip the page.
constexpr float kSkipFromX = 70.0f;
constexpr float kSkipFromXEditionTwo = 100.0f;
/// Edition 2 stops every panel of comic 1's first page, the borrowed ones too.
constexpr int kEditionTwoStoppedPanels = 7;

engine::FiniteTimeAction* moveTo(Move move, engine::Vec2 to) {
    if (move == Move::Linear) return engine::MoveTo::create(storyLayout::kLinearSeconds, to);
    return engine::EaseOut::create(engine::MoveTo::create(storyLayout::kEasedSeconds, to), storyLayout::kEaseRate);
}

/// The panels the page shows: panel 1 and every step's.
std::vector<int> pagePanels(int state, StoryLayer::Look look) {
    std::vector<int> panels{1};
    for (const storyLayout::StepRow& row : storyLayout::stepsFor(state, look)) panels.push_back(row.panel);
    return panels;
}

}  // namespace

void StoryLayer::movePart2() { runStep(2); }
void StoryLayer::movePart3() { runStep(3); }
void StoryLayer::movePart4() { runStep(4); }
void StoryLayer::movePart5() { runStep(5); }
void StoryLayer::movePart6() { runStep(6); }
void StoryLayer::movePart7() { runStep(7); }
void StoryLayer::movePart8() { runStep(8); }

void StoryLayer::runStep(int step) {
    static constexpr void (StoryLayer::*kSteps[])() = {&StoryLayer::movePart2, &StoryLayer::movePart3,
                                                      &StoryLayer::movePart4, &StoryLayer::movePart5,
                                                      &StoryLayer::movePart6, &StoryLayer::movePart7,
                                                      &StoryLayer::movePart8};
    const storyLayout::StepRow* row = storyLayout::stepRow(state, look, step);
    engine::Sprite* moving = row != nullptr ? panel(row->panel) : nullptr;
    if (row != nullptr && moving == nullptr) {
        // A comic with fewer pictures than its page has steps (edition 2 lends comic 3's five to
        // comics 4 to 6): the page ends here, so its button still comes.
        endPage();
        return;
    }
    gameSupport::playEffect("Intro");
    if (row == nullptr) return;
    if (state == kSecondPage) {
        moving->setPosition(storyLayout::pageTwoStart(*this, row->panel));
        moving->setOpacity(255);
        if (row->panel >= 4) gameSupport::showPicture(moving, storyLayout::pageTwoFrame(*this, row->panel));
    }
    const std::optional<engine::Vec2> to = storyLayout::target(*this, *row, false);
    if (!to) {
        endPage();
        return;
    }
    engine::CallFunc* then = nullptr;
    switch (row->next) {
        case Next::Step:
            then = engine::CallFunc::create([this, step] {
                if (step - 1 < static_cast<int>(std::size(kSteps))) (this->*kSteps[step - 1])();
            });
            break;
        case Next::FirstPageEnd:
            then = engine::CallFunc::create([this] { endPage(); });
            break;
        case Next::PageEnd:
            then = engine::CallFunc::create([this] { finished2(); });
            break;
        case Next::StepInComicFive:
            then = engine::CallFunc::create([this] {
                if (state == 5) {
                    movePart8();
                } else {
                    finished2();
                }
            });
            break;
    }
    moving->runAction(engine::Sequence::create(engine::DelayTime::create(row->delay), moveTo(row->move, *to), then));
}

void StoryLayer::endPage() {
    // Comic 1's first page ends with the continue button; a look that borrows its layout for
    // another comic ends with the close button.
    if (state == 1 && (look != Look::GhoulTown || firstComic)) {
        finished();
    } else {
        finished2();
    }
}

void StoryLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (touches.empty()) return;
    const float sx = rightEdge / storyLayout::kGridWidth;
    if (const engine::Sprite* first = panel(1)) {
        const float from = (edition == 2 ? kSkipFromXEditionTwo : kSkipFromX) * sx;
        if (first->getPositionX() < from) return;
    }
    if (state == kFirstPageDone) return;

    const std::vector<int> shown = pagePanels(state, look);
    if (edition == 2) {
        for (int k = 1; k <= kEditionTwoStoppedPanels; ++k)
            if (engine::Sprite* sprite = panel(k)) sprite->stopAllActions();
    } else {
        for (int k : shown)
            if (engine::Sprite* sprite = panel(k)) sprite->stopAllActions();
    }
    if (state == kSecondPage)
        for (int k = 1; k <= 6; ++k) gameSupport::showPicture(panel(k), storyLayout::pageTwoFrame(*this, k));
    placeAllAtOnce();
    for (int k : shown) gameSupport::setOpacity(panel(k), 255);
    showEndButton(state == 1 && (look != Look::GhoulTown || firstComic));
}

void StoryLayer::placeAllAtOnce() {
    if (engine::Sprite* first = panel(1)) first->setPosition(panelOneTarget(true));
    for (const storyLayout::StepRow& row : storyLayout::stepsFor(state, look)) {
        engine::Sprite* sprite = panel(row.panel);
        if (sprite == nullptr) continue;
        if (const std::optional<engine::Vec2> to = storyLayout::target(*this, row, true)) sprite->setPosition(*to);
    }
}
