#include <set>
#include <string>
#include <vector>

#include "content/templates/PopupTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UISprite.h"
#include "game/flow/Stage.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxGet.h"
#include "game/popups/UIMessageBoxSimple.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using game::PopupManager;

namespace {

class PopupManagerTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        content::RegisterPopupTemplates();
        Localization::LoadResource("Assetbundle/DataTable/Localization");
        GameObject* go = GameObject::Create("PopupManager", rootObject->transform());
        manager = go->AddComponent<PopupManager>();
        Step();
    }
    void TearDown() override {
        Localization::Clear();
        UITest::TearDown();
    }
    // A popup with a panel of its own and one on a child.
    GameObject* MakePopup(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<UIPanel>();
        GameObject::Create("Inner", go->transform())->AddComponent<UIPanel>();
        return go;
    }
    static int Depth(GameObject* popup) { return popup->GetComponent<UIPanel>()->depth; }
    void BackKey() {
        UITouchDispatcher::PressBackKey();
        Step();
    }
    PopupManager* manager = nullptr;
};

TEST_F(PopupManagerTest, PushHandsOutDepthsAndPopReusesThem) {
    EXPECT_EQ(PopupManager::instance, manager);
    GameObject* a = MakePopup("A");
    GameObject* b = MakePopup("B");
    manager->Push(a);
    manager->Push(b);
    // Depths start at 10 and every panel in a popup takes one: A gets 10 and its inner panel 11,
    // so B starts at 12. Once B is popped, 12 is free again and goes to C.
    EXPECT_EQ(Depth(a), 10);
    EXPECT_EQ(a->transform()->Find("Inner")->gameObject()->GetComponent<UIPanel>()->depth, 11);
    EXPECT_EQ(Depth(b), 12);
    EXPECT_EQ(a->transform()->parent(), manager->transform());
    EXPECT_TRUE(manager->IsVisiblePopup(b));
    EXPECT_EQ(manager->GetPopup("B"), b);

    manager->Pop(b);
    EXPECT_FALSE(manager->IsVisiblePopup(b));
    EXPECT_NE(GameObject::Find("B"), nullptr);  // destroyed one frame later
    Step(1.0 / 60, 2);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    GameObject* c = MakePopup("C");
    manager->Push(c);
    EXPECT_EQ(Depth(c), 12);
}

TEST_F(PopupManagerTest, PoppingFromTheMiddleKeepsNewPopupsOnTop) {
    GameObject* a = MakePopup("A");
    GameObject* b = MakePopup("B");
    GameObject* c = MakePopup("C");
    manager->Push(a);
    manager->Push(b);
    manager->Push(c);
    manager->Pop(b, false);
    // The stack is shorter now, but C keeps the depth it got above B. By the steps of two used
    // here that is 14, so a depth worked out from the number of open popups would put D at 14 as
    // well, level with C. D has to be placed by the highest depth in use.
    EXPECT_EQ(manager->popupStack.size(), 2u);
    EXPECT_NE(GameObject::Find("B"), nullptr);  // not destroyed without the flag
    GameObject* d = MakePopup("D");
    manager->Push(d);
    EXPECT_GT(Depth(d), Depth(c));

    BackKey();  // closes the new top
    EXPECT_FALSE(manager->IsVisiblePopup(d));
    EXPECT_TRUE(manager->IsVisiblePopup(c));
    EXPECT_TRUE(manager->IsVisiblePopup(a));
}

// A placed screen covers the scene and stays off the back key; a box already asking stays over
// it, and what is pushed later comes over it even when a popup under it closes first.
TEST_F(PopupManagerTest, APlacedScreenStaysOffTheBackKeyAndUnderTheBoxes) {
    GameObject* box = MakePopup("Box");
    GameObject* screen = MakePopup("Screen");
    manager->Push(box);
    manager->PlaceScreen(screen);
    EXPECT_EQ(screen->transform()->parent(), manager->transform());
    EXPECT_GT(Depth(screen), 0);
    EXPECT_GT(Depth(box), screen->transform()->Find("Inner")->gameObject()->GetComponent<UIPanel>()->depth);
    EXPECT_FALSE(manager->IsVisiblePopup(screen));

    BackKey();  // closes the box, not the screen
    EXPECT_FALSE(manager->IsVisiblePopup(box));
    BackKey();
    Step();
    EXPECT_NE(GameObject::Find("Screen"), nullptr);
    GameObject* next = MakePopup("Next");
    manager->Push(next);
    EXPECT_GT(Depth(next), screen->transform()->Find("Inner")->gameObject()->GetComponent<UIPanel>()->depth);
}

