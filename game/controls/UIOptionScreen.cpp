/*
 * Fills a popup list with screen sizes, each item carrying its glm::ivec2 as data, and applies the
 * chosen one to Screen. Awake remembers the device size, builds the items, selects the current one
 * and only then listens for changes.
 */
#include "game/controls/UIOptionScreen.h"

#include <any>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIPopupList.h"
#include "game/persistence/PrefsKey.h"

namespace game {

namespace {
using engine::PlayerPrefs;
using engine::Screen;

// At an aspect of 16:9, width 1280 gives height 720; rounding keeps a result just under a whole
// number from losing a line.
int HeightAtAspect(int width) { return int(std::lround(float(width) / Screen::aspect())); }
}  // namespace

void UIOptionScreen::Awake() {
    if (!list) list = GetComponent<engine::UIPopupList>();
    // Width and height are written together, so one missing key replaces both and the pair always
    // comes from the same screen.
    if (!PlayerPrefs::HasKey(PrefsKey::DeviceWidth) || !PlayerPrefs::HasKey(PrefsKey::DeviceHeight)) {
        PlayerPrefs::SetInt(PrefsKey::DeviceWidth, Screen::width);
        PlayerPrefs::SetInt(PrefsKey::DeviceHeight, Screen::height);
    }
    if (!list) return;
    const glm::ivec2 device(PlayerPrefs::GetInt(PrefsKey::DeviceWidth), PlayerPrefs::GetInt(PrefsKey::DeviceHeight));
    list->Clear();
    list->AddItem(fmt::format("{0} x {1}[Default]", device.x, device.y), device);
    for (int width : {1280, 1920, 2560})
        if (width != device.x)
            list->AddItem(fmt::format("{0} x {1}", width, HeightAtAspect(width)),
                          glm::ivec2(width, HeightAtAspect(width)));
    // Only widths are compared, and the first match wins. With no match the list's value is left
    // as it is.
    for (size_t i = 0; i < list->items.size(); ++i)
        if (std::any_cast<glm::ivec2>(list->itemData[i]).x == Screen::width) {
            list->SetValue(list->items[i]);
            break;
        }
    // Subscribed last, so selecting the initial item above cannot reach OnChange and set the
    // resolution.
    list->onChange.Add([this] { OnChange(); });
}

void UIOptionScreen::OnChange() {
    // The pointer form of any_cast gives null for data of another type instead of throwing, so
    // such data is ignored along with a size already in use.
    const auto* size = list ? std::any_cast<glm::ivec2>(&list->data()) : nullptr;
    if (!size || (size->x == Screen::width && size->y == Screen::height)) return;
    // The window keeps its mode: full screen is a setting of its own on the desktop.
    Screen::SetResolution(size->x, size->y, Screen::fullScreen);
}

void UIOptionScreen::SetupResolution() { Screen::SetResolution(1280, HeightAtAspect(1280), Screen::fullScreen); }

}  // namespace game
