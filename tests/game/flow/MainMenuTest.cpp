#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/services/InterstitialService.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/RewardedVideoService.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UITouchDispatcher.h"
#include "game/controls/FPSCamera.h"
#include "game/controls/UIBalance.h"
#include "game/flow/MainMenu.h"
#include "game/flow/StageButton.h"
#include "game/platform/AdMobManager.h"
#include "game/platform/VideoAd.h"
#include "game/persistence/PrefsKey.h"
#include "game/platform/LinkSettings.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/platform/AndroidManager.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxGet.h"
#include "game/popups/UIMessageBoxSimple.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

using game::MainMenu;
using game::PrefsKey;
using game::SecurityPlayerPrefs;
using game::UserInfo;
using namespace std::chrono;

// 2027-01-31 in UTC, at a time of day.
game::DateTime Jan31(int h, int m) { return sys_days{year{2027} / 1 / 31} + hours(h) + minutes(m); }

class MainMenuTest : public FlowTest {
protected:
    // The base set-up runs first, so the values written here lie on top of what it leaves. The
    // splash flag and the previous scene are statics that would otherwise carry over from an
    // earlier test in the same process.
    void SetUp() override {
        FlowTest::SetUp();
        MainMenu::sEndSplash = false;
        game::TorvaneSceneManager::PreviousScene.clear();
        notes().Reset();
        // The service gets the address of a fixture member, so it must not read this clock after
        // the test object is gone.
        notes().SetWallClock(&wall);
        // The sink swallows what would be delivered; tests look at the planned entries instead.
        notes().SetSink([](std::string_view, std::string_view) {});
        SetNow(Jan31(9, 0));
        engine::PlayerPrefs::SetString(PrefsKey::Language, "English");  // the texts compared below
    }
    // An empty optional takes the fixed time away again. The fixture's own state goes first and
    // the base last, the reverse of SetUp.
    void TearDown() override {
        game::DateTimeText::SetNowForTest(std::nullopt);
        notes().Reset();
        MainMenu::sEndSplash = false;
        FlowTest::TearDown();
    }
    static engine::LocalNotifications& notes() { return engine::LocalNotifications::instance(); }
    // Moves both clocks together. The wall clock counts seconds since the epoch, which lets a
    // reminder's due time be compared with it by plain subtraction.
    void SetNow(game::DateTime t) {
        game::DateTimeText::SetNowForTest(t);
        wall.Set(double(t.time_since_epoch().count()));
    }

    // Loads the menu and runs until it is set up (the intro's wait included on a first visit).
    MainMenu* OpenMenu() {
        // The two frames let the load take place and the 2.5 s outlast the intro. Another call
        // loads the scene again, so a test must use the newly returned menu and not an older
        // pointer.
        game::TorvaneSceneManager::LoadSceneAsync("MainMenu");
        Step(1.0 / 60.0, 2);
        RunFor(2.5);
        return engine::FindObjectOfType<MainMenu>();
    }
    // The text of the message box on top of the stack, "" when none is open.
    static std::string TopMessage() {
        // An empty result does not prove that the stack is empty: a top popup without a message
        // box component, or a box without a label, gives the same.
        auto* popups = game::PopupManager::instance;
        if (!popups || popups->popupStack.empty() || !popups->popupStack.back()) return {};
        auto* box = popups->popupStack.back()->GetComponent<game::UIMessageBox>();
        return box && box->message ? box->message->text() : std::string();
    }
    // Unlike TopMessage this needs a living popup manager, so call it only after a scene has
    // provided one.
    static size_t OpenPopups() { return game::PopupManager::instance->popupStack.size(); }

    engine::ManualClock wall;
};

