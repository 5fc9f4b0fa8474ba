// Every scripted run of the sample levels is a pure function of its inputs: played twice by the
// runner program, each time in a fresh process as a player would start it, it writes the same
// trace, the same picture and the same account, byte for byte. Work the level leaves out for what
// is far from the view must never show here.
#include "runner/LevelRunSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace {

/// What one run left behind: its trace, a picture of a frame in the middle of play, the account.
struct RunBytes {
    std::string trace;
    std::string snapshot;
    std::string account;
};

RunBytes play(const std::string& args, testing_support::TempDir& dir) {
    const std::string command = std::string("'") + RUNNER_PROGRAM + "' " + args + " --content '" +
                                dir.file("content") + "' --trace '" + dir.file("run.csv") +
                                "' --snapshot '600:" + dir.file("frame.png") + "' > '" +
                                dir.file("account.txt") + "' 2> '" + dir.file("errors.txt") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << dir.read("errors.txt");
    return {dir.read("run.csv"), dir.read("frame.png"), dir.read("account.txt")};
}

TEST(SampleRuns, EachScriptedRunGivesTheSameBytesEveryTime) {
    testing_support::TempDir dir;
    ASSERT_EQ(runner_testing::makeContent(dir.file("content")), 0);
    // --level starts from the world map: the level's frames come 170 later than on its own.
    const std::string tutorial = "--tap 500:240,160 --tap 515:240,160 --tap 530:240,160 ";
    const struct {
        const char* name;
        std::string args;
        const char* outcome = "";  // what the account must tell
    } rows[] = {
        // scripts/play's road: a fresh install accepts the consent, pages through comic 1 (a tap
        // places each page, continue, close), and level 1 follows through its tutorial to the win.
        {"a first start, from the menu to level 1's win",
         "--frames 1430 --tap 100:284,70 --tap 200:284,160 --tap 230:494,30 --tap 290:284,160 "
         "--tap 330:494,30 --tap 659:240,160 --tap 674:240,160 --tap 689:240,160 "
         "--hold 749-1329:150,40 --hold 864-894:500,60 --hold 1029-1044:500,60",
         "the level is won"},
        {"level 1 won", "--level 1 --frames 1270 " + tutorial +
                            "--hold 590-1170:150,40 --hold 705-735:500,60 --hold 870-885:500,60"},
        {"level 1 lost in the gap", "--level 1 --frames 1870 " + tutorial + "--hold 590-1870:150,40"},
        {"level 2 won", "--level 2 --frames 1370 " + tutorial +
                            "--hold 590-1270:150,40 --hold 660-690:500,60 --hold 940-955:500,60"},
        {"level 3 won", "--level 3 --frames 1370 " + tutorial +
                            "--hold 590-1270:150,40 --hold 650-680:500,60 --hold 810-840:500,60"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RunBytes first = play(row.args, dir);
        const RunBytes second = play(row.args, dir);
        ASSERT_FALSE(first.trace.empty());
        ASSERT_FALSE(first.snapshot.empty());
        EXPECT_TRUE(first.trace == second.trace) << "the traces differ";
        EXPECT_TRUE(first.snapshot == second.snapshot) << "the pictures of frame 600 differ";
        EXPECT_EQ(first.account, second.account);
        EXPECT_NE(first.account.find(row.outcome), std::string::npos) << first.account;
    }
}

}  // namespace
