/*
 * Builds the end-of-run popup: backgrounds, headings, statistics and buttons, all stored in the
 * fields of an InGameResultPopup on the root. Several parts are stacked on the same spot with one
 * of them on at first, and the popup component chooses between them later through the stored
 * objects. Button clicks go back to that component.
 */
#include "content/templates/ResultPopupTemplate.h"

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "game/battle/InGameResultPopup.h"

namespace content {

namespace {
using engine::GameObject;
using engine::UISprite;
using game::InGameResultPopup;

// The backgrounds, headings and button row follow from these sizes, but the statistics start at a
// fixed y of 120 and must be moved by hand if the height changes.
constexpr int kWidth = 760, kHeight = 600;
constexpr glm::vec4 kValueColour{0.49f, 0.78f, 0.82f, 1.0f};

void DefineSprites() {
    for (const char* emblem : {"emblem_dead", "emblem_clear", "emblem_allclear", "emblem_portal", "emblem_endless"})
        kit::DefineSprite(kit::kCommonAtlas, emblem, 128, 128);
}

// A heading: its emblem and localised text, off until the popup's type turns it on.
GameObject* Heading(GameObject& parent, const char* name, const char* emblem, const char* key, glm::vec4 colour) {
    // All headings share y 230, which is 300 - 70, so at most one should be on at a time.
    GameObject* go = kit::Child(parent, name, {0, kHeight * 0.5f - 70, 0});
    kit::Sprite(*go, "Emblem", emblem, {-200, 0}, {96, 96}, 4, UISprite::Type::Simple);
    engine::UILabel* text = kit::Localized(kit::Label(*go, "Text", {40, 0}, 440, 46, 4), key);
    text->color = colour;
    go->SetActive(false);
    return go;
}

// One line of statistics: the localised name on the left, the value on the right.
engine::UILabel* Stat(GameObject& parent, const char* name, const char* key, float y, GameObject** group = nullptr) {
    GameObject* row = kit::Child(parent, name, {0, y, 0});
    engine::UILabel* caption = kit::Localized(kit::Label(*row, "Name", {-140, 0}, 320, 28, 4), key);
    caption->alignment = engine::UIAlignment::Left;
    engine::UILabel* value = kit::Label(*row, "Value", {170, 0}, 240, 30, 4);
    value->alignment = engine::UIAlignment::Right;
    value->color = kValueColour;
    // The row object is handed out only on request, for lines that must be shown or hidden whole,
    // caption and value together.
    if (group) *group = row;
    return value;
}

// The backgrounds have the same sprite, place and depth and differ only in tint, so just one is
// meant to be on.
GameObject* Background(GameObject& parent, const char* name, glm::vec4 colour, bool on) {
    UISprite* s = kit::Sprite(parent, name, "popup_frame", {0, 0}, {kWidth, kHeight}, 1);
    s->color = colour;
    s->gameObject()->SetActive(on);
    return s->gameObject();
}

void BuildResultPopup(GameObject& root) {
    GameObject* centre = kit::Backdrop(root, 0.55f);
    auto* p = root.AddComponent<InGameResultPopup>();
    p->UIPanel = &root;
    p->normalBackground = Background(*centre, "NormalBackground", glm::vec4(1.0f), true);
    p->diedBackground = Background(*centre, "DiedBackground", {0.75f, 0.35f, 0.35f, 1.0f}, false);
    p->selectBackground = Background(*centre, "SelectBackground", {0.5f, 0.5f, 0.55f, 1.0f}, false);

    p->diedLabel = Heading(*centre, "DiedLabel", "emblem_dead", "Result_Died", {1.0f, 0.36f, 0.36f, 1.0f});
    p->portalOutClearLabel =
        Heading(*centre, "PortalOutClearLabel", "emblem_portal", "Result_Clear", {1.0f, 0.85f, 0.4f, 1.0f});
    p->allStageClearLabel =
        Heading(*centre, "AllStageClearLabel", "emblem_allclear", "Result_AllClear", {0.8f, 0.6f, 1.0f, 1.0f});

    // Rows are placed relative to this object: the last one, at -252, lies at -132 from the
    // centre, above the buttons at -240.
    GameObject* stats = kit::Child(*centre, "Stats", {0, 120, 0});
    float y = 0;
    const float step = -42;
    // Kills and score share the first row at y 0. Both row objects are kept so that the popup can
    // swap them; the score starts hidden.
    p->labelKillMonsterCount = Stat(*stats, "MonsterCount", "Result_Kills", y, &p->monsterCount);
    p->labelKillMonsterEpoint = Stat(*stats, "MonsterEpoint", "Result_Score", y, &p->monsterEpoint);
    p->monsterEpoint->SetActive(false);
    // The step is added before the call, so this row lies at -42, the next at -84, and so on. A
    // new row inserted here pushes the later ones down.
    p->labelHeadshotCount = Stat(*stats, "Headshots", "Result_Headshots", y += step);
    p->labelKickshotCount = Stat(*stats, "Kicks", "Result_Kicks", y += step);
    p->labelTotalPlayTime = Stat(*stats, "PlayTime", "Result_Time", y += step);
    p->labelTotalGetGold = Stat(*stats, "Gold", "Result_TotalGold", y += step);
    p->labelTotalGetVornStone = Stat(*stats, "VornStone", "Result_TotalVornStone", y += step);
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): every row steps y, the last too
    p->labelAdditionalReward = Stat(*stats, "AdditionalReward", "Result_Bonus", y += step);

