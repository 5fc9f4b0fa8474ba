#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/AppTest.h"
#include "app/GameServiceConfig.h"
#include "app/ObjCppInterface.h"

namespace {

using objcppwrapper::ObjCppInterface;

class StoreProducts : public app_testing::AppTest {};

TEST_F(StoreProducts, ProductIdsCarryTheEditionsPrefix) {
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
    EXPECT_FALSE(settings().hasKey("InApp_30a"));
}

TEST_F(StoreProducts, EditionOneAsksWhetherTheFullVersionRuns) {
    settings().setInt("QX_Version", 1);
    ObjCppInterface::legeIAPan();  // no host: the free variant
    EXPECT_TRUE(settings().getBool("Lite"));

    setPackage("at.qorkin.HopsterPlus");
    ObjCppInterface::legeIAPan();
    EXPECT_FALSE(settings().getBool("Lite", true));
    ASSERT_EQ(callsOf("isPKGID").size(), 1U);
    EXPECT_EQ(callsOf("isPKGID")[0].args, (engine::HostArgs{std::string("at.qorkin.HopsterPlus")}));

    engine::clearHostCallLog();
    settings().setInt("QX_Version", 3);
    ObjCppInterface::legeIAPan();
    EXPECT_TRUE(hostLog().empty());
}

TEST_F(StoreProducts, PriceTextsThatDoNotFitShowADash) {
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
        engine::clearHostCallLog();
        ObjCppInterface::buyShopIAP("34c");
        ASSERT_EQ(callsOf("purchaseInApp").size(), 1U);
        EXPECT_EQ(callsOf("purchaseInApp")[0].args, (engine::HostArgs{std::string(row.productId)}));
    }
}

TEST_F(StoreProducts, PurchaseBeforeTheIdsAreKnownUsesTheDefaultListing) {
    answer("purchaseInApp", "(Ljava/lang/String;)V");
    ObjCppInterface::buyShopIAP("31");
    ASSERT_EQ(callsOf("purchaseInApp").size(), 1U);
    EXPECT_EQ(callsOf("purchaseInApp")[0].args,
              (engine::HostArgs{std::string("at.qor.pimvale3plus.inapp31")}));
}

TEST_F(StoreProducts, ShareTextNamesTheLevelOrTheScoreAndTheEditionsLink) {
    answer("androidShare", "(Ljava/lang/String;)V");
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
        EXPECT_FALSE(link.empty());
        EXPECT_EQ(std::get<std::string>(callsOf("androidShare")[0].args.at(0)), row.message + row.gap + link);
    }
    // Each edition and ghoul mode promote a page of their own.
    EXPECT_NE(GameServiceConfig::promotionLink(1, false), GameServiceConfig::promotionLink(2, false));
    EXPECT_NE(GameServiceConfig::promotionLink(2, false), GameServiceConfig::promotionLink(3, false));
    EXPECT_EQ(GameServiceConfig::promotionLink(7, false), GameServiceConfig::promotionLink(3, false));
    EXPECT_NE(GameServiceConfig::promotionLink(3, true), GameServiceConfig::promotionLink(3, false));
}

}  // namespace
