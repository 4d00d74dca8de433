#pragma once
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"

namespace engine {

// Lays its children out in rows of `columns` (0 = one row), each cell as large as the widgets
// of the child in it: columns take their widest child, rows their tallest, from the top-left
// going down (or up).
class UITable : public Behaviour {
public:
    enum class Direction { Down, Up };
    enum class Sorting { None, Alphabetic };

    int columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    glm::vec2 padding{0};
    bool hideInactive = true;
    bool repositionNow = false;

    Signal<> onReposition;

    void Reposition();
    void Start() override;
    void Update() override;
};

}  // namespace engine
