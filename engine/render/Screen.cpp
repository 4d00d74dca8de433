/*
 * Holds at most one pending resolution request; a second SetResolution before
 * TakeResolutionRequest overwrites the first, so the newest wins.
 */
#include "engine/render/Screen.h"

namespace engine {

namespace {
struct Request {
    bool pending = false;
    int w = 0, h = 0;
    bool full = false;
} request;
}  // namespace

void Screen::SetResolution(int w, int h, bool full) {
    if (w <= 0 || h <= 0) return;
    request = {true, w, h, full};
    // The size changes at once, so aspect() already follows before the request is taken.
    width = w;
    height = h;
    fullScreen = full;
}

bool Screen::TakeResolutionRequest(int& w, int& h, bool& full) {
    if (!request.pending) return false;
    w = request.w;
    h = request.h;
    full = request.full;
    request.pending = false;
    return true;
}

}  // namespace engine