TEST_F(PopupManagerTest, BackKeyFallsBackToTheScreensActions) {
    std::vector<std::string> calls;
    BackKey();  // neither action: nothing happens
    manager->onBackEmpty = [&] { calls.push_back("empty"); };
    BackKey();
    manager->onBack = [&] { calls.push_back("back"); };
    // Both actions are set now and only onBack runs, so it takes precedence. onBackEmpty had its
    // turn while it was the only one, which gives the order empty, back.
    BackKey();
    manager->Push(MakePopup("A"));
    BackKey();  // a popup open: it closes instead
    EXPECT_TRUE(manager->popupStack.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"empty", "back"}));
    Step();  // no key this frame
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PopupManagerTest, LoadingIndicatorHoldsPopupsAndLetsTheBackActionRun) {
    int backs = 0;
    manager->onBack = [&] { ++backs; };
    GameObject* a = MakePopup("A");
    manager->Push(a);
    GameObject* indicator = manager->ShowLoadingIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->name, "Popup LoadingIndicator");
    EXPECT_TRUE(manager->onLoading);
    BackKey();
    // The indicator sits on the stack itself, so A and the indicator make two. While it is up, the
    // back key closes neither of them and goes to onBack.
    EXPECT_EQ(manager->popupStack.size(), 2u);
    EXPECT_EQ(backs, 1);
    manager->Pop(indicator);
    EXPECT_FALSE(manager->onLoading);
    BackKey();
    // With loading over, the key closes A again, and onBack stays at its single call.
    EXPECT_FALSE(manager->IsVisiblePopup(a));
    EXPECT_EQ(backs, 1);
}

TEST_F(PopupManagerTest, LoadingTipsComeFromTheStagesRange) {
    struct Case {
        int stage, first, last;
    };
    for (Case c : {Case{1, 1, 8},
                   {3, 1, 8},
                   {4, 1, 19},
                   {20, 1, 19},
                   {21, 11, 29},
                   {50, 11, 29},
                   {51, 20, 39},
                   {99, 20, 39},
                   {100, 27, 41},
                   {101, 27, 41}}) {
        int first = 0, last = 0;
        PopupManager::LoadingTipRange(c.stage, first, last);
        EXPECT_EQ(first, c.first) << c.stage;
        EXPECT_EQ(last, c.last) << c.stage;
    }
    game::Stage::nowStageGrade = 3;
    std::set<std::string> seen;
    for (int i = 0; i < 80; ++i) {
        GameObject* ind = manager->ShowLoadingIndicator();
        auto* message = ind->transform()->Find("Anchor Center/Message")->gameObject();
        std::string key = message->GetComponent<UILocalize>()->key;
        seen.insert(key);
        EXPECT_EQ(message->GetComponent<UILabel>()->text(), Localization::Get(key));
        manager->Pop(ind);
    }
    std::set<std::string> all;
    for (int i = 1; i <= 8; ++i) all.insert("Loading" + std::to_string(i));
    EXPECT_EQ(seen, all);  // every tip of the range, nothing outside it
}

TEST_F(PopupManagerTest, ConfirmRunsOnlyThePressedButtonsCallbackAndCloses) {
    for (bool ok : {true, false}) {
        std::vector<std::string> calls;
        auto* box = manager->ShowMessageBoxConfirm(
            "Title", "Sure?", [&] { calls.push_back("ok"); }, [&] { calls.push_back("cancel"); });
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title->text(), "Title");
        EXPECT_EQ(box->message->text(), "Sure?");
        if (ok)
            box->OnClickOK();
        else
            box->OnClickCancel();
        box->OnClickOK();  // a second press before it goes away does nothing
        EXPECT_EQ(calls, (std::vector<std::string>{ok ? "ok" : "cancel"}));
        EXPECT_TRUE(manager->popupStack.empty());
        Step(1.0 / 60, 2);
    }
    // A box without callbacks closes too; the buttons' labels take new keys.
    auto* box = manager->ShowMessageBoxConfirm("", "No callbacks");
    box->SetLocalizeOKName("Buy");
    box->SetLocalizeCancelName("Close");
    EXPECT_EQ(box->buttonOKName->text(), Localization::Get("Buy"));
    EXPECT_EQ(box->buttonCancelName->text(), Localization::Get("Close"));
    box->OnClickCancel();
    EXPECT_TRUE(manager->popupStack.empty());
}