    // Each click handler copies this Ref and tests it, so a click does nothing once the popup
    // component is gone.
    engine::Ref<InGameResultPopup> ref(p);
    const float buttons = -kHeight * 0.5f + 60;
    p->retryButton = kit::Button(*centre, "RetryButton", {-255, buttons}, "Retry",
                                 [ref] {
                                     if (ref) ref->Retry();
                                 })
                         ->transform()
                         ->parent()
                         ->gameObject();
    // This button, NextButton and TweetButton all stand at x 0. Only this one starts on; whoever
    // shows another must hide it, or they overlap.
    p->selectStageButton = kit::Button(*centre, "SelectStageButton", {0, buttons}, "SelectStage",
                                       [ref] {
                                           if (ref) ref->StageSelect();
                                       })
                               ->transform()
                               ->parent()
                               ->gameObject();
    p->nextButton = kit::Button(*centre, "NextButton", {0, buttons}, "Credits",
                                [ref] {
                                    if (ref) ref->GoEnding();
                                })
                        ->transform()
                        ->parent()
                        ->gameObject();
    p->nextButton->SetActive(false);
    p->tweetButton = kit::Button(*centre, "TweetButton", {0, buttons}, "Share",
                                 [ref] {
                                     if (ref) ref->Tweet();
                                 })
                         ->transform()
                         ->parent()
                         ->gameObject();
    p->tweetButton->SetActive(false);
    // The popup gets no pointer to this button, so unlike the others it cannot be switched through
    // a field.
    kit::Button(*centre, "MainMenuButton", {255, buttons}, "MainMenu", [ref] {
        if (ref) ref->GoMainMenu();
    });

    // The white cover the ending is left under.
    UISprite* fade = kit::Sprite(root, "EndFade", "popup_dim", {0, 0}, {4096, 4096}, 20, UISprite::Type::Simple);
    // White tint over the dim sprite. The cover hangs from the root and not from the centre, and
    // its depth of 20 puts it above the parts at depths 1 to 4.
    fade->color = glm::vec4(1.0f);
    p->EndFade = fade->gameObject();
    p->EndFade->SetActive(false);
}
}  // namespace

void RegisterResultPopupTemplate() {
    DefineSprites();
    kit::Template("Study_Prefabs/InGameResultPopup", BuildResultPopup);
}

}  // namespace content
