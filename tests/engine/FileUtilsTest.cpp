/*
 * Checks how engine::FileUtils turns a file name into a path, reads files and picks the writable
 * folder. Most of the tests share a fixture that writes a small tree with the same names in
 * several folders, so the path that comes back shows which folder won. A lookup combines two
 * ordered lists, the search paths and the resource roots, and remembers its results until the
 * paths change or the cache is purged. The remaining tests work without that fixture, because they
 * depend on process-wide state such as the working directory and environment variables, or on a
 * folder that cannot be made.
 */
#include <engine/FileUtils.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/TestSupport.h"

namespace {

using engine::FileUtils;
using testing_support::LogCapture;
using testing_support::ScopedEnv;
using testing_support::TempDir;

/// Two resource roots laid out like the game's content: HD variants before plain folders.
class FileUtilsTree : public testing::Test {
protected:
    // The texts differ per file, so a read shows which copy was opened. The order of the two
    // addResourceRoot calls matters: content is asked before extra for the same search path.
    void SetUp() override {
        tree.write("content/Images HD/Game/hero.png", "hd hero");
        tree.write("content/Game/hero.png", "sd hero");
        tree.write("content/Game/only-sd.png", "sd only");
        tree.write("content/Game/sub/deep.plist", "deep in game");
        tree.write("content/sub/deep.plist", "deep at root");
        tree.write("content/top.json", "top");
        tree.write("extra/Game/extra.png", "extra root");
        tree.write("extra/Images HD/Game/only-sd.png", "hd from the second root");
        tree.write("absolute/abs.txt", "absolute search path");
        tree.write("absolute/hero.png", "absolute hero");
        files.addResourceRoot(tree.file("content"));
        files.addResourceRoot(tree.file("extra"));
    }

