/*
 * Reads the live screen and battle state afresh on each call and keeps nothing in between.
 * StateFingerprint feeds names, texts, flags and numbers in a fixed sequence into a running hash,
 * so the order of visiting counts as much as the values. ScreenName builds a readable path
 * instead, from the scene outward. With no popup manager or battle manager present, that part adds
 * nothing.
 */
#include "game/flow/ScreenState.h"

#include <cmath>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/AdScreen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "game/battle/BattleManager.h"
#include "game/battle/InGameResultPopup.h"
#include "game/controls/UIBalance.h"
#include "game/flow/SelectStage.h"
#include "game/popups/PopupManager.h"
#include "game/common/GameUnit.h"

namespace game {

namespace {
class Fnv {
public:
    void Add(std::string_view s) {
        for (unsigned char c : s) Byte(c);
        Byte(0xff);  // "ab"+"c" is not "a"+"bc"
    }
    void Add(int64_t v) {
        // Eight bytes go in, lowest first, whatever the machine's byte order; the unsigned cast
        // makes the shift of a negative value plain bit copying.
        for (int i = 0; i < 8; ++i) Byte(uint8_t(uint64_t(v) >> (8 * i)));
    }
    uint64_t value() const { return h_; }

private:
    // The multiply after each xor makes the result depend on byte order, and unsigned overflow
    // simply wraps.
    void Byte(uint8_t b) { h_ = (h_ ^ b) * 1099511628211ull; }
    uint64_t h_ = 1469598103934665603ull;
};

}  // namespace

uint64_t StateFingerprint() {
    Fnv f;
    f.Add(engine::SceneManager::GetActiveScene().name);
    f.Add(int64_t(engine::AdScreen::current() != nullptr));
    // A popup that is hidden but still stacked counts too, marked "-", so hiding one changes the
    // result even when the stack keeps its length.
    if (PopupManager* popups = PopupManager::instance)
        for (const auto& p : popups->popupStack)
            if (engine::GameObject* g = p.Get()) f.Add(g->name + (g->activeInHierarchy() ? "+" : "-"));
    if (engine::Engine* e = engine::Engine::Current())
        e->ForEachRoot([&](engine::GameObject* g) {
            if (g->activeInHierarchy()) f.Add(g->name);
        });
    std::vector<engine::UILabel*> labels;
    ActiveComponents(labels);
    for (engine::UILabel* l : labels) f.Add(l->text());
    std::vector<engine::UIButton*> buttons;
    ActiveComponents(buttons);
    for (engine::UIButton* b : buttons) f.Add(int64_t(b->isActiveAndEnabled() && b->isEnabled()));
    std::vector<engine::UIToggle*> toggles;
    ActiveComponents(toggles);
    for (engine::UIToggle* t : toggles) f.Add(int64_t(t->value()));
    f.Add(int64_t(std::lround(engine::Time::timeScale * 100)));
    if (BattleManager* bm = BattleManager::instance()) {
        f.Add(int64_t(bm->onPlaying));
        f.Add(BattleManager::killMonsterCountInTime);
        if (GameUnit* player = bm->GetLocalGameUnit()) {
            f.Add(player->health());
            const glm::vec3 at = player->transform()->position();
            // Position counts in tenths of a unit, so drift within one rounding step is no change:
            // 1.21 and 1.24 both give 12.
            for (float v : {at.x, at.y, at.z}) f.Add(std::lround(v * 10));
        }
    }
    return f.value();
}

// Parts are appended in a fixed order with the advert last: options open in "Main" under an advert
// give "Main > options > advert".
std::string ScreenName() {
    std::string name = engine::SceneManager::GetActiveScene().name;
    if (name.empty()) name = "(loading)";
    // Pages shown over a scene without the popup stack: the options, the result, a stage list.
    auto shown = [](auto* c) { return c && c->isActiveAndEnabled(); };
    if (auto* options = engine::FindObjectOfType<UIBalance>(); options && options->isOpen()) name += " > options";
    if (shown(engine::FindObjectOfType<InGameResultPopup>())) name += " > result";
    if (shown(engine::FindObjectOfType<SelectStage>())) name += " > stage list";
    if (PopupManager* popups = PopupManager::instance)
        for (const auto& p : popups->popupStack)
            if (engine::GameObject* g = p.Get(); g && g->activeInHierarchy()) name += " > " + g->name;
    if (engine::AdScreen::current()) name += " > advert";
    return name;
}

}  // namespace game
