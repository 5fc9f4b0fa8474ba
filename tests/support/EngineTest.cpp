#include "support/EngineTest.h"

#include <engine/Director.h>

#include <cmath>

namespace testing_support {

void EngineTest::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance().step(dt);
}

void EngineTest::stepSeconds(float seconds) { stepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

std::vector<std::string> EngineTest::hostMethodsCalled() {
    std::vector<std::string> names;
    for (const engine::HostCall& call : engine::hostCallLog()) names.push_back(call.method);
    return names;
}

void EngineTest::answerHost(const std::string& classPath, const std::string& name, const std::string& signature,
                            int value) {
    engine::registerHostMethod(classPath, name, signature, engine::hostAnswer(value));
}

}  // namespace testing_support