    TempDir tree;
    FileUtils files;
};

TEST_F(FileUtilsTree, FirstMatchInSearchPathOrderWins) {
    // A relative search path is tried under each root in turn before the next search path is
    // looked at, an absolute one stands for itself, and "" means the root folder. So only-sd.png
    // misses in content/Images HD/Game, hits in extra/Images HD/Game, and the copy in content/Game
    // is not reached.
    files.setSearchPaths({"Images HD/Game", "Game", tree.file("absolute"), ""});
    const struct {
        const char* name;
        const char* expected;  // relative to the temp tree; "" for not found
    } rows[] = {
        {"hero.png", "content/Images HD/Game/hero.png"},
        {"only-sd.png", "extra/Images HD/Game/only-sd.png"},  // search path beats root order
        {"extra.png", "extra/Game/extra.png"},
        {"sub/deep.plist", "content/Game/sub/deep.plist"},  // a directory part is kept
        {"abs.txt", "absolute/abs.txt"},
        {"top.json", "content/top.json"},
        {"Game/only-sd.png", "content/Game/only-sd.png"},
        {"missing.png", ""},
        {"sub", ""},  // folders are not files
        {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An empty expectation stays empty instead of becoming the path of the temp folder, since
        // "" is also what a failed lookup returns.
        const std::string expected = *row.expected ? tree.file(row.expected) : "";
        EXPECT_EQ(files.fullPathForFilename(row.name), expected);
        EXPECT_EQ(files.isFileExist(row.name), !expected.empty());
    }
}

TEST_F(FileUtilsTree, AbsoluteNameIsUsedAsItIs) {
    files.setSearchPaths({"Game"});
    const std::string absolute = tree.file("absolute/hero.png");
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    // An absolute name that does not exist gives "" and is not looked up by its last part,
    // although Game is a search path.
    EXPECT_EQ(files.fullPathForFilename(tree.file("absolute/none.png")), "");
}

TEST_F(FileUtilsTree, MissIsLoggedOncePerNameAndExistenceChecksStayQuiet) {
    files.setSearchPaths({"Game"});
    LogCapture log;
    // The existence check comes first on purpose: it must neither log nor use up the one message
    // that the later lookup owes.
    EXPECT_FALSE(files.isFileExist("nothing.png"));
    EXPECT_EQ(log.count("nothing.png"), 0);
    EXPECT_EQ(files.fullPathForFilename("nothing.png"), "");
    EXPECT_EQ(files.fullPathForFilename("nothing.png"), "");
    // Reading a missing file goes through the same miss, so after two lookups and this read the
    // count for the name is still 1.
    EXPECT_FALSE(files.getDataFromFile("nothing.png").has_value());
    EXPECT_EQ(files.fullPathForFilename("other.png"), "");
    EXPECT_EQ(log.count("nothing.png"), 1);
    EXPECT_EQ(log.count("other.png"), 1);
}

TEST_F(FileUtilsTree, ChangingPathsDropsCachedLookups) {
    files.setSearchPaths({"Game"});
    EXPECT_EQ(files.fullPathForFilename("hero.png"), tree.file("content/Game/hero.png"));
    // Asked before the absolute folder is added, so that a remembered miss would show up as a
    // failure further down.
    EXPECT_FALSE(files.isFileExist("abs.txt"));

    // With true the path goes to the front and beats Game; without the flag, as in the next call,
    // it goes to the end. Both calls must drop what was found or missed before.
    files.addSearchPath("Images HD/Game", true);
    EXPECT_EQ(files.fullPathForFilename("hero.png"), tree.file("content/Images HD/Game/hero.png"));
    files.addSearchPath(tree.file("absolute"));
    EXPECT_TRUE(files.isFileExist("abs.txt"));
    EXPECT_EQ(files.searchPaths(),
              (std::vector<std::string>{"Images HD/Game", "Game", tree.file("absolute")}));

    files.setSearchPaths({"Game"});
    EXPECT_EQ(files.fullPathForFilename("hero.png"), tree.file("content/Game/hero.png"));

    // A file that appears later is found once the cache is purged.
    EXPECT_FALSE(files.isFileExist("late.png"));
    tree.write("content/Game/late.png", "late");
    files.purgeCachedEntries();
    EXPECT_TRUE(files.isFileExist("late.png"));
}

TEST_F(FileUtilsTree, ReadsWholeFiles) {
    files.setSearchPaths({"Game"});
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The bytes also show that line ends are not translated.
    tree.write("content/Game/bytes.bin", std::string("\0\xff\n\r", 4));
    const auto data = files.getDataFromFile("bytes.bin");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, (std::vector<std::uint8_t>{0x00, 0xff, '\n', '\r'}));
    EXPECT_EQ(files.getStringFromFile("hero.png"), "sd hero");
    tree.write("content/Game/empty.txt", "");
    // An empty file gives an optional that holds "", while a missing file gives an optional
    // without a value. Callers can tell the two apart.
    EXPECT_EQ(files.getStringFromFile("empty.txt"), "");
    EXPECT_FALSE(files.getStringFromFile("missing.txt").has_value());
}

TEST(FileUtils, NoRootMeansTheWorkingDirectory) {
    TempDir dir;
    dir.write("Fonts/font.fnt", "font");
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back at the end for the
    // tests that follow. Without a root the result stays relative, as "Fonts/font.fnt".
    std::filesystem::current_path(dir.path());
    FileUtils files;
    files.setSearchPaths({"Fonts"});
    EXPECT_EQ(files.fullPathForFilename("font.fnt"), "Fonts/font.fnt");
    EXPECT_EQ(files.getStringFromFile("font.fnt"), "font");
    std::filesystem::current_path(before);
}

TEST(FileUtils, WritableFolderFollowsTheEnvironmentAndIsCreated) {
    TempDir dir;
    FileUtils files;
    files.setAppName("game");
    {
        // The block limits the life of the variable, so that it is gone before the next case sets
        // the same one.
        ScopedEnv xdg("XDG_DATA_HOME", dir.file("xdg").c_str());
        EXPECT_EQ(files.writableFolder(), dir.file("xdg/game") + "/");
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("xdg/game")));
    }
    {
        // A relative XDG_DATA_HOME does not count, and the folder falls back to .local/share below
        // HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", dir.file("home").c_str());
        EXPECT_EQ(files.writableFolder(), dir.file("home/.local/share/game") + "/");
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("home/.local/share/game")));
    }
    // A folder set by hand is used as given: the app name is not appended, only the closing slash.
    files.setWritableFolder(dir.file("chosen"));
    EXPECT_EQ(files.writableFolder(), dir.file("chosen") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("chosen")));
}

TEST(FileUtils, UncreatableWritableFolderIsLoggedOnce) {
    TempDir dir;
    // A plain file stands where a parent folder would be needed, so creating file/sub must fail.
    // The path is returned all the same, and the second call does not log again.
    dir.write("file", "in the way");
    FileUtils files;
    files.setWritableFolder(dir.file("file/sub"));
    LogCapture log;
    EXPECT_EQ(files.writableFolder(), dir.file("file/sub") + "/");
    EXPECT_EQ(files.writableFolder(), dir.file("file/sub") + "/");
    EXPECT_EQ(log.count("writable folder"), 1);
}

}  // namespace