TEST_F(MainMenuTest, FirstStartGrantsTheNewPlayerBalanceOnceAndShowsTheMenuAfterTheIntro) {
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isSetup);
    EXPECT_TRUE(menu->buttonParents->activeSelf());
    EXPECT_EQ(engine::Application::targetFrameRate, MainMenu::kMenuFrameRate);
    EXPECT_NE(game::AndroidManager::instance, nullptr);
    EXPECT_NE(engine::GameObject::Find("_MainMenuBGM"), nullptr);
    // The new player's grant is 100,000 gold and 1,000 VornStone, and the NewUser value records
    // that it has been paid.
    EXPECT_EQ(UserInfo::instance().Gold(), 100000);
    EXPECT_EQ(UserInfo::instance().VornStone(), 1000);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt(PrefsKey::NewUser), MainMenu::kNewUserGranted);
    EXPECT_EQ(menu->goldlabel->text(), "100,000");
    EXPECT_EQ(menu->vornStoneLabel->text(), "1,000");
    EXPECT_EQ(menu->labelWeapon->text(), "Kestrel");
    EXPECT_EQ(menu->labelWeaponRating->text(), "Grade 1");

    // The player spends; a restart of the game must not grant the balance again.
    UserInfo::instance().SetGold(5);
    // Both amounts differ from the grant, so paying it a second time would show at once.
    UserInfo::instance().SetVornStone(3);
    // Clearing the flag makes the next load a first start again while the stored values stay,
    // which is how a restart looks to the menu.
    MainMenu::sEndSplash = false;
    menu = OpenMenu();
    EXPECT_EQ(UserInfo::instance().Gold(), 5);
    EXPECT_EQ(UserInfo::instance().VornStone(), 3);
    EXPECT_EQ(menu->goldlabel->text(), "5");
}

TEST_F(MainMenuTest, LaterVisitsSkipTheIntroAndKeepTheMusicPlaying) {
    OpenMenu();
    engine::GameObject* music = engine::GameObject::Find("_MainMenuBGM");
    ASSERT_NE(music, nullptr);
    game::TorvaneSceneManager::LoadSceneAsync("MainMenu");
    // Just two frames run here instead of OpenMenu's 2.5 s, so a menu that still waited for the
    // intro would fail the set-up check.
    Step(1.0 / 60.0, 2);
    MainMenu* menu = engine::FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isSetup);
    EXPECT_FALSE(menu->introLogo->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("_MainMenuBGM"), music);  // the same one plays on
}

TEST_F(MainMenuTest, GoldLabelSwitchesToThousandsAndMillions) {
    struct Case {
        int64_t gold;
        const char* text;
    } cases[] = {{0, "0"},           {999999, "999,999"},    {1000000, "1000K"},
                 {1500000, "1500K"}, {999999999, "999999K"}, {2000000000, "2000M"}};
    for (const Case& c : cases) EXPECT_EQ(MainMenu::GoldText(c.gold), c.text) << c.gold;
}

// The next free boxes and the reminder, across the hours and the month's end.
TEST_F(MainMenuTest, NextLuckyBoxTimeIsTheNextElevenOrTwentyThreeHundredUtc) {
    // The next time is strictly later than now: at exactly 11:00 the answer is 23:00, and at
    // exactly 23:00 it is 11:00 of the following day. The last rows make that day fall into a new
    // month and a new year.
    struct Case {
        game::DateTime now;
        game::DateTime next;
    } cases[] = {
        {Jan31(10, 59), Jan31(11, 0)},
        {Jan31(11, 0), Jan31(23, 0)},
        {Jan31(22, 59), Jan31(23, 0)},
        {Jan31(23, 0), sys_days{year{2027} / 2 / 1} + hours(11)},
        {Jan31(23, 30), sys_days{year{2027} / 2 / 1} + hours(11)},
        {sys_days{year{2028} / 12 / 31} + hours(23) + minutes(59), sys_days{year{2029} / 1 / 1} + hours(11)},
    };
    for (const Case& c : cases) EXPECT_EQ(MainMenu::NextBoxTime(c.now), c.next) << game::DateTimeText::ToUtcText(c.now);

    // Opening the menu at this hour must store the next time as UTC text and plan exactly one
    // reminder for it.
    SetNow(Jan31(23, 30));
    OpenMenu();
    EXPECT_EQ(SecurityPlayerPrefs::GetString(PrefsKey::NextBoxGetTime), "2027-02-01 11:00:00");
    ASSERT_EQ(notes().entries().size(), 1u);
    // 11 h 30 min from now, in whole minutes, with the reminder's text.
    EXPECT_EQ(notes().entries()[0].due - int64_t(wall.Now()), 690 * 60);
    EXPECT_EQ(notes().entries()[0].message, engine::Localization::Get("Msg_LuckyBoxPush"));
}

