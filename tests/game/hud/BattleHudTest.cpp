/*
 * Plays a real battle on a fixed 1280 x 720 screen and checks its HUD through touches and screen
 * rectangles. The tests call Battle() first, which loads the scene with the wanted control layout
 * and fills in hud; the helpers that look at buttons rely on that pointer. Anything the battle
 * reads while it is being set up, such as the equipped weapon or an arrangement stored in advance,
 * has to be in place before that call. The later fixture adds measuring of button places, so that
 * a rearranged HUD can be compared with the same HUD at rest. Touches, profile and preferences are
 * shared state outside the scene.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "game/controls/ControlUI.h"
#include "game/controls/UIBalance.h"
#include "game/hud/HudLayoutEditor.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameRocketSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/ScreenEffect.h"
#include "game/hud/UIScreenDamageEffect.h"
#include "game/hud/ZoomScope.h"
#include "game/persistence/HudArrangement.h"
#include "game/persistence/PrefsKey.h"
#include "game/popups/PopupManager.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CrossHair.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using engine::GameObject;
using engine::UITouchDispatcher;
using Layout = game::BalanceManager::CONTROL_UI;
using Slot = game::CharacterWeapon::eWeaponSlot;

// The shipped battle on a 1280 x 720 screen, its skill buttons pressed by real touches.
class BattleHudTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The dispatcher is static, so a finger left down by an earlier test would still count. It
        // is reset here and again in TearDown.
        UITouchDispatcher::Reset();
        engine::UIRoot::SetScreenSize(1280, 720);
        game::UserInfo::instance().useAutoKick = false;  // every kick here is the button's
    }
    void TearDown() override {
        UITouchDispatcher::Reset();
        FlowTest::TearDown();
    }

    // Loads stage 1 with the given layout and returns its HUD, or null when the scene does not
    // load, which is why callers wrap it in ASSERT_TRUE. The layout is chosen before the load
    // because the HUD is built from it. The HUD is fetched only after the battle has run for 2.5
    // seconds.
    game::InGameUIBase* Battle(Layout layout) {
        game::BalanceManager::instance().nowUI = layout;
        if (!LoadMain(1)) return nullptr;
        bm()->godMode = true;
        RunFor(2.5);
        hud = game::InGameUIBase::Of(info()->inGameUIBase);
        return hud;
    }

    // The object must carry a widget itself; for a button whose widget sits on a child, use
    // WidgetOf in the later fixture.
    static engine::UIRect Rect(GameObject* go) { return go->GetComponent<engine::UIWidget>()->ScreenRect(); }
    static glm::vec2 Centre(GameObject* go) {
        const engine::UIRect r = Rect(go);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // Rectangles that only share an edge do not overlap: one from x 0 with width 100 and one
    // starting at x 100 fail the test 100 < 100.
    static bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // The point is measured once, before the press, so the release lands on the same spot even if
    // the button moves or is disabled meanwhile. The step between down and up lets the HUD see the
    // press as a frame of its own.
    void Tap(GameObject* go) {
        const glm::vec2 at = Centre(go);
        UITouchDispatcher::FingerDown(7, at);
        Step();
        UITouchDispatcher::FingerUp(7, at);
        Step();
    }

    // Kick, rocket, stim pack, in that order. The rocket button is looked up in the HUD's
    // children, inactive ones included, while the other two are fields of the HUD. Battle() must
    // have succeeded before this is called.
    std::vector<GameObject*> SkillButtons() const {
        GameObject* rocket = hud->GetComponentInChildren<game::InGameRocketSkill>(true)->gameObject();
        return {hud->inGameKickSkill->gameObject(), rocket, hud->inGameStimPackSkill->gameObject()};
    }

    // Null until Battle() has loaded a scene; the scene owns it.
    game::InGameUIBase* hud = nullptr;
};

// Runs each of its tests once per control layout, since the skill buttons share the screen with
// different layout buttons in each.
class SkillButtonLayoutTest : public BattleHudTest, public testing::WithParamInterface<Layout> {};

INSTANTIATE_TEST_SUITE_P(Layouts, SkillButtonLayoutTest, testing::Values(Layout::UI1, Layout::UI2, Layout::UI3));

TEST_P(SkillButtonLayoutTest, TheSkillButtonsAndCrosshairArePlacedClearOfTheLayoutsButtons) {
    ASSERT_TRUE(Battle(GetParam()));
    ASSERT_TRUE(hud->crossHair && hud->inGameKickSkill && hud->inGameStimPackSkill);
    ASSERT_TRUE(hud->GetComponentInChildren<game::InGameRocketSkill>(true));
    EXPECT_TRUE(hud->crossHair->gameObject()->activeInHierarchy());
    // The weapon must drive the very crosshair the HUD shows, and the stim-pack button must act on
    // the HUD's own weapon; a second instance of either would leave the visible one dead.
    EXPECT_EQ(hud->characterWeapon->crossHair.Get(), hud->crossHair);
    EXPECT_EQ(hud->inGameStimPackSkill->characterWeapon.Get(), hud->characterWeapon);

    std::vector<engine::UIButton*> layoutButtons;
    // Only the buttons under the layout in use are collected. The list must not be empty, or the
    // overlap loop below would pass without comparing anything.
    hud->nowControlUI->GetComponentsInChildren<engine::UIButton>(layoutButtons);
    ASSERT_FALSE(layoutButtons.empty());
    const std::vector<GameObject*> skills = SkillButtons();
    for (size_t i = 0; i < skills.size(); ++i) {
        GameObject* skill = skills[i];
        SCOPED_TRACE(skill->transform()->parent()->gameObject()->name);
        ASSERT_TRUE(skill->activeInHierarchy());
        const engine::UIRect r = Rect(skill);
        // The whole rectangle has to be on the screen, not just its centre.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1280 && r.y + r.height <= 720);
        for (engine::UIButton* b : layoutButtons)
            EXPECT_FALSE(Overlap(r, Rect(b->gameObject()))) << b->gameObject()->name;
        // Starting at i + 1 compares each pair once and never a button with itself: for three
        // buttons that is 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < skills.size(); ++j) EXPECT_FALSE(Overlap(r, Rect(skills[j])));
        // Drawn and touched over the layout's look area.
        engine::UIWidget* hit = UITouchDispatcher::Raycast(Centre(skill));
        ASSERT_TRUE(hit);
        // The topmost widget under the centre must be the skill button itself, otherwise a touch
        // there would go to whatever lies over it.
        EXPECT_EQ(hit->gameObject(), skill);
    }
}

TEST_P(SkillButtonLayoutTest, TouchingEachSkillButtonDoesItsSkill) {
    ASSERT_TRUE(Battle(GetParam()));
    game::Player* player = hud->playerUnit.Get();
    game::CharacterWeapon* weapon = hud->characterWeapon;
    ASSERT_TRUE(player && weapon);

    Tap(hud->inGameKickSkill->gameObject());
    // The kick starts with the tap, and its button is disabled from then on, so a second tap
    // cannot start another one straight away.
    EXPECT_TRUE(player->onKick);
    EXPECT_FALSE(hud->inGameKickSkill->uiButton->isEnabled());

    auto* rocket = hud->GetComponentInChildren<game::InGameRocketSkill>(true);
    Tap(rocket->gameObject());
    // The tap swaps the launcher into the hand and starts the cool time. The weapon has to return
    // to the main slot by itself, with no further touch.
    EXPECT_EQ(weapon->currentSlot, Slot::SkillWeapon);
    EXPECT_TRUE(rocket->isCoolTimeInProgress);
    RunFor(10.0, 0.05);  // the launcher fires and hands the rifle back
    EXPECT_EQ(weapon->currentSlot, Slot::MainWeapon);

    game::InGameSteamPackSkill* stim = hud->inGameStimPackSkill;
    // The first tap comes before any charge is added and must do nothing, which shows that the
    // second one works because of the charge.
    Tap(stim->gameObject());
    EXPECT_FALSE(stim->onUse) << "used before it was charged";
    hud->AddStimPackCount(12);
    Tap(stim->gameObject());
    EXPECT_TRUE(stim->onUse);
    // The charge decides how long the boost lasts, a third of a second per point: 12 points give 4
    // seconds.
    EXPECT_FLOAT_EQ(weapon->stimpackLifeTime, 12.0f / 3.0f);
}

// The stim pack's overlay is the weapons' template: the HUD loads it at set-up and the boost
// shows it from its start to its end.
TEST_F(BattleHudTest, TheStimPacksScreenEffectShowsWhileTheBoostRuns) {
    ASSERT_TRUE(Battle(Layout::UI1));
    // The overlay is looked up before anything has played it, so finding it shows that it was
    // loaded with the HUD and not on first use.
    auto it = hud->screenDamageEffect->effectDic.find(game::InGameUIBase::kStimScreenEffect);
    ASSERT_NE(it, hud->screenDamageEffect->effectDic.end());
    GameObject* overlay = it->second->gameObject();
    EXPECT_TRUE(overlay->transform()->Find("Rim")) << "not the stim pack's own overlay";
    EXPECT_FALSE(overlay->activeSelf());

    game::InGameSteamPackSkill* stim = hud->inGameStimPackSkill;
    hud->AddStimPackCount(15);
    Tap(stim->gameObject());
    ASSERT_TRUE(stim->onUse);
    // The overlay may appear some frames after the boost begins. The loop stops as soon as it
    // shows and gives up after 120 frames, leaving the next check to fail.
    for (int frame = 0; frame < 120 && !overlay->activeSelf(); ++frame) Step();
    EXPECT_TRUE(overlay->activeSelf());
    // 15 points last 5 seconds, so after 6 both the boost and its overlay must be over.
    RunFor(6.0, 0.05);  // 15 / 3 s of boost
    EXPECT_FALSE(stim->onUse);
    EXPECT_FALSE(overlay->activeSelf());
}

// A sniper rifle in the profile: the battle makes the scope, holding the zoom button shows it with
// the crosshair's own reticle, and the skill buttons stay over it.
TEST_F(BattleHudTest, TheSnipersScopeShowsUnderTheCrosshairsReticleAndTheSkillButtons) {
    // The weapon has to be in the profile before the battle loads, because the scope is made
    // during set-up.
    game::UserInfo::instance().SetEquippedWeapon("SR_A01");
    ASSERT_TRUE(Battle(Layout::UI1));
    ASSERT_TRUE(hud->zoomScope);
    GameObject* scope = hud->zoomScope->gameObject();
    EXPECT_FALSE(scope->activeSelf());
    GameObject* zoom = hud->nowControlUI->transform()->Find("Anchor BottomRight/Zoom")->gameObject();

    UITouchDispatcher::FingerDown(3, Centre(zoom));
    // There is no Step() between the touch and these checks: the press itself opens the scope and
    // the reticle, and lifting the finger closes both just as directly.
    EXPECT_TRUE(scope->activeInHierarchy());
    EXPECT_TRUE(hud->crossHair->zoomScope->activeInHierarchy());
    // The panel with the greater depth is drawn on top, so the reticle stays visible over the
    // scope picture.
    EXPECT_GT(hud->crossHair->GetComponentInParent<engine::UIPanel>()->depth,
              hud->zoomScope->GetComponentInParent<engine::UIPanel>()->depth);
    // Checked while the zoom is still held, since only then could the open scope take the touches
    // meant for the skill buttons.
    for (GameObject* skill : SkillButtons()) {
        engine::UIWidget* hit = UITouchDispatcher::Raycast(Centre(skill));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject(), skill);
    }
    UITouchDispatcher::FingerUp(3, Centre(zoom));
    EXPECT_FALSE(scope->activeSelf());
    EXPECT_FALSE(hud->crossHair->zoomScope->activeSelf());
}


using engine::PlayerPrefs;
using game::HudArrangement;
using B = HudArrangement::Button;
constexpr size_t kButtons = HudArrangement::kButtons;

// The player's arrangement of the battle buttons, and the crosshair and flash options.
class HudArrangementBattleTest : public BattleHudTest {
protected:
    // Prefers the widget on the button's own object and falls back to the first one among its
    // children, as not every arranged button need carry one itself.
    static engine::UIWidget* WidgetOf(engine::Transform* t) {
        auto* w = t->gameObject()->GetComponent<engine::UIWidget>();
        return w ? w : t->gameObject()->GetComponentInChildren<engine::UIWidget>();
    }
    struct Seen {
        glm::vec2 centre{0.0f};
        float width = 0.0f;
    };
    // Where each battle button of the HUD is on the screen now, and how wide.
    static std::array<Seen, kButtons> Look(game::InGameUIBase& on) {
        // Entries follow the order of HudArrangement::Button, so a result is indexed with
        // size_t(B::Zoom) and the like. Positions are screen coordinates at the moment of the
        // call; take a new look after each change.
        std::array<Seen, kButtons> out{};
        for (size_t i = 0; i < kButtons; ++i) {
            engine::Transform* t = on.ArrangedButton(B(i));
            if (!t) {
                // A missing button is recorded as a failure without ending the test, as a fatal
                // assertion cannot be used in a function that returns a value. Its entry stays at
                // zero.
                ADD_FAILURE() << "no " << HudArrangement::Name(B(i));
                continue;
            }
            const engine::UIRect r = WidgetOf(t)->ScreenRect();
            out[i] = {{r.x + r.width * 0.5f, r.y + r.height * 0.5f}, r.width};
        }
        return out;
    }
    // Every button moved and resized, each its own way (small enough to stay on the screen).
    static HudArrangement Everything() {
        // Each button gets its own offset and scale, so that values handed to the wrong button are
        // noticed. Button 0 moves by (-10, 6) at scale 0.8, button 1 by (-14, 7) at 0.85, button 2
        // by (-18, 8) at 0.9.
        HudArrangement a;
        for (size_t i = 0; i < kButtons; ++i)
            a.places[i] = {{-10.0f - float(i) * 4.0f, 6.0f + float(i)}, 0.8f + 0.05f * float(i)};
        return a;
    }
};

class ArrangedLayoutTest : public HudArrangementBattleTest, public testing::WithParamInterface<Layout> {};

TEST_P(ArrangedLayoutTest, TheStoredArrangementMovesAndSizesEveryButtonFromTheLayoutsOwnPlace) {
    ASSERT_TRUE(Battle(GetParam()));
    // The layout's own places, measured before anything is stored; the later comparisons all refer
    // to these.
    const auto rest = Look(*hud);
    const HudArrangement a = Everything();
    HudArrangement::Store(int(GetParam()), a);
    hud->SettingControlUI();  // as the options do when the layout is set again
    const auto arranged = Look(*hud);
    for (size_t i = 0; i < kButtons; ++i) {
        SCOPED_TRACE(std::string(HudArrangement::Name(B(i))));
        // Offsets are added to the resting centre, so the difference between the two looks is the
        // offset itself. The scale multiplies the width, so that is compared as a ratio, and
        // resizing must not shift the centre.
        EXPECT_NEAR(arranged[i].centre.x - rest[i].centre.x, a.places[i].offset.x, 0.01f);
        EXPECT_NEAR(arranged[i].centre.y - rest[i].centre.y, a.places[i].offset.y, 0.01f);
        EXPECT_NEAR(arranged[i].width / rest[i].width, a.places[i].scale, 0.001f);
    }
    // Only another layout's arrangement, a damaged one, none at all: the layout's own places.
    struct Case {
        const char *own, *other;  // stored for this layout and for the next
    };
    // Wraps round, so the last layout, number 2, takes layout 0 as its neighbour.
    const int self = int(GetParam()), next = (self + 1) % 3;
    // In turn: an arrangement for the other layout only, JSON cut short with a word where a number
    // belongs, text that is no JSON, and nothing for either layout.
    for (const Case c : {Case{nullptr, "{\"Fire\": {\"x\": 1}}"}, Case{"{\"Fire\": {\"x\": \"far\"}", nullptr},
                         Case{"not json", nullptr}, Case{nullptr, nullptr}}) {
        SCOPED_TRACE(c.own ? c.own : c.other ? c.other : "nothing stored");
        // Both keys are written or deleted in each case, so neither the full arrangement stored
        // above nor the text of the case before can linger.
        for (auto [layout, text] : {std::pair{self, c.own}, std::pair{next, c.other}}) {
            if (text)
                PlayerPrefs::SetString(game::PrefsKey::HudLayout(layout), text);
            else
                PlayerPrefs::DeleteKey(game::PrefsKey::HudLayout(layout));
        }
        hud->SettingControlUI();
        const auto back = Look(*hud);
        for (size_t i = 0; i < kButtons; ++i) {
            // Absolute places this time: after a full arrangement has been applied, setting the
            // layout again must undo it completely instead of adding to it.
            EXPECT_NEAR(back[i].centre.x, rest[i].centre.x, 0.01f) << HudArrangement::Name(B(i));
            EXPECT_NEAR(back[i].centre.y, rest[i].centre.y, 0.01f) << HudArrangement::Name(B(i));
            EXPECT_NEAR(back[i].width, rest[i].width, 0.01f) << HudArrangement::Name(B(i));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ArrangedLayoutTest, testing::Values(Layout::UI1, Layout::UI2, Layout::UI3),
                         [](const auto& info) { return "UI" + std::to_string(int(info.param) + 1); });

TEST_F(HudArrangementBattleTest, AnArrangementMadeOnAWiderScreenKeepsEveryButtonOnANarrowerOne) {
    HudArrangement a;
    // On a screen 1280 wide this puts the button left of the edge wherever it started: even from x
    // 1280 it would land at -220. The stick's 900 upwards likewise exceeds the height of 720.
    a[B::Fire].offset = {-1500.0f, 0.0f};  // far to the left of a 21:9 screen's right edge
    a[B::Stick].offset = {0.0f, 900.0f};
    // Stored before the battle loads, so the HUD has to limit the offsets during its own set-up,
    // with no later call to SettingControlUI.
    HudArrangement::Store(0, a);
    ASSERT_TRUE(Battle(Layout::UI1));
    const auto seen = Look(*hud);
    for (B b : {B::Fire, B::Stick}) {
        const glm::vec2 c = seen[size_t(b)].centre;
        // Only the centre is required to stay on the screen; part of the button may hang over the
        // edge.
        EXPECT_TRUE(c.x >= 0.0f && c.x <= 1280.0f && c.y >= 0.0f && c.y <= 720.0f)
            << HudArrangement::Name(b) << " at " << c.x << ", " << c.y;
    }
}

TEST_F(HudArrangementBattleTest, TheEditModeMovesAndResizesByTouchStoresItAndTheBattleTakesIt) {
    ASSERT_TRUE(Battle(Layout::UI1));
    const auto rest = Look(*hud);
    auto open = [&] {
        // Opens the editor as a popup over the running battle. Each call makes a new instance, so
        // the pointer from an earlier opening must not be used after this one.
        engine::GameObject* go = engine::Resources::Load<engine::Prefab>(game::UIBalance::kHudEditPath)->Instantiate();
        game::PopupManager::instance->Push(go);
        Step();
        return go->GetComponent<game::HudLayoutEditor>();
    };
    game::HudLayoutEditor* editor = open();
    // The editor works on a preview HUD of its own. If that were the battle's HUD, the later
    // checks that the battle takes over the arrangement would prove nothing.
    ASSERT_TRUE(editor && editor->preview && editor->preview != hud);
    Step();
    auto centreOf = [](const engine::UIWidget* w) {
        const engine::UIRect r = w->ScreenRect();
        return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    };
    // The frames cover the preview's buttons, which stand where the battle's do.
    const auto preview = Look(*editor->preview);
    for (size_t i = 0; i < kButtons; ++i) {
        EXPECT_NEAR(centreOf(editor->frames[i]).x, rest[i].centre.x, 0.5f) << HudArrangement::Name(B(i));
        EXPECT_NEAR(preview[i].centre.y, rest[i].centre.y, 0.01f) << HudArrangement::Name(B(i));
    }

    // A finger drags the zoom button 60 left and 20 up, then pulls the corner out.
    glm::vec2 at = centreOf(editor->frames[size_t(B::Zoom)]);
    UITouchDispatcher::FingerDown(1, at);
    // Four moves of (-15, 5) add up to the offset (-60, 20) checked below; positive y is up.
    for (int i = 0; i < 4; ++i) {
        at += glm::vec2(-15.0f, 5.0f);
        UITouchDispatcher::FingerMove(1, at);
        Step();
    }
    UITouchDispatcher::FingerUp(1, at);
    Step();
    EXPECT_EQ(editor->selected(), int(B::Zoom));
    EXPECT_EQ(editor->arrangement()[B::Zoom].offset, glm::vec2(-60.0f, 20.0f));
    // Measured after the drag, because the corner has moved along with the button.
    glm::vec2 corner = centreOf(editor->resizeCorner);
    UITouchDispatcher::FingerDown(2, corner);
    UITouchDispatcher::FingerMove(2, corner + glm::vec2(11.0f, 11.0f));  // 22 of the button's 110
    UITouchDispatcher::FingerUp(2, corner + glm::vec2(11.0f, 11.0f));
    Step();
    // The button grows about its centre, so pulling the corner out by 11 adds 11 on both sides: 22
    // on 110 gives a scale of 1.2.
    EXPECT_NEAR(editor->arrangement()[B::Zoom].scale, 1.2f, 0.001f);
    EXPECT_EQ(HudArrangement::Load(0), editor->arrangement()) << "stored as each drag ends";
    // The preview already shows the new size, while the battle's HUD is looked at only after Done.
    EXPECT_NEAR(Look(*editor->preview)[size_t(B::Zoom)].width, rest[size_t(B::Zoom)].width * 1.2f, 0.01f);

    // Done: the battle under the options takes it.
    editor->OnClickDone();
    Step(1.0 / 60.0, 2);
    const auto battle = Look(*hud);
    EXPECT_NEAR(battle[size_t(B::Zoom)].centre.x - rest[size_t(B::Zoom)].centre.x, -60.0f, 0.5f);
    EXPECT_NEAR(battle[size_t(B::Zoom)].width, rest[size_t(B::Zoom)].width * 1.2f, 0.01f);
    // A button nobody touched must stay where it was when the stored arrangement is applied.
    EXPECT_NEAR(battle[size_t(B::Fire)].centre.x, rest[size_t(B::Fire)].centre.x, 0.01f);

    // Reset gives the layout its own arrangement back, in the store and in the battle.
    editor = open();
    Step();
    editor->OnClickReset();
    // The key is spelled out here. If the stored name is ever changed, change it here too, since a
    // key that was never written is never found either.
    EXPECT_FALSE(PlayerPrefs::HasKey("HudLayout1"));
    editor->OnClickDone();
    Step(1.0 / 60.0, 2);
    EXPECT_NEAR(Look(*hud)[size_t(B::Zoom)].centre.x, rest[size_t(B::Zoom)].centre.x, 0.01f);
}

// The profile's crosshair look on the battle's crosshair: the colour and size of every mark,
// the spread's distances left as the weapon sets them.
TEST_F(HudArrangementBattleTest, TheCrosshairTakesTheChosenColourAndSizeButNotAnotherSpread) {
    ASSERT_TRUE(Battle(Layout::UI1));
    game::CrossHair* cross = hud->crossHair;
    ASSERT_TRUE(cross && cross->left);
    struct Case {
        // A palette index and a size in percent.
        int color, size;
    };
    for (const Case c : {Case{1, 150}, Case{4, 50}, Case{0, 100}}) {
        // Puts both values into one number: colour 1 at size 150 shows as 1150, colour 4 at size
        // 50 as 4050.
        SCOPED_TRACE(c.color * 1000 + c.size);
        game::UserInfo::instance().crossHairColor = c.color;
        game::UserInfo::instance().crossHairSize = c.size;
        // Brings the profile's values onto the marks, so it has to follow the two assignments. The
        // spread is set after it, to show that a scaled crosshair still places its marks at the
        // plain distance.
        cross->ApplyLook();
        cross->SetAccuracy(30.0f);
        std::vector<engine::UISprite*> marks;
        cross->defaultCrossHair->GetComponentsInChildren(marks, true);
        ASSERT_GE(marks.size(), 5u);
        for (engine::UISprite* m : marks) {
            // Only red, green and blue are compared; the mark's alpha is left out.
            EXPECT_EQ(glm::vec3(m->color), game::CrossHair::kPalette[size_t(c.color)]) << m->gameObject()->name;
            EXPECT_FLOAT_EQ(m->transform()->localScale.x, float(c.size) / 100.0f) << m->gameObject()->name;
        }
        // The same 30 is expected at sizes 50, 100 and 150. If the size were applied to the whole
        // crosshair instead of to its marks, 150 would give 45 here.
        EXPECT_FLOAT_EQ(cross->left->transform()->localPosition.x, -30.0f);
        EXPECT_FLOAT_EQ(cross->top->transform()->localPosition.y, 30.0f);
    }
}

// The hit and stim-pack flashes follow their switches; their sounds and the other overlays do not.
TEST_F(HudArrangementBattleTest, EachScreenFlashShowsOnlyWhileItsSwitchIsOn) {
    ASSERT_TRUE(Battle(Layout::UI1));
    game::UIScreenDamageEffect* effects = hud->screenDamageEffect;
    ASSERT_TRUE(effects);
    struct Case {
        const char* name;
        // The two switches as set in the profile, then whether the overlay's widgets are expected
        // to be drawn.
        bool damage, stim, drawn;
    };
    // Each flash is tried with its own switch off and with only the other one off, which catches
    // the two being mixed up. The gold overlay has no switch and must be drawn with both off.
    for (const Case c : {Case{"DamageScreenPlayer", true, true, true}, Case{"DamageScreenPlayer", false, true, false},
                         Case{"StimScreenPlayer", true, true, true}, Case{"StimScreenPlayer", true, false, false},
                         Case{"StimScreenPlayer", false, true, true}, Case{"DamageScreenPlayer", true, false, true},
                         Case{"ItemScreen_Gold", false, false, true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.damage ? " damage on" : " damage off") +
                     (c.stim ? " stim on" : " stim off"));
        game::UserInfo::instance().useDamageFlash = c.damage;
        game::UserInfo::instance().useStimFlash = c.stim;
        hud->PlayScreenEffect(c.name);
        auto it = effects->effectDic.find(c.name);
        ASSERT_NE(it, effects->effectDic.end());
        engine::GameObject* overlay = it->second->gameObject();
        // A switched-off flash is still played and its object is still active; only its widgets
        // are disabled. Leaving the object inactive would silence the sound as well.
        EXPECT_TRUE(overlay->activeSelf()) << "played, so its sound plays";
        std::vector<engine::UIWidget*> widgets;
        overlay->GetComponentsInChildren(widgets, true);
        ASSERT_FALSE(widgets.empty());
        for (engine::UIWidget* w : widgets) EXPECT_EQ(w->enabled(), c.drawn);
        // Stopped before the next case, because several cases play the same overlay again and must
        // not find it already running.
        hud->StopScreenEffect(c.name);
    }
}

}  // namespace