TEST_F(PopupManagerTest, SimpleBoxOkButtonIsClickable) {
    int oks = 0;
    auto* box = manager->ShowMessageBoxSimple("", "Hello", [&] { ++oks; });
    ASSERT_NE(box, nullptr);
    Step();
    // The OK button sits 120 units below the centre.
    UITouchDispatcher::FingerDown(0, Px({0, -120}));
    // Down and up by the same finger at the same point make a click. The callback has run and the
    // box has left the stack when this returns, with no further frame needed.
    UITouchDispatcher::FingerUp(0, Px({0, -120}));
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(manager->popupStack.empty());
}

TEST_F(PopupManagerTest, GetBoxShowsTheRewardByType) {
    using T = game::UIMessageBoxGet::eGetType;
    struct Case {
        T type;
        int count;
        const char* sprite;
        const char* value;
    };
    for (Case c : {Case{T::LuckyBox, 1500000, "RewardBox", "1500K"},
                   {T::LuckyBox, 12345, "RewardBox", "12,345"},
                   {T::LuckyBox, 2000000000, "RewardBox", "2000M"},
                   {T::LuckyBox, 999999, "RewardBox", "999,999"},
                   {T::VornStone, 12345, "VORNSTONE", "12345"},
                   {T::Gold, 1500000, "icon_cash", "1500000"}}) {
        SCOPED_TRACE(c.count);
        int oks = 0;
        auto* box = manager->ShowMessageBoxGet("", "You got it", c.type, c.count, [&] { ++oks; });
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->image->spriteName, c.sprite);
        EXPECT_EQ(box->value->text(), c.value);
        box->Close();
        EXPECT_EQ(oks, 1);
    }
    // An unknown type leaves picture and amount as they were.
    auto* box = manager->ShowMessageBoxGet("", "", static_cast<T>(7), 5);
    EXPECT_EQ(box->image->spriteName, "RewardBox");
    EXPECT_EQ(box->value->text(), "");
}

TEST_F(PopupManagerTest, MessageBoxPlaysItsSoundWheneverItIsEnabled) {
    AudioMixer::ClearHistory();
    GameObject* go = GameObject::Create("Popup Sound");
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = AudioClip::Synthesize(
        "popup_open", 0.2f, [](float) { return 0.5f; }, 1000);
    go->AddComponent<game::UIMessageBoxSimple>();
    EXPECT_EQ(AudioMixer::history().size(), 1u);
    go->SetActive(false);
    go->SetActive(true);
    ASSERT_EQ(AudioMixer::history().size(), 2u);
    EXPECT_EQ(AudioMixer::history().back().clip->name, "popup_open");
    // Without a source a box shows silently.
    GameObject::Create("Silent")->AddComponent<game::UIMessageBoxSimple>();
    EXPECT_EQ(AudioMixer::history().size(), 2u);
}

TEST_F(PopupManagerTest, BackKeyOnAMessageBoxGivesItsDismissingAnswer) {
    // A box closed by the back key answers as its close button would, so a flow waiting on
    // the answer (the next stage, a paused game) goes on.
    std::vector<std::string> calls;
    auto* get = manager->ShowMessageBoxGet("", "A box", game::UIMessageBoxGet::eGetType::LuckyBox, 1,
                                           [&] { calls.push_back("get"); });
    auto* confirm = manager->ShowMessageBoxConfirm(
        "", "Sure?", [&] { calls.push_back("ok"); }, [&] { calls.push_back("cancel"); });
    auto* simple = manager->ShowMessageBoxSimple("", "Note", [&] { calls.push_back("simple"); });
    ASSERT_TRUE(get && confirm && simple);
    BackKey();
    BackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"simple", "cancel"}));
    EXPECT_TRUE(manager->IsVisiblePopup(get->gameObject()));
    Time::timeScale = 0.0f;  // a paused game: the box still answers and goes away
    BackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"simple", "cancel", "get"}));
    EXPECT_TRUE(manager->popupStack.empty());
    Step(1.0 / 60, 2);
    EXPECT_EQ(GameObject::Find("Popup MessageBoxIMG"), nullptr);
    Time::timeScale = 1.0f;
}

