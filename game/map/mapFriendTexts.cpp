#include "map/MapScene.h"

#include <engine/Random.h>

#include <array>

#include "app/formatted.h"

// What the friends standing on the level nodes say in their bubbles: a word about the world for
// some levels ahead, else a line by the friend's kind, and now and then a tip instead.

namespace {

/// One text in both looks; a null ghoulTown text means the same as the normal one.
struct LookText {
    const char* normal;
    const char* ghoulTown;
    [[nodiscard]] const char* in(bool ghoul) const {
        return ghoul && ghoulTown != nullptr ? ghoulTown : normal;
    }
};

constexpr const char* kDefaultText = "I like the visuals! \nSuch a great Game :)";

/// The world texts of levels 3 to 6, said by a friend ahead of the player.
constexpr int kFirstWorldTextLevel = 3;
constexpr std::array<LookText, 4> kWorldTexts{{
    {"Irish Highlands! \nI like green hills.", "My Hometown... \nI everything is destroyed."},
    {"Such a cool Castle! \nIt's very challenging.", "A Hospital! \nbut no doctors here."},
    {"This level is fast! \nI see the rainbow. ", "This level is fast! \nI need more Ammo. "},
    {"I need a light! \nA nice spooky Cave.", "I need a light! \nWhat a spooky metro."},
}};

/// By the friend's kind: what it says standing ahead of the player, and behind.
struct KindTexts {
    LookText ahead;
    LookText behind;
};
constexpr std::array<KindTexts, 12> kKindTexts{{
    {{"This level is awesome. \nSuch a great game :)", nullptr},
     {"This level is Awesome. \nI am soo happy.", nullptr}},
    {{"Catch me if you can. \n", nullptr},
     {"I'm an angel. \nBut i can not fly. :/", "Don't steal my Boosters. \n......"}},
    {{"A hard level! \nBut i can do it.", nullptr}, {"I am very smart. \nBut not very skilled.", nullptr}},
    {{"No brains here. \nMaybe in the next level.", "No Ammo here. \nMaybe in the next level."},
     {"Don't steal my brains. \n......", "Don't steal my Boosters. \n......"}},
    {{"I am small. \nBut i can do it.", nullptr},
     {"Pim you are very quick. \nI'll try to catch you.",
      "Hey you are very quick. \nI'll try to catch you."}},
    {{"I am so beautiful. \nDon't you think so?", "I am so scared. \nCan you help me?"},
     {"You've passed me. \nBut I'm still beautiful.", nullptr}},
    {{"I am the Pirat. Trust\nme i find every coin.", "I am...\n... not a zombie!"},
     {"I am a pirate. \nDon't collect my gold!", "Hey Dude! :) \nHow are you doing?"}},
    {{"Hey Pim! :) \nHow are you doing?", "Hey Dude! :) \nHow are you doing?"},
     {"Hey Pim! \nPlease wait for me.", "Hey my friend! \nPlease wait for me."}},
    {{"Hello my friend! \nTry to beat me.", nullptr},
     {"Hello my friend! \nYou are OK.", "Hello my friend! \nYou are OK?"}},
    {{"A cool level. \nCan you come so far?", nullptr}, {"Arrrrgh.... \nOne more time...", nullptr}},
    {{"The levels gets very \nvery hard here.;)", nullptr},
     {"Wait for me. \nI can't play so fast.", nullptr}},
    {{"Try to get to this \nlevel .... haha", nullptr},
     {"Wow.... You are the \nbest player i have seen.", nullptr}},
}};

/// A tip replaces the text when rand() % 100 lies above this; the tip is rand() % kTipDraw, 0 none.
constexpr int kTipChanceAbove = 85;
constexpr int kTipDraw = 5;
constexpr std::array<LookText, 3> kTips{{
    {"Did you know... \nBoosters are very useful", nullptr},
    {"Did you know... \ncollect Gems for boosters", nullptr},
    {"Did you know... \neach level has 3 goldpots", "Did you know... \neach level has 3 Goldstars"},
}};
constexpr int kSpecialLevelTip = 4;
constexpr const char* kSpecialLevelTipText = "Did you know... \n%d goldpots - special level";
constexpr const char* kAbilitiesTipText = "Did you know... \neach character has different abilities";
constexpr int kPotsPerLevel = 3;

}  // namespace

std::string MapScene::getNPCText(int column, int level, bool ahead) {
    std::string text = kDefaultText;
    const int world = level - kFirstWorldTextLevel;
    if (ahead && world >= 0 && world < static_cast<int>(kWorldTexts.size())) {
        text = kWorldTexts[static_cast<std::size_t>(world)].in(ghoulTown);
    } else if (column >= 0 && column < static_cast<int>(kKindTexts.size())) {
        const KindTexts& kind = kKindTexts[static_cast<std::size_t>(column)];
        text = (ahead ? kind.ahead : kind.behind).in(ghoulTown);
    }
    if (engine::random() % 100 <= kTipChanceAbove) return text;
    const int tip = engine::random() % kTipDraw;
    if (tip == 0) return text;
    if (tip == kSpecialLevelTip)
        return ghoulTown ? kAbilitiesTipText
                         : formatted(kSpecialLevelTipText, kPotsPerLevel * levelsPerWorld);
    return kTips[static_cast<std::size_t>(tip - 1)].in(ghoulTown);
}
