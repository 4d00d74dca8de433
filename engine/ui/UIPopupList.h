#pragma once
#include <any>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {

class UILabel;
class GameObject;

// A drop-down list: a click opens the items below the widget, in a panel over everything;
// a click on an item selects it, a press anywhere else closes the list. Each item may carry
// data. onChange fires when the selected value changes.
class UIPopupList : public Behaviour {
public:
    UIPopupList() { wantsUpdate_ = false; }

    std::vector<std::string> items;
    std::vector<std::any> itemData;
    UILabel* textLabel = nullptr;  // shows the value
    std::string atlas;
    std::string backgroundSprite;
    int fontSize = 20;
    int itemHeight = 30;

    Signal<> onChange;
    static inline UIPopupList* current = nullptr;

    const std::string& value() const { return value_; }
    // Selects the item with this text (any text is accepted, as the list shows it).
    void SetValue(std::string_view v);
    // The data of the selected item, empty when none.
    const std::any& data() const;
    int selectedIndex() const;

    void AddItem(std::string text, std::any data = {});
    void Clear();

    bool isOpen() const { return static_cast<bool>(dropDown_); }
    void Show();
    void Close();
    GameObject* dropDown() const { return dropDown_.Get(); }

    void Awake() override;
    void OnDisable() override;
    void OnClick();
    const MessageTable* Messages() const override;

private:
    std::string value_;
    Ref<GameObject> dropDown_;
};

}  // namespace engine