// Boxes granted for a schedule that fell due, by the boxes already held.
TEST_F(MainMenuTest, DueLuckyBoxesAreGrantedUpToTheCapOfSix) {
    struct Case {
        const char* stored;
        int held;
        int after;
        const char* message;  // the top box's text: granted count, the full-box offer or nothing
    } cases[] = {
        {"2027-01-31 01:00:00", 0, 1, "You received 1 lucky box(es)!"},  // 8 h ago: one
        {"2027-01-30 03:00:00", 2, 5, "You received 3 lucky box(es)!"},  // 30 h ago: 30 / 12 + 1
        {"2027-01-30 03:00:00", 5, 6, "You received 1 lucky box(es)!"},  // only one fits
        {"2027-01-30 03:00:00", 6, 6, nullptr},                          // full: a video is offered
        {"2027-01-31 09:00:00", 2, 3, "You received 1 lucky box(es)!"},  // due this very second
        {"2027-01-31 11:00:00", 2, 2, ""},                               // still ahead: nothing
        {"not a time", 2, 2, ""},                                        // unreadable: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " with " + std::to_string(c.held));
        SecurityPlayerPrefs::SetString(PrefsKey::NextBoxGetTime, c.stored);
        UserInfo::instance().SetLuckyBox(c.held);
        MainMenu::sEndSplash = false;  // a fresh start: the reminder goes through the bridge
        MainMenu* menu = OpenMenu();
        EXPECT_EQ(UserInfo::instance().LuckyBox(), c.after);
        if (c.message)
            EXPECT_EQ(TopMessage(), c.message);
        else
            EXPECT_EQ(TopMessage(), engine::Localization::Get("PopupMSG01"));
        const bool ahead = std::string(c.stored) == "2027-01-31 11:00:00";
        EXPECT_EQ(SecurityPlayerPrefs::GetString(PrefsKey::NextBoxGetTime), "2027-01-31 11:00:00");
        EXPECT_EQ(menu->luckyBoxLabel->text(),
                  std::string(c.stored) == "not a time" ? "0/6" : std::to_string(c.after) + "/6");
        EXPECT_EQ(notes().entries().empty(), ahead);  // nothing is rescheduled while the time is ahead
        notes().CancelAll();
    }
}

// With the shelf full, the offered video opens the box that fell due, once it is watched to the end.
TEST_F(MainMenuTest, AFullShelfsVideoOpensTheDueBoxWhenWatched) {
    auto& video = engine::RewardedVideoService::instance();
    video.Reset();
    video.length = 1.0;
    SecurityPlayerPrefs::SetString(PrefsKey::NextBoxGetTime, "2027-01-30 03:00:00");
    UserInfo::instance().SetLuckyBox(UserInfo::LUCKYBOX_MAX);
    OpenMenu();
    ASSERT_EQ(TopMessage(), engine::Localization::Get("PopupMSG01"));
    const int64_t gold = UserInfo::instance().Gold();
    const int stones = UserInfo::instance().VornStone();
    game::PopupManager::instance->popupStack.back()->GetComponent<game::UIMessageBoxConfirm>()->OnClickOK();
    Step(1.0 / 60.0, 2);
    ASSERT_TRUE(video.isShowing());
    RunFor(1.1);
    EXPECT_FALSE(video.isShowing());

    // One prize, told by its own message; the held boxes stay as they were and no shelf opens.
    EXPECT_TRUE(UserInfo::instance().Gold() > gold || UserInfo::instance().VornStone() > stones ||
                UserInfo::instance().CheckActiveRemoveAdTime());
    const std::string told = TopMessage();
    bool prizeMessage = told == engine::Localization::Get("PopupMSG07");
    for (const char* key : {"PopupMSG05", "PopupMSG06", "PopupMSG08"})
        for (int amount : {5, 10, 30, 60, 10000, 30000, 50000, 100000, 150000, 360, 720, 900, 1200, 1440})
            prizeMessage |= told == engine::TextFormat::Format(engine::Localization::Get(key), amount);
    EXPECT_TRUE(prizeMessage) << told;
    EXPECT_EQ(UserInfo::instance().LuckyBox(), UserInfo::LUCKYBOX_MAX);
    EXPECT_EQ(game::PopupManager::instance->GetPopup("Popup OpenLuckyBox"), nullptr);
    video.Reset();
}

