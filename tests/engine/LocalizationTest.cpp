/*
 * Writes JSON language files into a temp folder, loads them by bare name through the search path
 * and looks texts up by key. A key without a text comes back as itself and is logged once. A load
 * that fails reports one line and leaves the manager empty, even if it held texts before.
 */
#include <engine/Localization.h>

#include <string>

#include <gtest/gtest.h>

#include <engine/FileUtils.h>
#include "support/FreshEngineState.h"
#include "support/TestSupport.h"

namespace {

using engine::Localization;
using testing_support::LogCapture;

class LocalizationFiles : public testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::shared().addResourceRoot(fresh.dir().path());
        // Together with the resource root this resolves "de.json" to Icons/languages/de.json in
        // the temp folder, the same place writeLanguage writes to.
        engine::FileUtils::shared().setSearchPaths({"Icons/languages"});
    }

    void writeLanguage(const std::string& name, const std::string& bytes) {
        fresh.dir().write("Icons/languages/" + name, bytes);
    }

    // gtest builds a new fixture object for each test, so this member exists before SetUp and
    // gives each test its own folder.
    testing_support::FreshEngineState fresh;
};

TEST_F(LocalizationFiles, LooksUpTextsAndFallsBackToTheKey) {
    writeLanguage("de.json", R"({"localNotiHeart": "Deine Herzen sind voll!",
        "missionText_1": "Besiege %d Feinde", "quote": "sag \"hallo\"\n", "empty": "", "emoji": "\u00fc 🎮"})");
    Localization texts;
    ASSERT_TRUE(texts.load("de.json"));
    EXPECT_EQ(texts.localizedString("localNotiHeart"), "Deine Herzen sind voll!");
    // The placeholder comes back untouched; lookup does no formatting.
    EXPECT_EQ(texts.localizedString("missionText_1"), "Besiege %d Feinde");
    EXPECT_EQ(texts.localizedString("quote"), "sag \"hallo\"\n");
    EXPECT_EQ(texts.localizedString("empty"), "");
    EXPECT_EQ(texts.localizedString("emoji"), "ü 🎮");

    LogCapture log;
    EXPECT_EQ(texts.localizedString("missionText_99"), "missionText_99");
    EXPECT_EQ(texts.localizedString("missionText_99"), "missionText_99");
    EXPECT_EQ(log.count("missionText_99"), 1);
}

TEST_F(LocalizationFiles, DamagedFilesGiveAnEmptyManagerAndOneLogLine) {
    const struct {
        const char* name;
        // A std::string and not a C string, because the "binary" row starts with a NUL byte and
        // has to pass its length of 3 explicitly.
        std::string bytes;
        const char* logged;
    } rows[] = {
        {"empty file", "", "not valid JSON"},
        {"only spaces", "  \n", "not valid JSON"},
        {"truncated", R"({"a": "one", "b": "tw)", "not valid JSON"},
        {"missing brace", R"({"a": "one")", "not valid JSON"},
        {"array at the top", R"(["a", "b"])", "not an object"},
        {"number at the top", "42", "not an object"},
        {"string at the top", R"("hello")", "not an object"},
        {"null", "null", "not an object"},
        {"invalid UTF-8 in a text", "{\"a\": \"caf\xe9\"}", "not valid JSON"},
        {"invalid UTF-8 in a key", "{\"\xff\": \"x\"}", "not valid JSON"},
        {"trailing junk", R"({"a": "one"} x)", "not valid JSON"},
        {"binary", std::string("\0\x01\x02", 3), "not valid JSON"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeLanguage("bad.json", row.bytes);
        Localization texts;
        LogCapture log;
        EXPECT_FALSE(texts.load("bad.json"));
        EXPECT_EQ(texts.size(), 0U);
        // Fatal, because the message of the next check reads lines()[0].
        ASSERT_EQ(log.lines().size(), 1U);
        EXPECT_TRUE(log.contains(row.logged)) << log.lines()[0].message;
        EXPECT_TRUE(log.contains("bad.json"));
        // Some rows break off after a complete "a" entry. Getting the key back shows that no
        // half-read texts are kept.
        EXPECT_EQ(texts.localizedString("a"), "a");
    }
}

TEST_F(LocalizationFiles, MissingFileGivesAnEmptyManagerAndOneLogLine) {
    Localization texts;
    LogCapture log;
    EXPECT_FALSE(texts.load("xx.json"));
    EXPECT_EQ(texts.size(), 0U);
    EXPECT_EQ(log.lines().size(), 1U);
    EXPECT_TRUE(log.contains("xx.json"));
}

TEST_F(LocalizationFiles, NonTextValuesAreSkippedOneLineEach) {
    writeLanguage("en.json", R"({"count": 3, "flag": true, "none": null, "list": ["a"],
        "nested": {"b": "c"}, "kept": "yes", "pi": 3.14})");
    Localization texts;
    LogCapture log;
    // Skipped values do not fail the load: one usable text out of seven entries still counts as
    // success.
    EXPECT_TRUE(texts.load("en.json"));
    EXPECT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts.localizedString("kept"), "yes");
    EXPECT_EQ(log.lines().size(), 6U);
    for (const char* key : {"count", "flag", "none", "list", "nested", "pi"}) {
        SCOPED_TRACE(key);
        // The quotes around the key keep a short one such as pi from matching inside other words.
        EXPECT_EQ(log.count(std::string("\"") + key + "\""), 1);
        EXPECT_FALSE(texts.hasKey(key));
    }
}

TEST_F(LocalizationFiles, LoadingAgainReplacesTheTexts) {
    writeLanguage("de.json", R"({"hello": "Hallo", "only": "de"})");
    writeLanguage("en.json", R"({"hello": "Hello"})");
    Localization texts;
    ASSERT_TRUE(texts.load("de.json"));
    ASSERT_TRUE(texts.load("en.json"));
    EXPECT_EQ(texts.localizedString("hello"), "Hello");
    // A second load replaces the whole table instead of merging into it, so a key found only in
    // the first file is gone.
    EXPECT_FALSE(texts.hasKey("only"));
    writeLanguage("broken.json", "{");
    EXPECT_FALSE(texts.load("broken.json"));
    EXPECT_FALSE(texts.hasKey("hello"));
}

TEST_F(LocalizationFiles, CurrentManagerIsTheOneMadeCurrent) {
    writeLanguage("en.json", R"({"localNotiWheel": "Spin the wheel!"})");
    // Before a manager is made current, current() still gives a usable one that answers with the
    // key.
    EXPECT_EQ(Localization::current().localizedString("localNotiWheel"), "localNotiWheel");
    Localization english;
    ASSERT_TRUE(english.load("en.json"));
    // The manager is moved in, so english should not be used for lookups after this.
    Localization::setCurrent(std::move(english));
    EXPECT_EQ(Localization::current().localizedString("localNotiWheel"), "Spin the wheel!");
}

}  // namespace
