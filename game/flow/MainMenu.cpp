/*
 * Runs the main menu: Start prepares it, the other methods answer its buttons and refresh its
 * labels. The first visit shows the logo, makes the new-user grant and reads the stored options; a
 * later one, told by the static sEndSplash, goes straight to Setup. On the first visit Start
 * leaves Setup uncalled, and it can be invoked by name through Messages. Setup tints or announces
 * the endless mode, starts the music and hands out lucky boxes that have fallen due. Those boxes
 * follow a twelve-hour schedule whose next time is kept as text in the preferences.
 */
#include "game/common/SceneSoundManager.h"
#include "game/flow/MainMenu.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableWeapon.h"
#include "game/common/LocalTexts.h"
#include "game/flow/Stage.h"
#include "game/controls/UIBalance.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/popups/LuckyBoxDraw.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/AdMobManager.h"
#include "game/platform/AndroidManager.h"
#include "game/platform/LinkSettings.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxGet.h"

namespace game {

namespace {
// Lives as long as the process, not the menu object, so returning to the menu skips the logo.
bool sEndSplashValue = false;
}  // namespace
bool& MainMenu::sEndSplash = sEndSplashValue;

namespace {
using namespace std::chrono;

constexpr std::string_view kMenuMusic = SceneSoundManager::kMenuMusic;
constexpr std::string_view kLuckyBoxPopup = "UI/Popup OpenLuckyBox";

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

std::string LuckyBoxText(int count) { return engine::TextFormat::Number(count, "0/6"); }
}  // namespace

void MainMenu::Start() {
    engine::Application::targetFrameRate = kMenuFrameRate;
    if (!engine::Analytics::isConnected()) engine::Analytics::Connect();
    if (sEndSplash) {
        Setup();
    } else {
        SetActive(introLogo, true);
        GrantNewUserBalance();
        ReadLocalData();
        // The bridge is kept across scene loads, so it is created just once, when no instance
        // exists yet.
        if (!AndroidManager::instance) {
            engine::GameObject* bridge = engine::GameObject::Create("AndroidManager");
            bridge->AddComponent<AndroidManager>();
            engine::DontDestroyOnLoad(bridge);
        }
    }
    UIBalance::RefreshScreenEffect();
    RefreshContents();
    if (PopupManager* popups = PopupManager::instance) popups->onBackEmpty = [this] { ExitGame(); };
}

void MainMenu::GrantNewUserBalance() {
    if (SecurityPlayerPrefs::GetInt(PrefsKey::NewUser, PrefsKey::Default::NewUser) != 0) return;
    // The mark and both grants reach the disk in one save: never one without the others.
    SecurityPlayerPrefs::Batch grant;
    SecurityPlayerPrefs::SetInt(PrefsKey::NewUser, kNewUserGranted);
    UserInfo& user = UserInfo::instance();
    user.SetVornStone(kNewUserVornStone);
    user.SetGold(kNewUserGold);
}

void MainMenu::ReadLocalData() {
    UserInfo& user = UserInfo::instance();
    UIBalance::LoadOptions();
    // With no stored weapon the one UserInfo already holds is kept; the skill falls back to a
    // fixed default instead.
    user.SetEquippedWeapon(SecurityPlayerPrefs::GetString(PrefsKey::EquipWeapon, user.equippedWeapon()));
    user.SetEquippedSkill(SecurityPlayerPrefs::GetString(PrefsKey::EquipSkill, PrefsKey::Default::EquipSkill));
    LoadLocalTexts();
}

void MainMenu::Setup() {
    sEndSplash = true;
    isSetup = true;
    // Locked means tinted, not disabled: a press can still reach GoEndlessMode, which tests the
    // same limit and explains the mode.
    if (StoredLastOpenStage() <= 100) {
        if (endlessButton) {
            const glm::vec4 locked(1.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
            endlessButton->SetDefaultColor(locked);
            // Hover and pressed get the same tint, or the button would look open while touched.
            endlessButton->hover = locked;
            endlessButton->pressed = locked;
        }
    } else if (SecurityPlayerPrefs::GetInt(PrefsKey::OpenEndlessStage, PrefsKey::Default::OpenEndlessStage) == -1) {
        // Replacing the -1 marks the message as shown, so the announcement appears once.
        SecurityPlayerPrefs::SetInt(PrefsKey::OpenEndlessStage, 1);
        SecurityPlayerPrefs::Save();
        if (PopupManager* popups = PopupManager::instance)
            popups->ShowMessageBoxSimple("", engine::Localization::Get("Msg_EndlessMode"));
    }
    // The music object outlives scene loads and is found by the name given below; without this
    // test a return to the menu would start a second copy.
    if (!engine::GameObject::Find(kMenuMusic)) {
        if (auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/_MainMenuBGM")) {
            engine::GameObject* bgm = prefab->Instantiate();
            bgm->name = std::string(kMenuMusic);
            engine::DontDestroyOnLoad(bgm);
            if (auto* music = bgm->GetComponent<engine::AudioSource>()) music->Play();
        }
    }
    LuckyboxProcess();
    if (TorvaneSceneManager::PreviousScene == "Main") AdMobManager::instance().ShowInterstitial();
    SetActive(buttonParents, true);
    if (engine::Transform* play = buttonParents ? buttonParents->transform()->Find("ButtonPlay") : nullptr)
        if (auto* button = play->gameObject()->GetComponentInChildren<engine::UIButton>(true))
            engine::UINavigation::Prefer(button->gameObject());
    if (startTween1) {
        startTween1->ResetToBeginning();
        startTween1->PlayForward();
    }
}

// Shortens large amounts by integer division, which cuts rather than rounds: 999,999 is written in
// full, 1,999,999 becomes 1999K and 1,234,567,890 becomes 1234M.
std::string MainMenu::GoldText(int64_t gold) {
    if (gold < 1000000) return engine::TextFormat::Number(gold, "n0");
    if (gold < 1000000000) return engine::TextFormat::Number(gold / 1000, "0K");
    return engine::TextFormat::Number(gold / 1000000, "0M");
}

void MainMenu::RefreshGold() {
    if (goldlabel) goldlabel->SetText(GoldText(UserInfo::instance().Gold()));
}

void MainMenu::RefreshContents() {
    UserInfo& user = UserInfo::instance();
    RefreshGold();
    if (vornStoneLabel) vornStoneLabel->SetText(engine::TextFormat::Number(user.VornStone(), "n0"));
    if (luckyBoxLabel) luckyBoxLabel->SetText(LuckyBoxText(user.LuckyBox()));
    const auto* row =
        DataTable::GetTable<DataTableWeapon>()->GetRow<DataTableWeapon::Row>("code", user.equippedWeapon());
    if (!row) return;
    // The name is shared by the grades of a weapon, so one picture serves them and the rating
    // label tells them apart.
    if (spriteWeapon) spriteWeapon->spriteName = row->name();
    if (labelWeapon) labelWeapon->SetText(row->name());
    if (labelWeaponRating)
        labelWeaponRating->SetText(engine::TextFormat::Format(engine::Localization::Get("Grade"), row->rating()));
}

// Boxes fall due at 11:00 and 23:00, and the result is later than now even on the hour: 10:59
// gives 11:00, 11:00 gives 23:00, and 23:10 gives 11:00 on the next day.
DateTime MainMenu::NextBoxTime(DateTime now) {
    const auto day = floor<days>(now);
    const int hour = int(duration_cast<hours>(now - day).count());
    if (hour <= 10) return day + hours(11);
    if (hour <= 22) return day + hours(23);
    return day + days(1) + hours(11);
}

// Counts the due box plus one for each full twelve hours since, matching the spacing of
// NextBoxTime. A box due at 11:00 gives 1 at 22:59, 2 at 23:00 and 3 at 11:00 the next day.
// Expects due not later than now, which LuckyboxProcess checks first.
int MainMenu::DueBoxes(DateTime due, DateTime now) {
    const auto h = duration_cast<hours>(now - due).count();
    return int(h / 12 + 1);
}

void MainMenu::DestroyMenuMusic() { SceneSoundManager::DestroyMenuMusic(); }

int MainMenu::StoredLastOpenStage() {
    return std::clamp(SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, PrefsKey::Default::LastOpenStage), 1,
                      Stage::kEndlessGrade);
}

void MainMenu::LuckyboxProcess() {
    // The boxes that fell due and the time of the next ones reach the disk in one save, so a
    // grant is never given twice nor lost.
    SecurityPlayerPrefs::Batch grant;
    UserInfo& user = UserInfo::instance();
    PopupManager* popups = PopupManager::instance;
    // No stored time means no schedule yet: nothing is granted and the first one is written at the
    // end.
    const std::string stored = SecurityPlayerPrefs::GetString(PrefsKey::NextBoxGetTime);
    if (!stored.empty()) {
        const std::optional<DateTime> due = DateTimeText::ParseUtc(stored);
        const DateTime now = DateTimeText::Now();
        // Text that does not parse grants nothing and is replaced by a fresh time in
        // ScheduleNextBoxes.
        if (!due) {
            if (luckyBoxLabel) luckyBoxLabel->SetText(LuckyBoxText(0));
        } else if (*due > now) {
            if (luckyBoxLabel) luckyBoxLabel->SetText(LuckyBoxText(user.LuckyBox()));
            // Returning here keeps the pending time; scheduling again is left to the visit that
            // finds it past.
            return;
        } else {
            int count = user.LuckyBox();
            if (count < UserInfo::LUCKYBOX_MAX) {
                const int free = UserInfo::LUCKYBOX_MAX - count;
                // The grant is capped by the free places: with one free and three due, one is
                // given and the other two lapse, because the next time is counted from now.
                const int granted = std::min(free, DueBoxes(*due, now));
                count += granted;
                if (popups)
                    popups->ShowMessageBoxGet("",
                                              engine::TextFormat::Format(engine::Localization::Get("PopupMSG02"),
                                                                         granted),
                                              UIMessageBoxGet::eGetType::LuckyBox, granted);
                user.SaveLuckyBoxToLocal(count);
            } else if (popups) {
                // With a full shelf the player is offered a video to open a box instead; count
                // stays as it is.
                popups->ShowMessageBoxConfirm("", engine::Localization::Get("PopupMSG01"), [] {
                    // The box due now is opened at once, as the shelf has no room for it.
                    VideoAd::instance().Setup(VideoAd::eType::OpenLuckyBox, [] { LuckyBoxDraw::EndViewAd(); }, {});
                });
            }
            if (luckyBoxLabel) luckyBoxLabel->SetText(LuckyBoxText(count));
        }
    }
    ScheduleNextBoxes();
}

// Stores the next time as UTC text, the form LuckyboxProcess parses, and asks the Android bridge
// for a notification after the whole minutes left: at 20:15 the next time is 23:00, so 165
// minutes.
void MainMenu::ScheduleNextBoxes() {
    const DateTime now = DateTimeText::Now();
    const DateTime next = NextBoxTime(now);
    SecurityPlayerPrefs::SetString(PrefsKey::NextBoxGetTime, DateTimeText::ToUtcText(next));
    SecurityPlayerPrefs::Save();
    if (AndroidManager* bridge = AndroidManager::instance)
        bridge->SetPush(int(duration_cast<minutes>(next - now).count()), engine::Localization::Get("Msg_LuckyBoxPush"));
}

void MainMenu::ShowSelectStage() {
    SetActive(selectStagePopup, true);
    SetActive(mainMenu, false);
    SetActive(player3rd, false);
}

void MainMenu::CloseSelectStage() {
    SetActive(mainMenu, true);
    SetActive(player3rd, true);
}

void MainMenu::GoLab() { TorvaneSceneManager::LoadSceneAsync("Lab"); }

void MainMenu::GoEndlessMode() {
    if (StoredLastOpenStage() <= 100) {
        if (PopupManager* popups = PopupManager::instance)
            popups->ShowMessageBoxSimple("", engine::Localization::Get("Msg_EndlessModeExplain"));
        return;
    }
    // The grade must be set before the load, as GameInitializer chooses the battle manager by it.
    Stage::Setup(Stage::kEndlessGrade);
    DestroyMenuMusic();
    TorvaneSceneManager::LoadSceneAsync("Main");
}

void MainMenu::ShowCredit() {
    DestroyMenuMusic();
    TorvaneSceneManager::LoadSceneAsync("Ending");
}

void MainMenu::CloseCredit() {
    if (PopupManager* popups = PopupManager::instance) popups->onBack = nullptr;
}

void MainMenu::ShowMoreGame() { LinkSettings::Open(LinkSettings::instance().makerPage); }

void MainMenu::ViewTuto() {
    if (PopupManager* popups = PopupManager::instance)
        popups->ShowMessageBoxConfirm("", engine::Localization::Get("PopupMSG20"),
                                      [] { LinkSettings::Open(LinkSettings::instance().tutorialVideo); });
}

void MainMenu::ViewAdsForGold() {
    VideoAd::instance().Setup(VideoAd::eType::Gold, [this] { RefreshGold(); }, {});
}

void MainMenu::ViewAds() {
    VideoAd::instance().Setup(VideoAd::eType::VornStone, [this] { RefreshContents(); }, {});
}

void MainMenu::OpenLuckyBox() { CreateLuckyBoxPopup(); }

engine::GameObject* MainMenu::CreateLuckyBoxPopup() {
    PopupManager* popups = PopupManager::instance;
    auto prefab = engine::Resources::Load<engine::Prefab>(kLuckyBoxPopup);
    if (!popups || !prefab) return nullptr;  // a menu built without its popup stack
    engine::GameObject* popup = prefab->Instantiate();
    popups->Push(popup);
    return popup;
}

// Also serves as the popup manager's onBackEmpty handler, set in Start. Focus goes to the safe
// answer, so that a repeated confirm does not quit by accident.
void MainMenu::ExitGame() {
    if (PopupManager* popups = PopupManager::instance)
        if (auto* box = popups->ShowMessageBoxConfirm("", engine::Localization::Get("Msg_ExitGame"),
                                                      [] { engine::Application::Quit(); }))
            box->FocusSafeAnswer();
}

const engine::MessageTable* MainMenu::Messages() const {
    // The strings are what senders use, so renaming a method must leave its string as it is. The
    // static table is built on the first call and shared by later menus.
    static const auto table = engine::MessageTable::Of<MainMenu>({
        {"Setup", &MainMenu::Setup},
        {"ShowSelectStage", &MainMenu::ShowSelectStage},
        {"CloseSelectStage", &MainMenu::CloseSelectStage},
        {"GoLab", &MainMenu::GoLab},
        {"GoEndlessMode", &MainMenu::GoEndlessMode},
        {"ShowCredit", &MainMenu::ShowCredit},
        {"ExitGame", &MainMenu::ExitGame},
    });
    return &table;
}

}  // namespace game
