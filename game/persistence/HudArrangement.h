#pragma once
#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace game {

// The player's arrangement of one touch layout's battle buttons: for each button, how far it sits
// from where the layout puts it (UI units) and how large it is against the layout's size. What
// is not arranged keeps the layout's own place, so a layout that moves its buttons for another
// window shape carries the player's changes along.
struct HudArrangement {
    enum class Button { Stick, Fire, Zoom, Reload, Jump, Weapon, Kick, Rocket, Stim, Count };
    static constexpr size_t kButtons = size_t(Button::Count);
    static constexpr float kMinScale = 0.6f, kMaxScale = 1.8f;
    // Further than any screen is wide: a stored offset beyond it is damage, not a choice.
    static constexpr float kMaxOffset = 4000.0f;

    struct Place {
        glm::vec2 offset{0.0f};
        float scale = 1.0f;
        bool operator==(const Place&) const = default;
    };
    std::array<Place, kButtons> places{};

    Place& operator[](Button b) { return places[size_t(b)]; }
    const Place& operator[](Button b) const { return places[size_t(b)]; }
    bool operator==(const HudArrangement&) const = default;
    bool IsDefault() const { return *this == HudArrangement{}; }

    // The stored name of a button ("Stick", "Fire", ...).
    static std::string_view Name(Button b);

    // {"Fire": {"x": -40, "y": 12, "s": 1.2}, ...}: only what differs from the layout. A button
    // whose entry is damaged, out of range or unknown keeps the layout's place; the others keep
    // theirs. Text that is no JSON object at all is the layout's own arrangement.
    static HudArrangement Parse(std::string_view json);
    std::string ToJson() const;

    // The stored arrangement of layout 0..2, and storing one (the layout's own arrangement
    // removes the key). The store is flushed by its owner.
    static HudArrangement Load(int layout);
    static void Store(int layout, const HudArrangement& arrangement);
};

}  // namespace game
