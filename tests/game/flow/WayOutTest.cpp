#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/AdScreen.h"
#include "engine/services/LocalNotifications.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "game/battle/PortalOut.h"
#include "game/controls/UIBalance.h"
#include "game/common/LocalTexts.h"
#include "game/flow/MainMenu.h"
#include "game/flow/ScreenState.h"
#include "game/flow/StageButton.h"
#include "game/lab/LabForWeapon.h"
#include "game/lab/UpgradePopup.h"
#include "game/lab/WeaponItem.h"
#include "game/persistence/DateTimeText.h"
#include "game/persistence/PrefsKey.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

using engine::UIButton;

// The buttons a player takes for a way back or on, best first; the back key comes after them.
const char* const kWayOut[] = {"MainMenu", "Exit", "OK", "Close", "Cancel", "Back", "Resume"};
constexpr int kMaxMoves = 8;

bool InScene(std::string_view name) { return engine::SceneManager::GetActiveScene().name == name; }

engine::UIWidget* WidgetOf(UIButton* b) {
    auto* w = b->gameObject()->GetComponent<engine::UIWidget>();
    return w ? w : b->gameObject()->GetComponentInChildren<engine::UIWidget>();
}

engine::GameObject* TopPopup() {
    game::PopupManager* popups = game::PopupManager::instance;
    if (!popups) return nullptr;
    for (auto it = popups->popupStack.rbegin(); it != popups->popupStack.rend(); ++it)
        if (engine::GameObject* g = it->Get(); g && g->activeInHierarchy()) return g;
    return nullptr;
}

// The main menu with nothing over it, ready for the player's next choice.
bool AtMainMenu() {
    auto* menu = engine::FindObjectOfType<game::MainMenu>();
    auto* options = engine::FindObjectOfType<game::UIBalance>();
    return InScene("MainMenu") && menu && menu->isSetup && menu->buttonParents->activeInHierarchy() &&
           !(menu->introLogo && menu->introLogo->activeInHierarchy()) &&
           !(menu->selectStagePopup && menu->selectStagePopup->activeInHierarchy()) && !TopPopup() &&
           !engine::AdScreen::current() && !(options && options->isOpen());
}

// The yes of "leave the game?": the one way out that leaves the game instead of reaching the menu.
bool LeavesTheGame(UIButton* b) {
    auto* box = b->gameObject()->GetComponentInParent<game::UIMessageBoxConfirm>();
    return box && box->message && box->message->text() == engine::Localization::Get("Msg_ExitGame") &&
           b->gameObject()->name == "ButtonOK";
}

struct Input {
    std::string name;  // "back key" or the button's object name
    UIButton* button = nullptr;
};

class WayOutTest;
struct Path {
    const char* name;
    void (*go)(WayOutTest&);
};

// Every screen the newcomer path, the lab and the result popup reach, each by the buttons a
// player would touch, and from each a few back presses or close and way-on buttons lead to
// the main menu, with at least one of them changing what is shown on every screen passed.
class WayOutTest : public FlowTest, public ::testing::WithParamInterface<Path> {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        game::MainMenu::sEndSplash = false;
        game::TorvaneSceneManager::PreviousScene.clear();
        engine::LocalNotifications::instance().Reset();
        engine::LocalNotifications::instance().SetSink([](std::string_view, std::string_view) {});
        game::DateTimeText::SetNowForTest(std::chrono::sys_days{std::chrono::year{2027} / 1 / 31} +
                                          std::chrono::hours(9));
        engine::PlayerPrefs::SetString(game::PrefsKey::Language, "English");
        engine::PlayerPrefs::SetInt(game::PrefsKey::DisplayRatePopup, game::InGameResultPopup::kNeverRate);
        game::LoadLocalTexts();
        game::TorvaneSceneManager::LoadSceneAsync("MainMenu");
        Settle();
    }
    void TearDown() override {
        game::DateTimeText::SetNowForTest(std::nullopt);
        engine::LocalNotifications::instance().Reset();
        game::MainMenu::sEndSplash = false;
        FlowTest::TearDown();
    }