TEST_F(PopupManagerTest, CallbacksMayReplaceThemselvesOpenPopupsOrCloseTheManager) {
    // A back action that clears itself as it runs (a screen closing), and a box whose answer
    // re-arms the box's own callback: neither may run out of a freed callback.
    std::string seen;
    // The 64 characters are too long for the small buffer inside common strings, so the text lives
    // in memory owned by the callback. Clearing onBack while it runs would free that text before
    // the next line reads it, unless the manager keeps the running callback alive, for example by
    // calling a copy.
    manager->onBack = [this, &seen, tag = std::string(64, 'b')] {
        manager->onBack = nullptr;
        seen += tag.substr(0, 1);
    };
    BackKey();
    EXPECT_EQ(seen, "b");

    auto* box = manager->ShowMessageBoxSimple("", "Reuse");
    // The same trap for a box: the callback empties the member it was started from and then still
    // uses its captured text.
    box->onClickOK = [&seen, &box, tag = std::string(64, 'k')] {
        box->onClickOK = nullptr;
        seen += tag.substr(0, 1);
    };
    box->OnClickOK();
    EXPECT_EQ(seen, "bk");

    // An answer that opens the next box: the new box sits above everything still open and
    // the answered one closes.
    GameObject* below = MakePopup("Below");
    manager->Push(below);
    game::UIMessageBoxSimple* next = nullptr;
    // Next is opened from inside First's answer, so the box on top need not be the one that was
    // answered. Closing has to take First itself off the stack, wherever it lies.
    auto* first = manager->ShowMessageBoxSimple("", "First", [&] { next = manager->ShowMessageBoxSimple("", "Next"); });
    first->OnClickOK();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(manager->IsVisiblePopup(first->gameObject()));
    EXPECT_GT(next->GetComponent<UIPanel>()->depth, Depth(below));
    Step(1.0 / 60, 2);

    // An answer that closes the box itself and then the whole manager.
    auto* last = manager->ShowMessageBoxSimple("", "Last", [&] {
        // Both are destroyed while Last is still inside its own click. Popups are children of the
        // manager, so Last goes down with it, and the code that runs after the callback must cope
        // with a manager that is being destroyed.
        Object::Destroy(next->gameObject());
        Object::Destroy(manager->gameObject());
    });
    last->OnClickOK();
    Step(1.0 / 60, 2);
    EXPECT_EQ(PopupManager::instance, nullptr);
    EXPECT_EQ(GameObject::Find("Popup MessageBoxSimple"), nullptr);
}

TEST_F(PopupManagerTest, DestroyingTheManagerClearsTheInstance) {
    manager->onBack = [] {};
    Object::Destroy(manager->gameObject());
    // The static instance is cleared as the object is destroyed, within one frame, so code that
    // checks it sees null and not a dead manager.
    Step();
    EXPECT_EQ(PopupManager::instance, nullptr);
}

// Keys and gamepads: each box opens with the focus on its confirming button, a question whose
// answer loses something on Cancel, and pressing the focus answers as a click does.
TEST_F(PopupManagerTest, BoxesOpenWithTheFocusOnTheirAnswer) {
    auto focusedName = [] {
        GameObject* f = UINavigation::Focused();
        return f ? f->name : std::string("nothing");
    };
    auto* simple = manager->ShowMessageBoxSimple("", "Note");
    Step();
    EXPECT_EQ(focusedName(), "ButtonOK");
    simple->Dismiss();
    Step(1.0 / 60, 2);

    std::vector<std::string> calls;
    manager->ShowMessageBoxConfirm(
        "", "Buy?", [&] { calls.push_back("ok"); }, [&] { calls.push_back("cancel"); });
    Step();
    EXPECT_EQ(focusedName(), "ButtonOK");
    UINavigation::Push(UINavCommand::PressDown);
    UINavigation::Push(UINavCommand::PressUp);
    UINavigation::Update();
    Step(1.0 / 60, 2);

    auto* quit = manager->ShowMessageBoxConfirm(
        "", "Quit?", [&] { calls.push_back("quit"); }, [&] { calls.push_back("stay"); });
    quit->FocusSafeAnswer();
    Step();
    EXPECT_EQ(focusedName(), "ButtonCancel");
    UINavigation::Push(UINavCommand::PressDown);
    UINavigation::Push(UINavCommand::PressUp);
    UINavigation::Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "stay"}));
}

}  // namespace