// A game killed while the menu hands out its grants starts again from the last save on disk:
// the first-launch mark never stands without both its currencies, and boxes that fell due are
// stored with the time of the next ones, so none is given twice nor lost. Every save from the
// n-th on fails, as if the game died there.
TEST_F(MainMenuTest, GrantsReachTheDiskWithTheirMarks) {
    using engine::PlayerPrefs;
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        SecurityPlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(PrefsKey::Language, "English");
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, EIO, n);
        testing::internal::CaptureStderr();
        MainMenu::sEndSplash = false;
        OpenMenu();
        testing::internal::GetCapturedStderr();
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, 0);
        PlayerPrefs::Reload();
        const bool marked = SecurityPlayerPrefs::GetInt(PrefsKey::NewUser) == MainMenu::kNewUserGranted;
        EXPECT_EQ(UserInfo::instance().Gold(), marked ? 100000 : 0);
        EXPECT_EQ(UserInfo::instance().VornStone(), marked ? 1000 : 0);
        notes().CancelAll();
    }
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        SecurityPlayerPrefs::SetString(PrefsKey::NextBoxGetTime, "2027-01-30 03:00:00");
        UserInfo::instance().SetLuckyBox(2);
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, EIO, n);
        testing::internal::CaptureStderr();
        MainMenu::sEndSplash = false;
        OpenMenu();
        testing::internal::GetCapturedStderr();
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, 0);
        PlayerPrefs::Reload();
        const bool granted = UserInfo::instance().LuckyBox() == 5;
        EXPECT_TRUE(granted || UserInfo::instance().LuckyBox() == 2);
        EXPECT_EQ(SecurityPlayerPrefs::GetString(PrefsKey::NextBoxGetTime),
                  granted ? "2027-01-31 11:00:00" : "2027-01-30 03:00:00");
        notes().CancelAll();
    }
}

TEST_F(MainMenuTest, EndlessModeStaysClosedUntilStageOneHundredIsClearedAndIsAnnouncedOnce) {
    // A value of 100 means that stage 100 is open but not yet cleared; clearing it stores 101. The
    // button is tinted a half-transparent light red while the mode is closed.
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 100);
    MainMenu* menu = OpenMenu();
    EXPECT_EQ(menu->endlessButton->defaultColor, glm::vec4(1.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f));
    menu->GoEndlessMode();
    EXPECT_EQ(TopMessage(), engine::Localization::Get("Msg_EndlessModeExplain"));
    // One frame gives a scene change started by mistake the chance to show before the scene's name
    // is checked.
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_NE(game::Stage::nowStageGrade, 101);

    // The stored OpenEndlessStage value is what keeps the announcement from coming back on the
    // next visit.
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 101);
    menu = OpenMenu();
    EXPECT_EQ(TopMessage(), engine::Localization::Get("Msg_EndlessMode"));
    EXPECT_EQ(SecurityPlayerPrefs::GetInt(PrefsKey::OpenEndlessStage), 1);
    EXPECT_NE(menu->endlessButton->defaultColor, glm::vec4(1.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f));
    menu = OpenMenu();
    EXPECT_EQ(TopMessage(), "");  // shown once only

    menu->GoEndlessMode();
    // The grade is set within the click itself, while the battle scene needs the following frames
    // to load. The menu music does not survive into the battle.
    EXPECT_EQ(game::Stage::nowStageGrade, 101);
    Step(1.0 / 60.0, 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
    EXPECT_EQ(engine::GameObject::Find("_MainMenuBGM"), nullptr);
}