public:
    // Lets an input play out: fades, a scene load, a battle's start.
    void Settle() {
        RunFor(1.0);
        for (int i = 0; i < 900 && Loading(); ++i) Step();
        RunFor(0.5);
    }
    static bool Loading() {
        if (InScene("MainMenu")) {
            auto* menu = engine::FindObjectOfType<game::MainMenu>();
            return !menu || !menu->isSetup || (menu->introLogo && menu->introLogo->activeInHierarchy());
        }
        if (InScene("Main")) {
            auto* init = engine::FindObjectOfType<game::GameInitializer>();
            return !init || !init->loaded;
        }
        return engine::SceneManager::GetActiveScene().name.empty();
    }

    // A finger on the middle of the button, as a player's touch.
    void Tap(UIButton* b) {
        ASSERT_NE(b, nullptr);
        const engine::UIRect r = WidgetOf(b)->ScreenRect();
        const glm::vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        engine::UITouchDispatcher::FingerDown(4, at);
        Step();
        engine::UITouchDispatcher::FingerUp(4, at);
        Settle();
    }
    void Tap(const std::string& name) {
        UIButton* b = Named(name);
        ASSERT_NE(b, nullptr) << "no button " << name << " on " << game::ScreenName();
        Tap(b);
    }
    // The back key as the desktop routes it: to an advert's close button while one covers the
    // window, else to the widgets' dispatcher.
    void Back() {
        if (engine::AdScreen* ad = engine::AdScreen::current())
            ad->Close();
        else
            engine::UITouchDispatcher::PressBackKey();
        Settle();
    }
    static UIButton* Named(const std::string& name) {
        for (UIButton* b : Shown())
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    // The enabled buttons drawn on screen: those of the popup on top when one is open.
    static std::vector<UIButton*> Shown() {
        std::vector<UIButton*> all, out;
        game::ActiveComponents(all);
        engine::GameObject* top = TopPopup();
        for (UIButton* b : all) {
            engine::UIWidget* w = b->isActiveAndEnabled() && b->isEnabled() ? WidgetOf(b) : nullptr;
            if (!w || w->ScreenRect().width < 1 || w->ScreenRect().height < 1) continue;
            if (top && !b->transform()->IsChildOf(top->transform())) continue;
            out.push_back(b);
        }
        return out;
    }
    // The ways out of this screen, in the order a player would look for them.
    static std::vector<Input> WaysOut() {
        std::vector<Input> out;
        // An advert covers the window and takes the back key for its close button; the widgets
        // behind it see no touch.
        if (engine::AdScreen::current()) return {{"back key", nullptr}};
        const std::vector<UIButton*> shown = Shown();
        for (const char* word : kWayOut)
            for (UIButton* b : shown) {
                const std::string& name = b->gameObject()->name;
                if (name.find(word) == std::string::npos || LeavesTheGame(b)) continue;
                if (std::none_of(out.begin(), out.end(), [b](const Input& i) { return i.button == b; }))
                    out.push_back({name, b});
            }
        out.push_back({"back key", nullptr});
        return out;
    }

    void StartBattle() {
        Tap("ButtonPlay");
        PlayStageOne();
    }
    // From a stage list on screen.
    void PlayStageOne() {
        std::vector<game::StageButton*> entries;
        game::ActiveComponents(entries);
        UIButton* first = nullptr;
        for (game::StageButton* e : entries)
            if (e->grade && e->grade->text() == "1") first = e->button;
        Tap(first);
        for (int i = 0; i < 900 && !(bm() && bm()->onPlaying); ++i) Step();
        ASSERT_TRUE(bm() && bm()->onPlaying) << "stage 1 did not start";
    }
    // Plays on, the player kept alive, until the stage clock opens the exits.
    void RunOutTheClock() {
        bm()->invincibleMode = true;
        for (int i = 0; i < 200 * 60 && bm()->onPlaying; ++i) Step();
        bm()->invincibleMode = false;
        ASSERT_FALSE(bm()->onPlaying) << "the clock did not run out";
        Settle();
    }
    void Die() {
        StartBattle();
        game::GameUnit* self = bm()->GetLocalGameUnit();
        for (int i = 0; i < 3 && self->health() > 0; ++i) bm()->SetDamageToPlayer(-1, 0, 100000000);
        for (int i = 0; i < 900 && !ResultShown(); ++i) Step();
        ASSERT_TRUE(ResultShown()) << "no result after the death";
        Settle();
    }
    void Clear() {
        StartBattle();
        bm()->EndStage();
        Settle();
        auto* portal = engine::FindObjectOfType<game::PortalOut>(true);
        ASSERT_NE(portal, nullptr);
        portal->Enter(*player());
        for (int i = 0; i < 900 && !ResultShown(); ++i) Step();
        ASSERT_TRUE(ResultShown()) << "no result after the portal";
        Settle();
    }
    static bool ResultShown() {
        auto* popup = engine::FindObjectOfType<game::InGameResultPopup>();
        return popup && popup->gameObject()->activeInHierarchy();
    }
    static UIButton* LabItemButton(int index, UIButton* game::WeaponItem::*which) {
        auto* lab = engine::FindObjectOfType<game::LabForWeapon>();
        if (!lab || index >= int(lab->itemList.size()) || !lab->itemList[size_t(index)]) return nullptr;
        return lab->itemList[size_t(index)].Get()->*which;
    }

    // From the screen reached, takes the first way out that changes anything, again and again,
    // until the main menu shows; each screen's ways are tried from a later one on every return,
    // so a way that leads round in a circle gives way to the next. Fails naming the screen on
    // which no way changed anything, or the moves that never reached the menu.
    void ExpectWayToTheMenu() {
        std::string trail = game::ScreenName();
        std::map<std::string, size_t> visits;
        for (int move = 0; move < kMaxMoves && !AtMainMenu(); ++move) {
            const std::string screen = game::ScreenName();
            const std::vector<Input> ways = WaysOut();
            const size_t first = visits[screen]++;
            bool moved = false;
            for (size_t k = 0; k < ways.size() && !moved; ++k) {
                const uint64_t before = game::StateFingerprint();
                // The list is taken again after each try: an input that changed nothing left it as it was.
                const std::vector<Input> now = WaysOut();
                const Input& way = now[(first + k) % now.size()];
                if (way.button)
                    Tap(way.button);
                else
                    Back();
                if (game::StateFingerprint() != before) {
                    moved = true;
                    trail += " -(" + way.name + ")-> " + game::ScreenName();
                }
            }
            ASSERT_TRUE(moved) << "no back key nor close or way-on button changes anything on " << screen
                               << "; the way here: " << trail;
        }
        EXPECT_TRUE(AtMainMenu()) << "no main menu after " << kMaxMoves << " moves: " << trail;
    }
};

