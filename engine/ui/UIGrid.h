#pragma once
#include "engine/core/Behaviour.h"
#include <vector>
#include "engine/core/Signal.h"

namespace engine {

class Transform;

// Lays its children out in cells of a fixed size, row by row (or column by column), from the
// top-left, maxPerLine to a line (0 = one line).
class UIGrid : public Behaviour {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    float cellWidth = 200, cellHeight = 200;
    int maxPerLine = 0;
    bool hideInactive = true;
    bool repositionNow = false;  // lay out on the next update

    Signal<> onReposition;

    void Reposition();
    void Start() override;
    void Update() override;
};

// Children in the order a grid or table lays them out.
void CollectLayoutChildren(Transform* parent, bool hideInactive, bool alphabetic, std::vector<Transform*>& out);

}  // namespace engine