TEST_F(MainMenuTest, BackKeyWithNoPopupOpenAsksBeforeQuitting) {
    OpenMenu();
    ASSERT_EQ(OpenPopups(), 0u);
    // The key press is followed by a frame before its effect is checked.
    engine::UITouchDispatcher::PressBackKey();
    Step();
    EXPECT_EQ(TopMessage(), engine::Localization::Get("Msg_ExitGame"));
    EXPECT_FALSE(engine::Application::isQuitting());
    // A second back answers the box with Cancel: the game goes on.
    engine::UITouchDispatcher::PressBackKey();
    Step(1.0 / 60.0, 2);
    EXPECT_EQ(OpenPopups(), 0u);
    EXPECT_FALSE(engine::Application::isQuitting());

    engine::UITouchDispatcher::PressBackKey();
    Step();
    auto* box = game::PopupManager::instance->popupStack.back()->GetComponent<game::UIMessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    // Calling the handler directly quits at once, with no frame in between.
    box->OnClickOK();
    EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(MainMenuTest, LinksWithoutAnAddressSaySoInsteadOfOpeningNothing) {
    // Default settings carry no address, so the button has to answer with a message box.
    game::LinkSettings::SetForTest({});
    MainMenu* menu = OpenMenu();
    menu->ShowMoreGame();
    EXPECT_EQ(TopMessage(), engine::Localization::Get("Msg_NoAddress"));
    game::LinkSettings::SetForTest({});
}

TEST_F(MainMenuTest, MissingOrDamagedTextsShowTheirKeyOrTheirTextWithoutCrashing) {
    MainMenu* menu = OpenMenu();
    // A table without the exit question, whose grade and lucky-box texts are damaged.
    engine::Localization::LoadCsv("KEY,English\nGrade,Grade {0\nPopupMSG02,{7} boxes {x}\n", "Localization");
    engine::Localization::SetLanguage("English");
    menu->ExitGame();
    // The literal key is compared here, because a text missing from the table is shown as its own
    // key.
    EXPECT_EQ(TopMessage(), "Msg_ExitGame");
    menu->RefreshContents();
    // The grade pattern lacks its closing brace, so no exact text is expected, just something
    // readable on the label.
    EXPECT_FALSE(menu->labelWeaponRating->text().empty());
    // This schedule fell due 30 h before the fixed time, which makes three boxes for a player
    // holding none. The damaged message text must not stop them from being granted.
    SecurityPlayerPrefs::SetString(PrefsKey::NextBoxGetTime, "2027-01-30 03:00:00");
    menu->LuckyboxProcess();
    EXPECT_EQ(UserInfo::instance().LuckyBox(), 3);
}

TEST_F(MainMenuTest, TamperedCurrenciesReadAsZeroAndTheMenuStillOpens) {
    // The first visit pays the starting balance, so the zeros seen later come from the damaged
    // values and not from an empty account.
    OpenMenu();
    // A stored value replaced by hand no longer decrypts.
    engine::PlayerPrefs::SetString(SecurityPlayerPrefs::StoredName(PrefsKey::EXP), "tampered");
    engine::PlayerPrefs::SetString(SecurityPlayerPrefs::StoredName(PrefsKey::VornStone), "!!!");
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->goldlabel->text(), "0");
    EXPECT_EQ(menu->vornStoneLabel->text(), "0");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt(PrefsKey::NewUser), MainMenu::kNewUserGranted);  // the rest is intact
}

// Clicks a button of the menu by its object's name.
void Click(std::string_view name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    // A failed assertion leaves this helper but not the calling test, which then carries on
    // without the click.
    ASSERT_NE(go, nullptr) << name;
    // The button's handler is called directly, with no touch going through the dispatcher, so
    // nothing lying on top of the button can hold the click back.
    go->GetComponent<engine::UIButton>()->OnClick();
}

// The same question as the back key (whose answers the test above follows through).
TEST_F(MainMenuTest, TheQuitButtonAsksTheBackKeysQuestion) {
    OpenMenu();
    Click("ButtonQuit");
    Step();
    ASSERT_EQ(OpenPopups(), 1u);
    EXPECT_EQ(TopMessage(), engine::Localization::Get("Msg_ExitGame"));
    game::PopupManager::instance->popupStack.back()->GetComponent<game::UIMessageBoxConfirm>()->OnClickCancel();
    Step(1.0 / 60.0, 2);
    EXPECT_EQ(OpenPopups(), 0u);
    EXPECT_FALSE(engine::Application::isQuitting());
}