void Lab(WayOutTest& t) { t.Tap("ButtonLab"); }

const Path kPaths[] = {
    {"QuitQuestion", [](WayOutTest& t) { t.Tap("ButtonQuit"); }},
    {"BackKeyQuitQuestion", [](WayOutTest& t) { t.Back(); }},
    {"StageList", [](WayOutTest& t) { t.Tap("ButtonPlay"); }},
    {"Options", [](WayOutTest& t) { t.Tap("ButtonOptions"); }},
    {"ControlsPage",
     [](WayOutTest& t) {
         t.Tap("ButtonOptions");
         t.Tap("ControlsButton");
     }},
    {"Credits", [](WayOutTest& t) { t.Tap("ButtonCredits"); }},
    {"LuckyBox", [](WayOutTest& t) { t.Tap("ButtonLuckyBox"); }},
    {"TutorialQuestion", [](WayOutTest& t) { t.Tap("ButtonTutorial"); }},
    {"VideoForGold", [](WayOutTest& t) { t.Tap("ButtonVideoGold"); }},
    {"LabWeapons", Lab},
    {"LabPlayer",
     [](WayOutTest& t) {
         Lab(t);
         t.Tap("Lab_Player");
     }},
    {"LabSkills",
     [](WayOutTest& t) {
         Lab(t);
         t.Tap("Lab_Skills");
     }},
    {"LabPurchaseQuestion",
     [](WayOutTest& t) {
         Lab(t);
         t.Tap(WayOutTest::LabItemButton(1, &game::WeaponItem::buyButton));
     }},
    {"LabUpgradePopup",
     [](WayOutTest& t) {
         Lab(t);
         t.Tap(WayOutTest::LabItemButton(0, &game::WeaponItem::upgradeButton));
     }},
    {"LabUpgradePopupAndItsAnswer",
     [](WayOutTest& t) {
         Lab(t);
         t.Tap(WayOutTest::LabItemButton(0, &game::WeaponItem::upgradeButton));
         auto* lab = engine::FindObjectOfType<game::LabForWeapon>();
         ASSERT_TRUE(lab && lab->upgradePopup);
         t.Tap(lab->upgradePopup->upgradeButton);
     }},
    {"BattleOptions",
     [](WayOutTest& t) {
         t.StartBattle();
         t.Back();
     }},
    {"BattleControlsPage",
     [](WayOutTest& t) {
         t.StartBattle();
         t.Back();
         t.Tap("ControlsButton");
     }},
    {"BattleExitQuestionOverTheOptions",
     [](WayOutTest& t) {
         t.StartBattle();
         t.Back();
         t.Tap("ExitButton");
     }},
    {"ResultAfterDeath", [](WayOutTest& t) { t.Die(); }},
    {"ResultAfterClear", [](WayOutTest& t) { t.Clear(); }},
    {"StageListFromTheResult",
     [](WayOutTest& t) {
         t.Die();
         t.Tap("SelectStageButton");
     }},
    {"BattleOptionsOnceTheClockRanOut",
     [](WayOutTest& t) {
         t.Die();
         t.Tap("SelectStageButton");
         t.PlayStageOne();
         t.RunOutTheClock();
         t.Back();
     }},
    {"BattleOptionsAfterAStageFromTheResult",
     [](WayOutTest& t) {
         t.Die();
         t.Tap("SelectStageButton");
         t.PlayStageOne();
         t.Back();
     }},
};

TEST_P(WayOutTest, AFewBackPressesOrCloseButtonsReachTheMainMenu) {
    ASSERT_TRUE(AtMainMenu()) << "the menu did not open: " << game::ScreenName();
    GetParam().go(*this);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(AtMainMenu()) << "the path stayed on the main menu";
    ExpectWayToTheMenu();
}

INSTANTIATE_TEST_SUITE_P(Screens, WayOutTest, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flow_test
