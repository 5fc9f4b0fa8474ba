/*
 * Checks the store side of the bridge to the host: price texts coming in, and product ids,
 * purchases and share texts going out. Most tests set the edition and ghoul mode in the settings,
 * let legeIAPan store the ids that follow from them, and then read the settings or the log of host
 * calls. That order matters, because a purchase uses the ids stored last. Prices take the other
 * way: a host thread hands them in and the test reads them back from the settings.
 */
#include <engine/Host.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <variant>

#include "app/AppTest.h"
#include "app/GameServiceConfig.h"
#include "app/LaunchedAppTest.h"
#include "app/ObjCppInterface.h"
#include "app/callIns.h"
#include "app/hostText.h"
#include "support/TestSupport.h"

namespace {

using objcppwrapper::ObjCppInterface;

class StoreProducts : public app_testing::AppTest {};

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// `unit` over and over, at least `bytes` long.
std::string repeated(const std::string& unit, std::size_t bytes) {
    // Whole units are added, so the text may run past the wanted size: 4000 bytes of a 3-byte
    // character become 4002. The unit must not be empty, or the loop would not end.
    std::string text;
    while (text.size() < bytes) text += unit;
    return text;
}

TEST_F(StoreProducts, HostTextsAreKeptToAFewHundredBytesCutBetweenCharacters) {
    using objcppwrapper::kMaxHostTextBytes;
    using objcppwrapper::storableHostText;
    const std::string euro = "\xE2\x82\xAC";
    const std::string grin = "\xF0\x9F\x98\x80";
    // Short texts, up to 200 plain bytes here, must come back unchanged.
    for (const std::string& text :
         {std::string(), std::string("Buy"), euro + " 1,99", std::string(200, 'x')}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(storableHostText(text), text);
    }
    // The prefixes of one to four bytes shift the 4-byte characters against the limit. Whatever
    // the limit is, one row has it on a character border and the other three have it one, two and
    // three bytes inside a character.
    const struct {
        const char* name;
        std::string text;
    } rows[] = {
        {"plain", std::string(1 << 20, '9')},
        {"euro signs", repeated(euro, 4000)},
        {"one byte in", "a" + repeated(grin, 4000)},
        {"two bytes in", "ab" + repeated(grin, 4000)},
        {"three bytes in", "abc" + repeated(grin, 4000)},
        {"four bytes in", "abcd" + repeated(grin, 4000)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string kept = storableHostText(row.text);
        EXPECT_LE(kept.size(), kMaxHostTextBytes);
        // A character of four bytes that does not fit leaves at most three bytes of the limit
        // unused.
        EXPECT_GT(kept.size() + 4, kMaxHostTextBytes);  // no more cut than the character that did not fit
        EXPECT_EQ(row.text.compare(0, kept.size(), kept), 0);
        // The first byte dropped must begin a character. If it were a continuation byte, the kept
        // text would end in half a character.
        EXPECT_FALSE(isContinuationByte(row.text[kept.size()]));
    }
    EXPECT_GE(kMaxHostTextBytes, 100U);  // room for any real price text
}

class HostPrices : public app_testing::LaunchedAppTest {};

TEST_F(HostPrices, HugePricesFromTheHostAreCutAndCostNoProgress) {
    // 64 KiB of one digit, far above the limit. As every character is a single byte, the cut may
    // fall anywhere.
    const std::string huge(std::size_t{64} << 10, '7');
    settings().setInt("1tempCoins", 4321);
    // The call comes in on a thread of its own, with the JNI environment fetched on that thread,
    // since a JNIEnv is valid only for the thread it belongs to.
    std::thread host([&huge] {
        JNIEnv* env = engine::nativeCallInEnv();
        std::array<jstring, 14> p{};
        for (jstring& price : p) price = env->NewStringUTF(huge.c_str());
        Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSendIAPDetails(env, nullptr, p[0], p[1], p[2], p[3],
                                                                       p[4], p[5], p[6], p[7], p[8], p[9],
                                                                       p[10], p[11], p[12], p[13]);
        // Local references made on a native thread are not released by a return to Java, so they
        // are deleted by hand.
        for (jstring price : p) env->DeleteLocalRef(price);
    });
    // The settings are read only after the thread has ended and one frame has run.
    host.join();
    stepFrames(1);
    EXPECT_LE(settings().getString("InApp_34f_Price").size(), objcppwrapper::kMaxHostTextBytes);
    // The stored price must be a prefix of what was sent. An empty price would pass this check
    // too, which is why the last line of the test asks for a text that is not empty.
    EXPECT_EQ(huge.compare(0, settings().getString("InApp_30a_Price").size(),
                           settings().getString("InApp_30a_Price")),
              0);

    // The capture begins before the relaunch, so that messages written while the store is loaded
    // again are seen.
    testing_support::LogCapture log;
    ASSERT_TRUE(relaunch());
    EXPECT_FALSE(log.contains("damaged"));
    EXPECT_EQ(settings().getInt("1tempCoins"), 4321);
    EXPECT_FALSE(settings().getString("InApp_30a_Price").empty());
}

TEST_F(StoreProducts, ProductIdsCarryTheEditionsPrefix) {
    // Ghoul mode changes nothing in edition 1, while editions 2 and 3 share one prefix in that
    // mode. Edition 2 with code 34a gives "at.qor.pimvale2.inapp34a", and in ghoul mode
    // "at.qor.ghoultownfree.inapp34a".
    const struct {
        const char* name;
        int edition;
        bool ghoulTown;
        const char* prefix;
    } rows[] = {
        {"edition 1", 1, false, "at.qor.pimvale"},
        {"edition 1 in ghoul mode", 1, true, "at.qor.pimvale"},
        {"edition 2", 2, false, "at.qor.pimvale2"},
        {"edition 2 in ghoul mode", 2, true, "at.qor.ghoultownfree"},
        {"edition 3", 3, false, "at.qor.pimvale3plus"},
        {"edition 3 in ghoul mode", 3, true, "at.qor.ghoultownfree"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        ObjCppInterface::legeIAPan();
        for (const char* code : {"31", "32", "34a", "34b", "34c", "34d", "34e", "34f", "50", "51", "52"})
            EXPECT_EQ(settings().getString(std::string("InApp_") + code),
                      std::string(row.prefix) + ".inapp" + code)
                << code;
    }
    // 30a has a price key but gets no product id in any of the rows.
    EXPECT_FALSE(settings().hasKey("InApp_30a"));
}

TEST_F(StoreProducts, EditionOneAsksWhetherTheFullVersionRuns) {
    settings().setInt("QX_Version", 1);
    ObjCppInterface::legeIAPan();  // no host: the free variant
    EXPECT_TRUE(settings().getBool("Lite"));

    setPackage("at.qorkin.HopsterPlus");
    ObjCppInterface::legeIAPan();
    // The default is true, so this passes only when false was really stored; a missing key would
    // fail.
    EXPECT_FALSE(settings().getBool("Lite", true));
    ASSERT_EQ(callsOf("isPKGID").size(), 1U);
    EXPECT_EQ(callsOf("isPKGID")[0].args, (engine::HostArgs{std::string("at.qorkin.HopsterPlus")}));

    // With the log emptied, the check below covers edition 3 alone: it must find its ids without
    // asking the host anything.
    engine::clearHostCallLog();
    settings().setInt("QX_Version", 3);
    ObjCppInterface::legeIAPan();
    EXPECT_TRUE(hostLog().empty());
}

TEST_F(StoreProducts, PriceTextsThatDoNotFitShowADash) {
    // The limit counts bytes, not characters: 11 bytes are shown and 12 give the dash. Some
    // literals are split after \xAC because a hex escape takes in every hex digit that follows, so
    // the digits of the price would become part of it.
    const struct {
        std::string price;
        std::string shown;
    } rows[] = {
        {"", " - "},
        {"Buy", "Buy"},
        {"\xE2\x82\xAC 1,99", "\xE2\x82\xAC 1,99"},  // 8 bytes, 6 characters
        {"12345678901", "12345678901"},
        {"123456789012", " - "},
        {"US$ 1,999.99", " - "},
        {"\xE2\x82\xAC"
         "12345678",
         "\xE2\x82\xAC"
         "12345678"},  // 11 bytes
        {"\xE2\x82\xAC"
         "123456789",
         " - "},  // 12 bytes, 10 characters
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.price);
        EXPECT_EQ(ObjCppInterface::getProductPrice(row.price), row.shown);
        // Despite its name this one returns text as well, by the same rule.
        EXPECT_EQ(ObjCppInterface::getProductPriceFloat(row.price), row.shown);
    }
}

TEST_F(StoreProducts, PurchaseAsksForTheEditionsOwnProduct) {
    answer("purchaseInApp", "(Ljava/lang/String;)V");
    const struct {
        int edition;
        bool ghoulTown;
        const char* productId;
    } rows[] = {
        {1, false, "at.qor.pimvale.inapp34c"},
        {2, false, "at.qor.pimvale2.inapp34c"},
        {2, true, "at.qor.ghoultownfree.inapp34c"},
        {3, false, "at.qor.pimvale3plus.inapp34c"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.productId);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        ObjCppInterface::legeIAPan();
        // Clearing after legeIAPan drops the purchase of the row before and whatever setting the
        // ids asked of the host, so the count of one belongs to this row.
        engine::clearHostCallLog();
        ObjCppInterface::buyShopIAP("34c");
        ASSERT_EQ(callsOf("purchaseInApp").size(), 1U);
        EXPECT_EQ(callsOf("purchaseInApp")[0].args, (engine::HostArgs{std::string(row.productId)}));
    }
}

TEST_F(StoreProducts, PurchaseBeforeTheIdsAreKnownUsesTheDefaultListing) {
    answer("purchaseInApp", "(Ljava/lang/String;)V");
    // No legeIAPan call comes first here, so the id is built with the prefix of edition 3.
    ObjCppInterface::buyShopIAP("31");
    ASSERT_EQ(callsOf("purchaseInApp").size(), 1U);
    EXPECT_EQ(callsOf("purchaseInApp")[0].args,
              (engine::HostArgs{std::string("at.qor.pimvale3plus.inapp31")}));
}

TEST_F(StoreProducts, ShareTextNamesTheLevelOrTheScoreAndTheEditionsLink) {
    answer("androidShare", "(Ljava/lang/String;)V");
    // Mode 0 names the level, modes 1 and 5 the score. The gap before the link starts with two
    // spaces in ghoul mode and with one otherwise, and the whole text is compared byte for byte.
    const struct {
        const char* name;
        int mode;
        int edition;
        bool ghoulTown;
        std::string message;
        const char* gap;
    } rows[] = {
        {"level", 0, 3, false, "\nHello!\n\nI have just completed level 12. Can you beat that? Try it out!",
         " \n \n"},
        {"score", 1, 1, false, "\nHello!\n\nI have a VX Score by 0. Can you beat that? Try it out!",
         " \n \n"},
        {"ghoul level", 0, 2, true,
         "\nHello!\n\nI have just completed level 12. Can you beat that? Try it out!", "  \n \n"},
        {"edition 2 score", 5, 2, false, "\nHello!\n\nI have a VX Score by 0. Can you beat that? Try it out!",
         " \n \n"},
    };
    settings().setInt("1tempLevel", 12);
    settings().setInt("pimEloScore", 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        engine::clearHostCallLog();
        ObjCppInterface::shareScreenToFacebook(row.mode, nullptr);
        ASSERT_EQ(callsOf("androidShare").size(), 1U);
        const std::string link(GameServiceConfig::promotionLink(row.edition, row.ghoulTown));
        // The expected text is built from the same link function, so an empty link would go
        // unnoticed without this check.
        EXPECT_FALSE(link.empty());
        EXPECT_EQ(std::get<std::string>(callsOf("androidShare")[0].args.at(0)), row.message + row.gap + link);
    }
    // Each edition and ghoul mode promote a page of their own.
    EXPECT_NE(GameServiceConfig::promotionLink(1, false), GameServiceConfig::promotionLink(2, false));
    EXPECT_NE(GameServiceConfig::promotionLink(2, false), GameServiceConfig::promotionLink(3, false));
    // An edition number without a page of its own, such as 7, gets the page of edition 3.
    EXPECT_EQ(GameServiceConfig::promotionLink(7, false), GameServiceConfig::promotionLink(3, false));
    EXPECT_NE(GameServiceConfig::promotionLink(3, true), GameServiceConfig::promotionLink(3, false));
}

}  // namespace