TEST_F(MainMenuTest, LabLuckyBoxesAndOptionsOpenFromTheirButtons) {
    OpenMenu();
    Click("ButtonLuckyBox");
    ASSERT_EQ(OpenPopups(), 1u);
    EXPECT_EQ(game::PopupManager::instance->popupStack.back()->name, "Popup OpenLuckyBox");
    // The box popup has to go before the options are tried, and the frames after it let the
    // removal finish.
    game::PopupManager::instance->Pop(game::PopupManager::instance->popupStack.back().Get());
    Step(1.0 / 60.0, 2);

    Click("ButtonOptions");
    Step();
    // This pointer is kept to prove further down that closing only hides the popup and that the
    // second click reuses it.
    auto* options = engine::FindObjectOfType<game::UIBalance>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isOpen());
    options->ClosePopup();
    EXPECT_FALSE(options->isOpen());
    Click("ButtonOptions");  // the same popup opens again
    EXPECT_EQ(engine::FindObjectOfType<game::UIBalance>(), options);
    EXPECT_TRUE(options->isOpen());
    engine::UITouchDispatcher::PressBackKey();  // back closes it
    Step();
    EXPECT_FALSE(options->isOpen());

    Click("ButtonLab");
    Step(1.0 / 60.0, 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Lab");
    EXPECT_NE(engine::GameObject::Find("_MainMenuBGM"), nullptr);  // the music plays on into the lab
}

