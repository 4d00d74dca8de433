/*
 * Pins the JSON form of the weapon and grade lists in both directions. Writing must give one exact
 * compact text, while reading accepts white space, reordered fields and unknown extra fields. A
 * text of the wrong shape is refused as a whole and gives no list, which differs from the valid
 * empty list.
 */
#include <gtest/gtest.h>

#include "game/persistence/LabListJson.h"

using game::LabListJson;
using Upgrade = game::LocalDataClass::UpgradeInfo;

namespace {

TEST(LabListJson, WritesCompactFieldsInOrder) {
    const std::vector<game::WeaponInfo> weapons = {{"AR_A01", true}, {"SG_\"A\"01", false}};
    // The quotes inside the second code must come out escaped.
    EXPECT_EQ(LabListJson::ToJson(weapons), R"([{"code":"AR_A01","isHave":true},{"code":"SG_\"A\"01","isHave":false}])");
    const std::vector<Upgrade> stats = {{"HP", 1}, {"Fist", 20}};
    EXPECT_EQ(LabListJson::ToJson(stats), R"([{"Name":"HP","Grade":1},{"Name":"Fist","Grade":20}])");
    EXPECT_EQ(LabListJson::ToJson(std::vector<Upgrade>{}), "[]");
}

TEST(LabListJson, ReadsAnyJsonOfTheShape) {
    const std::vector<game::WeaponInfo> weapons = {{"AR_A01", true}, {"SR_B02", false}};
    EXPECT_EQ(LabListJson::ParseWeaponList(LabListJson::ToJson(weapons)), weapons);
    EXPECT_EQ(LabListJson::ParseWeaponList(" [ {\"isHave\" : true, \"code\":\"AR_A01\", \"extra\":1},\n"
                                           "{\"code\":\"SR_B02\",\"isHave\":false} ] "),
              weapons);
    EXPECT_EQ(LabListJson::ParseUpgradeList(R"([{"Grade":3,"Name":"HP"}])"), (std::vector<Upgrade>{{"HP", 3}}));
    EXPECT_EQ(LabListJson::ParseUpgradeList("[]"), std::vector<Upgrade>{});
}

TEST(LabListJson, RefusesOtherShapes) {
    // The flag must be a real JSON boolean, so "true" in quotes and 1 both fail, as does text
    // after the closing bracket.
    for (const char* bad : {"", "{}", "[1]", "[{\"code\":\"A\"}]", "[{\"code\":1,\"isHave\":true}]",
                            "[{\"code\":\"A\",\"isHave\":\"true\"}]", "[{\"code\":\"A\",\"isHave\":1}]",
                            "[{\"code\":\"A\",\"isHave\":true}", "[{\"code\":\"A\",\"isHave\":true}] x"})
        EXPECT_FALSE(LabListJson::ParseWeaponList(bad)) << bad;
    // A grade must be a whole number that fits an int: 4294967297 is 2^32 + 1 and would turn into
    // 1 if cut to 32 bits.
    for (const char* bad :
         {"[{\"Name\":\"HP\"}]", "[{\"Name\":\"HP\",\"Grade\":1.5}]", "[{\"Name\":\"HP\",\"Grade\":\"1\"}]",
          "[{\"Name\":\"HP\",\"Grade\":4294967297}]", "[{\"Name\":null,\"Grade\":1}]", "[[\"HP\",1]]"})
        EXPECT_FALSE(LabListJson::ParseUpgradeList(bad)) << bad;
}

}  // namespace
