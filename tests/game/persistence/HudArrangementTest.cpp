#include <string>

#include "engine/io/PlayerPrefs.h"
#include "game/persistence/HudArrangement.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/UserInfo.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::PlayerPrefs;
using game::HudArrangement;
using game::PrefsKey;
using game::UserInfo;
using B = HudArrangement::Button;

class HudArrangementTest : public testing_support::EngineTest {};

TEST_F(HudArrangementTest, AnArrangementComesBackFromTheStoreAsItWentInPerLayout) {
    HudArrangement a;
    a[B::Fire] = {{-120.5f, 40.0f}, 1.25f};
    a[B::Stick] = {{30.3f, -0.7f}, 1.1f};  // no exact binary fractions
    a[B::Stim] = {{0.0f, 0.0f}, 0.75f};
    HudArrangement::Store(2, a);
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(HudArrangement::Load(2), a);
    // Each layout is its own: the others keep theirs.
    EXPECT_TRUE(HudArrangement::Load(0).IsDefault());
    EXPECT_FALSE(PlayerPrefs::HasKey("HudLayout1"));
    EXPECT_TRUE(PlayerPrefs::HasKey("HudLayout3"));
    // Only what was changed is written.
    const std::string json = PlayerPrefs::GetString("HudLayout3");
    EXPECT_EQ(json.find("Zoom"), std::string::npos) << json;

    // Back to the layout's own arrangement: nothing stays stored.
    HudArrangement::Store(2, HudArrangement{});
    EXPECT_FALSE(PlayerPrefs::HasKey("HudLayout3"));
    EXPECT_TRUE(HudArrangement::Load(2).IsDefault());
}

TEST_F(HudArrangementTest, ADamagedEntryIsTheLayoutsPlaceAndCostsTheOthersNothing) {
    struct Case {
        const char* fire;  // the stored entry of the fire button
    };
    // Beside each damaged fire entry sits a sound zoom entry that must survive it.
    for (const Case c :
         {Case{"\"left\""}, Case{"[1, 2]"}, Case{"{\"x\": \"a\"}"}, Case{"{\"x\": true}"}, Case{"{\"s\": 5}"},
          Case{"{\"s\": 0.1}"}, Case{"{\"s\": -1}"}, Case{"{\"x\": 1e9}"}, Case{"{\"y\": -4001}"}, Case{"null"}}) {
        SCOPED_TRACE(c.fire);
        const std::string json = std::string("{\"Fire\": ") + c.fire + ", \"Zoom\": {\"x\": 12, \"y\": -8, \"s\": 1.5}}";
        const HudArrangement a = HudArrangement::Parse(json);
        EXPECT_EQ(a[B::Fire], HudArrangement::Place{});
        EXPECT_EQ(a[B::Zoom], (HudArrangement::Place{{12.0f, -8.0f}, 1.5f}));
    }
    // Text that is no object at all, and names no button has, are the layout's arrangement.
    for (const char* text : {"", "{", "[]", "42", "\"Fire\"", "{\"Fier\": {\"x\": 5}}", "{\"Fire\": {\"x\": 5}"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(HudArrangement::Parse(text).IsDefault());
    }
    // A missing part of an entry is that part's default.
    EXPECT_EQ(HudArrangement::Parse("{\"Jump\": {\"y\": 20}}")[B::Jump], (HudArrangement::Place{{0.0f, 20.0f}, 1.0f}));
}

TEST_F(HudArrangementTest, AccessibilityOptionsReadBackAndDamagedValuesAreTheDefaults) {
    UserInfo::ResetInstanceForTest();
    UserInfo& user = UserInfo::instance();
    user.LoadAccessibility();
    // Nothing stored: white, full size, hold to zoom, both flashes.
    EXPECT_EQ(user.crossHairColor, 0);
    EXPECT_EQ(user.crossHairSize, 100);
    EXPECT_FALSE(user.useZoomToggle);
    EXPECT_TRUE(user.useDamageFlash);
    EXPECT_TRUE(user.useStimFlash);

    user.crossHairColor = 3;
    user.crossHairSize = 150;
    user.useZoomToggle = true;
    user.useDamageFlash = false;
    user.useStimFlash = false;
    user.StoreAccessibility();
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    UserInfo::ResetInstanceForTest();
    UserInfo::instance().LoadAccessibility();
    EXPECT_EQ(UserInfo::instance().crossHairColor, 3);
    EXPECT_EQ(UserInfo::instance().crossHairSize, 150);
    EXPECT_TRUE(UserInfo::instance().useZoomToggle);
    EXPECT_FALSE(UserInfo::instance().useDamageFlash);
    EXPECT_FALSE(UserInfo::instance().useStimFlash);

    // Values the options never write fall back, each on its own.
    PlayerPrefs::SetInt(PrefsKey::CrossHairColor, 5);
    PlayerPrefs::SetInt(PrefsKey::CrossHairSize, 110);
    PlayerPrefs::SetInt(PrefsKey::ZoomToggle, 2);
    PlayerPrefs::SetInt(PrefsKey::DamageFlash, -1);
    UserInfo::instance().LoadAccessibility();
    EXPECT_EQ(UserInfo::instance().crossHairColor, 0);
    EXPECT_EQ(UserInfo::instance().crossHairSize, 100);
    EXPECT_FALSE(UserInfo::instance().useZoomToggle);
    EXPECT_TRUE(UserInfo::instance().useDamageFlash);
    EXPECT_FALSE(UserInfo::instance().useStimFlash);
    for (int size : {49, 201, -100, 0}) {
        PlayerPrefs::SetInt(PrefsKey::CrossHairSize, size);
        UserInfo::instance().LoadAccessibility();
        EXPECT_EQ(UserInfo::instance().crossHairSize, 100) << size;
    }
}

}  // namespace