TEST_F(MainMenuTest, RewardedVideosPayGoldOrVornStoneAndRefreshTheLabels) {
    auto& video = engine::RewardedVideoService::instance();
    video.Reset();
    // A video of one second is outlasted by the 1.2 s run below, so the reward has been paid when
    // the balances are read.
    video.length = 1.0;
    game::VideoAd::instance().Reset();
    MainMenu* menu = OpenMenu();
    // The amounts are running totals over both rows. The first video adds 10,000 to the 100,000
    // gold of a new player; the second leaves gold at 110,000 and adds 120 to the 1,000 VornStone.
    struct Case {
        const char* button;
        int64_t gold;
        int vornStone;
    } cases[] = {{"ButtonVideoGold", 110000, 1000}, {"ButtonVideoVornStone", 110000, 1120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        auto* ask = game::PopupManager::instance->popupStack.back()->GetComponent<game::UIMessageBoxConfirm>();
        ASSERT_NE(ask, nullptr);
        ask->OnClickOK();
        Step(1.0 / 60.0, 2);
        ASSERT_TRUE(video.isShowing());
        RunFor(1.2);
        EXPECT_EQ(UserInfo::instance().Gold(), c.gold);
        EXPECT_EQ(UserInfo::instance().VornStone(), c.vornStone);
        EXPECT_EQ(menu->goldlabel->text(), MainMenu::GoldText(c.gold));
        // Whatever the reward left open is closed, so that the top of the stack in the next round
        // is that round's own question.
        while (OpenPopups() > 0) {
            game::PopupManager::instance->Pop(game::PopupManager::instance->popupStack.back().Get());
            Step(1.0 / 60.0, 2);
        }
    }
    EXPECT_EQ(menu->vornStoneLabel->text(), "1,120");
    // Both services are singletons that outlive the test, so their state is cleared for the tests
    // that follow.
    video.Reset();
    game::VideoAd::instance().Reset();
}

// A battle loads an interstitial; coming back to the menu shows it, unless adverts are switched off.
TEST_F(MainMenuTest, InterstitialShowsOnTheWayBackFromABattleOutsideTheAdFreePeriod) {
    auto& ads = engine::InterstitialService::instance();
    for (const bool adFree : {false, true}) {
        SCOPED_TRACE(adFree ? "ad-free" : "with adverts");
        ads.Reset();
        // An interstitial loaded in the first round must not be left over for the second.
        game::AdMobManager::instance().DestroyInterstitial();
        // With the splash marked as done the menu needs no intro wait, so three frames after the
        // battle are enough to check it.
        MainMenu::sEndSplash = true;
        // A remaining time of 30 switches adverts off, and 0 means no such period is running.
        UserInfo::instance().SetRemoveAdTime(adFree ? 30 : 0);
        ASSERT_TRUE(LoadMain(1));
        RunFor(3.0);
        EXPECT_EQ(ads.shownCount(), 0);  // never during the battle
        bm()->ReturnToMainMenu();
        Step(1.0 / 60.0, 3);
        ASSERT_NE(engine::FindObjectOfType<MainMenu>(), nullptr);
        EXPECT_EQ(ads.shownCount(), adFree ? 0 : 1);
        // A count of 2 here would mean that the advert had been tied to opening the menu and not
        // to leaving a battle.
        OpenMenu();  // menu to menu is no way back from a battle
        EXPECT_EQ(ads.shownCount(), adFree ? 0 : 1);
    }
    game::AdMobManager::instance().DestroyInterstitial();
    ads.Reset();
}

TEST_F(MainMenuTest, StoredOptionsApplyAtMenuStartAndOutOfRangeOnesAreBroughtBack) {
    // Sensitivity 0.25 is valid and passes unchanged. Aim assist 7 comes back as 1, control layout
    // 9 must end at 2 or below, and frame rate 44 becomes 45.
    engine::PlayerPrefs::SetFloat(PrefsKey::RotateSensitivity, 0.25f);
    engine::PlayerPrefs::SetFloat(PrefsKey::AimAssist, 7.0f);
    engine::PlayerPrefs::SetInt(PrefsKey::ControlUI, 9);
    engine::PlayerPrefs::SetInt(PrefsKey::FrameSkip, 44);
    engine::PlayerPrefs::SetInt(PrefsKey::Flashshot, 1);
    // Opening the menu overwrites these statics, so their values are kept and put back at the end
    // for later tests.
    const float sensitivity = game::FPSCamera::sensitivity, weight = game::FPSCamera::magneticWeight;
    OpenMenu();
    EXPECT_FLOAT_EQ(game::FPSCamera::sensitivity, 0.25f);
    EXPECT_FLOAT_EQ(game::FPSCamera::magneticWeight, 1.0f);
    EXPECT_LE(int(game::BalanceManager::instance().nowUI), 2);
    EXPECT_EQ(UserInfo::instance().ingameTargetFrame, 45);
    EXPECT_TRUE(UserInfo::instance().useFlashshot);
    game::FPSCamera::sensitivity = sensitivity;
    game::FPSCamera::magneticWeight = weight;
}


// Keys and gamepads: the menu opens on Play, the stage list on the last stage opened, back on the
// stage list returns to Play, and the quit question starts on the answer that keeps the game.
class MenuFocusTest : public MainMenuTest {
protected:
    static std::string FocusedName() {
        engine::GameObject* f = engine::UINavigation::Focused();
        return f ? f->name : "nothing";
    }
    void Press() {
        engine::UINavigation::Push(engine::UINavCommand::PressDown);
        engine::UINavigation::Push(engine::UINavCommand::PressUp);
        engine::UINavigation::Update();
    }
};

TEST_F(MenuFocusTest, EachScreenOpensOnItsMainAction) {
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 23);  // on the second page
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(FocusedName(), "ButtonPlay");

    engine::UITouchDispatcher::PressBackKey();
    Step(1.0 / 60.0, 2);
    EXPECT_EQ(TopMessage(), engine::Localization::Get("Msg_ExitGame"));
    EXPECT_EQ(FocusedName(), "ButtonCancel");
    Press();
    Step(1.0 / 60.0, 2);
    EXPECT_FALSE(engine::Application::isQuitting());
    EXPECT_EQ(OpenPopups(), 0u);
    EXPECT_EQ(FocusedName(), "ButtonPlay");

    Press();
    RunFor(1.5);  // the list slides to the last stage's page
    EXPECT_TRUE(menu->selectStagePopup->activeSelf());
    engine::GameObject* stage = engine::UINavigation::Focused();
    ASSERT_NE(stage, nullptr);
    auto* entry = stage->GetComponentInParent<game::StageButton>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->grade->text(), "23");
}

}  // namespace
}  // namespace flow_test
