#pragma once
#include <string>
#include <string_view>
#include "engine/core/Behaviour.h"

namespace engine {

// Shows the localised text of `key` on the label of its object: when enabled, when told
// "OnLocalize", and whenever the language or the table changes. An empty key takes the
// label's text as the key.
class UILocalize : public Behaviour {
public:
    UILocalize() { wantsUpdate_ = false; }

    std::string key;

    // Sets the label's text directly (the key stays).
    void SetValue(std::string_view text);
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;
    const MessageTable* Messages() const override;

private:
    int listenerId_ = 0;
    // What was last shown: enabled again with nothing changed, the label is left as it is
    // (banners and effects switch on often, and the text would be looked up and laid out anew).
    uint64_t shownGeneration_ = 0;
    std::string shownKey_;
    std::string shownText_;
};

}  // namespace engine
