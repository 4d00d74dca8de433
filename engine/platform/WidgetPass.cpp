/*
 * Draws the widget toolkit's interface as an overlay and ties its touches and text metrics to the
 * engine. Each Draw brings the atlas textures up to date, gathers the widgets and the ad screen
 * into one draw list, turns that list into quads, triangles and text in the renderer, and flushes
 * them. Rectangles are held as position and size with y growing upward, but texture coordinates as
 * two opposite corners, which matters wherever both are cut together. Connect installs global
 * hooks that use this pass's font, so Disconnect has to run while that font still exists.
 */
#include "engine/platform/WidgetPass.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"

#include "engine/core/Input.h"
#include "engine/platform/FontAtlas.h"
#include "engine/platform/GLRenderer.h"
#include "engine/render/UIAtlasImage.h"
#include "engine/services/AdScreen.h"

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"

namespace engine {

namespace {

// Text metrics for layout from the same fonts the labels are drawn with.
class AtlasFont final : public UIFont {
public:
    // Keeps a reference, so the atlas must outlive this object for as long as it is the current
    // UIFont.
    explicit AtlasFont(FontAtlas& f) : font_(f) {}
    float LineWidth(std::string_view utf8, float size) const override { return font_.LineWidth(utf8, size); }
    float LineHeight(float size) const override { return font_.LineHeight(size); }

private:
    FontAtlas& font_;
};

// The texture name is stored in the atlas itself, where Quad reads it and PackAtlases later
// compares it with its own record.
void BuildAtlas(GLRenderer& gl, UIAtlas& atlas) {
    const UIAtlasImage image = UIAtlasImage::Build(atlas);
    atlas.textureId = gl.UploadRGBA(image.width, image.height, image.rgba.data(), true);
}

// Clips a rectangle and its texture coordinates to `clip`; false when nothing is left.
bool ClipRect(glm::vec4& rect, glm::vec4& uv, const UIRect& clip) {
    float x0 = std::max(rect.x, clip.x), y0 = std::max(rect.y, clip.y);
    float x1 = std::min(rect.x + rect.z, clip.x + clip.width), y1 = std::min(rect.y + rect.w, clip.y + clip.height);
    // Rectangles that merely touch count as empty, and both arguments are then left as they were.
    if (x1 <= x0 || y1 <= y0) return false;
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    // Each new edge takes the texture coordinate at the same fraction of the old rectangle:
    // cutting a 100 wide rectangle at 25 moves a left u of 0 to 0.25 when the right is 1. The
    // division needs a non-zero size, which Piece checks first, and the old rect, so rect is
    // overwritten afterwards.
    glm::vec4 nuv(lerp(uv.x, uv.z, (x0 - rect.x) / rect.z), lerp(uv.y, uv.w, (y0 - rect.y) / rect.w),
                  lerp(uv.x, uv.z, (x1 - rect.x) / rect.z), lerp(uv.y, uv.w, (y1 - rect.y) / rect.w));
    rect = {x0, y0, x1 - x0, y1 - y0};
    uv = nuv;
    return true;
}

}  // namespace

// The boundary points of a radial fill of the unit square: from `origin`, sweeping clockwise from
// `startDeg` (0 = up) through `sweepDeg`, mirrored left-right when `invert`. Returns the count.
int RadialOutline(glm::vec2 origin, float startDeg, float sweepDeg, bool invert, glm::vec2 (&out)[8]) {
    // A mirrored fill is worked out as a clockwise one from the mirrored origin, and the finished
    // points are flipped back at the end.
    if (invert) origin.x = 1.0f - origin.x;
    // Casts a ray from the origin to the nearest side of the square: from the centre at 0 degrees,
    // t is 0.5 and the hit is (0.5, 1).
    auto hit = [&](float deg) {
        glm::vec2 d(std::sin(glm::radians(deg)), std::cos(glm::radians(deg)));
        float t = 1e9f;
        for (int a = 0; a < 2; ++a) {
            // A direction component that is zero but for rounding must be skipped. For a half fill
            // from (0.5, 0) at -90 degrees, the cosine comes out as a tiny negative number, and
            // the bottom edge would then give t = 0 and collapse the hit onto the origin instead
            // of reaching (0, 0).
            if (std::abs(d[a]) < 1e-6f) continue;
            float edge = d[a] > 0 ? 1.0f : 0.0f;
            float ta = (edge - origin[a]) / d[a];
            if (ta >= 0) t = std::min(t, ta);
        }
        return origin + d * (t < 1e9f ? t : 0.0f);
    };
    auto clockwise = [&](glm::vec2 p) {  // angle of p from the origin, clockwise from up, after the start
        float deg = glm::degrees(std::atan2(p.x - origin.x, p.y - origin.y)) - startDeg;
        while (deg < 0) deg += 360.0f;
        while (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    int n = 0;
    out[n++] = hit(startDeg);
    float corners[4];
    glm::vec2 cp[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    // A corner lying on the origin has no direction, as with the quarter fill's (0, 0), so it gets
    // an angle no sweep can reach.
    for (int i = 0; i < 4; ++i) corners[i] = (cp[i] == origin) ? 1e9f : clockwise(cp[i]);
    // Corners passed by the sweep, in sweep order.
    for (int k = 0; k < 4; ++k) {
        // Picks the smallest remaining angle strictly inside the sweep; the margins keep a corner
        // that coincides with the start or end from being added twice. A whole-circle fill at 0.6
        // sweeps 216 degrees and passes the corners at 45 and 135, giving four points in all. With
        // four corners the count reaches six at most, within the array of eight.
        int best = -1;
        for (int i = 0; i < 4; ++i)
            if (corners[i] > 1e-4f && corners[i] < sweepDeg - 1e-4f && (best < 0 || corners[i] < corners[best]))
                best = i;
        if (best < 0) break;
        out[n++] = cp[best];
        corners[best] = 1e9f;
    }
    out[n++] = hit(startDeg + sweepDeg);
    if (invert)
        for (int i = 0; i < n; ++i) out[i].x = 1.0f - out[i].x;
    return n;
}

// Holds the renderer and font by reference, so both must outlive the pass. The draw list is a
// member so that it is reused from frame to frame.
struct WidgetPass::Impl {
    GLRenderer& gl;
    FontAtlas& font;
    UIDrawList list;
    // The atlas textures this pass made in its renderer's context. An atlas holding any other
    // texture name got it from a context that is gone, or has gained sprites since: pack it again.
    struct Packed {
        const UIAtlas* atlas;
        unsigned texture;
        size_t sprites;
    };
    std::vector<Packed> packed;
    std::set<std::string, std::less<>> missing;  // "atlas/sprite" names already reported

    void PackAtlases() {
        for (auto& [name, atlas] : UIAtlas::All()) {
            if (atlas->sprites().empty()) continue;
            auto it =
                std::find_if(packed.begin(), packed.end(), [a = atlas.get()](const Packed& p) { return p.atlas == a; });
            // A record is current only if both the texture name and the sprite count still match.
            // An atlas packed with 3 sprites that now has 4 falls through, loses its old texture
            // and is packed again.
            if (it != packed.end() && it->texture == atlas->textureId && it->sprites == atlas->sprites().size())
                continue;
            if (it != packed.end()) {
                if (it->texture != atlas->textureId) it->texture = 0;  // not ours to delete any more
                gl.DeleteTexture(it->texture);
                // Removing the old record before adding the new one keeps a single entry per
                // atlas.
                packed.erase(it);
            }
            BuildAtlas(gl, *atlas);
            packed.push_back({atlas.get(), atlas->textureId, atlas->sprites().size()});
        }
    }

    // An atlas forgets its texture only if it still holds the name recorded here, so one that has
    // since been given another texture keeps it.
    ~Impl() {
        // The textures die with this pass's context; atlases still alive forget them.
        for (const auto& [name, atlas] : UIAtlas::All())
            for (const Packed& p : packed)
                if (p.atlas == atlas.get() && atlas->textureId == p.texture) atlas->textureId = 0;
        for (const Packed& p : packed) gl.DeleteTexture(p.texture);
    }

    // Takes rect and uv by value because clipping rewrites them. Empty pieces are dropped before
    // ClipRect, which divides by the size; callers rely on this for zero fills and collapsed
    // slices.
    void Piece(glm::vec4 rect, glm::vec4 uv, const glm::vec4& color, unsigned tex, const UIDrawQuad& q) {
        if (rect.z <= 0 || rect.w <= 0) return;
        if (q.clipped && !ClipRect(rect, uv, q.clip)) return;
        gl.AddOverlayQuad(rect, uv, color, tex, 0.0f, q.rotation);
    }

    // A fan from the fill's origin: a whole circle from the centre starting at the top, a half
    // from the bottom edge starting at the left, a quarter from the bottom-left corner.
    void Radial(const UIDrawQuad& q, const glm::vec4& rect, const glm::vec4& uv, unsigned tex, float f) {
        glm::vec2 origin(0.5f, 0.5f);
        float start = 0, sweep = 360 * f;
        if (q.fill == UIFillType::Radial180) {
            origin = {0.5f, 0.0f};
            start = -90;
            sweep = 180 * f;
        } else if (q.fill == UIFillType::Radial90) {
            origin = {0.0f, 0.0f};
            sweep = 90 * f;
        }
        glm::vec2 pts[8];
        int n = RadialOutline(origin, start, sweep, q.fillInvert, pts);
        // RadialOutline mirrored its own copy of the origin, so the fan's centre has to be
        // mirrored here too: an inverted quarter fill turns about (1, 0).
        if (q.fillInvert) origin.x = 1.0f - origin.x;
        // The same unit-square point places the vertex and picks its texel, so the picture stays
        // still while the fill grows.
        auto vertex = [&](glm::vec2 p) {
            return GLRenderer::Vertex2D{{rect.x + p.x * rect.z, rect.y + p.y * rect.w},
                                        {uv.x + (uv.z - uv.x) * p.x, uv.y + (uv.w - uv.y) * p.y},
                                        q.color,
                                        0.0f};
        };
        // Neighbouring outline points share a triangle with the origin. A quarter of a whole
        // circle has the points (0.5, 1), (1, 1) and (1, 0.5), hence two triangles.
        for (int i = 0; i + 1 < n; ++i) gl.AddOverlayTriangle(vertex(origin), vertex(pts[i]), vertex(pts[i + 1]), tex);
    }

    // A sprite the atlas lacks shows as a flat magenta box (reported once) instead of the
    // whole atlas texture.
    void Missing(const UIDrawQuad& q) {
        std::string key = fmt::format("{}/{}", q.atlas, q.sprite);
        if (missing.insert(key).second) log::Warning("no sprite \"{}\" in atlas \"{}\"", q.sprite, q.atlas);
        glm::vec4 rect(q.rect.x, q.rect.y, q.rect.width, q.rect.height);
        // The box keeps the quad's alpha, so it fades with its widget. A quad whose atlas was not
        // found also ends up here.
        Piece(rect, {0, 0, 1, 1}, {1, 0, 1, q.color.a}, 0, q);
    }

    void Quad(const UIDrawQuad& q) {
        const UIAtlas* atlas = UIAtlas::Find(q.atlas);
        const UISpriteData* s = atlas ? atlas->GetSprite(q.sprite) : nullptr;
        if (!s) {
            Missing(q);
            return;
        }
        unsigned tex = atlas->textureId;
        glm::vec4 uv(s->u0, s->v0, s->u1, s->v1);
        glm::vec4 rect(q.rect.x, q.rect.y, q.rect.width, q.rect.height);
        float f = std::clamp(q.fillAmount, 0.0f, 1.0f);
        if (q.fill == UIFillType::Horizontal || q.fill == UIFillType::Vertical) {
            const bool h = q.fill == UIFillType::Horizontal;
            float full = h ? rect.z : rect.w;
            // The rectangle and its texture range are cut by the same fraction, so the sprite is
            // revealed rather than squeezed. At 0.25 of a 200 wide bar, part is 50; inverted, x
            // moves right by 150 and u starts three quarters along. Vertical fills keep the bottom
            // part, or the top when inverted.
            float part = full * f;
            float uvFull = h ? uv.z - uv.x : uv.w - uv.y;
            if (h) {
                if (q.fillInvert) {
                    rect.x += full - part;
                    uv.x += uvFull * (1 - f);
                } else {
                    uv.z = uv.x + uvFull * f;
                }
                rect.z = part;
            } else {
                if (q.fillInvert) {
                    rect.y += full - part;
                    uv.y += uvFull * (1 - f);
                } else {
                    uv.w = uv.y + uvFull * f;
                }
                rect.w = part;
            }
            Piece(rect, uv, q.color, tex, q);
            return;
        }
        // An empty radial fill draws nothing, while a full one skips the fan and goes on to the
        // sliced or plain drawing below.
        if (q.fill != UIFillType::None && f <= 0.0f) return;
        if ((q.fill == UIFillType::Radial90 || q.fill == UIFillType::Radial180 || q.fill == UIFillType::Radial360) &&
            f < 1.0f) {
            Radial(q, rect, uv, tex, f);
            return;
        }
        if (q.sliced && atlas->textureWidth > 0) {
            // Nine pieces: corners keep their pixel size, edges and centre stretch.
            float bl = float(s->borderLeft), br = float(s->borderRight), bt = float(s->borderTop),
                  bb = float(s->borderBottom);
            // Borders shrink when the rectangle is narrower than both together: two of 20 in a
            // width of 30 scale by 0.75 to 15 each, leaving no middle. The lower bound of 1 avoids
            // dividing by zero for a sprite without borders.
            float sx = std::min(1.0f, rect.z / std::max(bl + br, 1.0f)),
                  sy = std::min(1.0f, rect.w / std::max(bt + bb, 1.0f));
            bl *= sx;
            br *= sx;
            bt *= sy;
            bb *= sy;
            float du = 1.0f / float(atlas->textureWidth), dv = 1.0f / float(atlas->textureHeight);
            float xs[4] = {rect.x, rect.x + bl, rect.x + rect.z - br, rect.x + rect.z};
            float ys[4] = {rect.y, rect.y + bb, rect.y + rect.w - bt, rect.y + rect.w};
            // Texture cuts use the unscaled borders, so a shrunken corner still shows its whole
            // picture. Rows run upward, which is why the bottom border comes first in ys and vs.
            float us[4] = {uv.x, uv.x + float(s->borderLeft) * du, uv.z - float(s->borderRight) * du, uv.z};
            float vs[4] = {uv.y, uv.y + float(s->borderBottom) * dv, uv.w - float(s->borderTop) * dv, uv.w};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    Piece({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j], us[i + 1], vs[j + 1]},
                          q.color, tex, q);
            return;
        }
        Piece(rect, uv, q.color, tex, q);
    }

    // The focus highlight: a bright frame just outside the focused control, over everything, so
    // an icon without text shows it as well as a labelled button.
    void Highlight() {
        const std::optional<UIRect> r = UINavigation::HighlightRect();
        if (!r) return;
        // The bars start 4 pixels out and are 3 thick, leaving a gap of 1: for a control whose
        // left edge is at 10, the left bar covers 6 to 9.
        constexpr float kOut = 4.0f, kThick = 3.0f;
        const glm::vec4 color(1.0f, 0.85f, 0.2f, 1.0f);
        const float x0 = r->x - kOut, y0 = r->y - kOut, x1 = r->x + r->width + kOut, y1 = r->y + r->height + kOut;
        const glm::vec4 uv(0, 0, 1, 1);
        gl.AddOverlayQuad({x0, y0, x1 - x0, kThick}, uv, color, 0, 0.0f, 0.0f);
        gl.AddOverlayQuad({x0, y1 - kThick, x1 - x0, kThick}, uv, color, 0, 0.0f, 0.0f);
        gl.AddOverlayQuad({x0, y0, kThick, y1 - y0}, uv, color, 0, 0.0f, 0.0f);
        gl.AddOverlayQuad({x1 - kThick, y0, kThick, y1 - y0}, uv, color, 0, 0.0f, 0.0f);
    }

    void Text(const UIDrawText& t) {
        // Lines break at '\n' inside spans; each line aligned in the rectangle, from its top.
        const float size = t.fontSize;
        const float lineStep = font.LineHeight(size) + t.lineSpacing;
        // y grows upward, so the first baseline lies one ascent below the rectangle's top and
        // later lines subtract their step.
        float baseline = t.rect.y + t.rect.height - font.Ascent(size);
        size_t spanIndex = 0, offset = 0;
        while (spanIndex < t.spans.size()) {
            // Measure the line.
            float width = 0;
            // Measuring walks copies of the cursor, since drawing must start again from the same
            // place. The spans "ab\ncd" and "ef" make two lines, "ab" and then "cd" with "ef", so
            // a line can cross spans.
            size_t si = spanIndex, off = offset;
            for (; si < t.spans.size(); ++si, off = 0) {
                std::string_view rest = t.spans[si].text.substr(off);
                size_t nl = rest.find('\n');
                width += font.LineWidth(rest.substr(0, nl), size);
                if (nl != std::string_view::npos) break;
            }
            float x = t.rect.x;
            if (t.alignment == UIAlignment::Center) x += (t.rect.width - width) * 0.5f;
            if (t.alignment == UIAlignment::Right) x += t.rect.width - width;
            // Draw it.
            bool ended = false;
            for (; spanIndex < t.spans.size() && !ended;) {
                const UITextSpan& span = t.spans[spanIndex];
                std::string_view rest = span.text.substr(offset);
                size_t nl = rest.find('\n');
                std::string_view piece = rest.substr(0, nl);
                // A span's own colour replaces red, green and blue but takes the label's alpha, so
                // coloured words fade with the rest.
                glm::vec4 c = span.useLabelColor ? t.color : glm::vec4(span.color, t.color.a);
                const float pieceWidth = font.LineWidth(piece, size);
                // Whole pieces only: a line wholly outside a clipping panel's window is not drawn.
                if (!t.clipped || (baseline <= t.clip.y + t.clip.height && baseline >= t.clip.y - size &&
                                   x + pieceWidth >= t.clip.x && x <= t.clip.x + t.clip.width))
                    gl.AddOverlayText(font, piece, {x, baseline}, size, c);
                // The position advances even for a piece that was not drawn, so later pieces of
                // the line stay in place.
                x += pieceWidth;
                if (nl != std::string_view::npos) {
                    offset += nl + 1;
                    ended = true;
                    // A newline ending its span moves the cursor on to the next one. If that was
                    // the last span the loop stops, so a trailing newline adds no empty line.
                    if (offset >= span.text.size()) {
                        ++spanIndex;
                        offset = 0;
                    }
                } else {
                    ++spanIndex;
                    offset = 0;
                }
            }
            baseline -= lineStep;
        }
    }
};

// The braces fill Impl's members in declaration order: renderer, font, list, packed, missing.
// Reordering the members means changing this line too.
WidgetPass::WidgetPass(GLRenderer& gl, FontAtlas& font) : impl_(new Impl{gl, font, {}, {}, {}}) {}
WidgetPass::~WidgetPass() = default;

TouchSink WidgetPass::ToolkitTouches() {
    return {&UITouchDispatcher::FingerDown, &UITouchDispatcher::FingerMove, &UITouchDispatcher::FingerUp,
            &UITouchDispatcher::Scroll};
}

void WidgetPass::Connect() {
    Input::touchSink = ToolkitTouches();
    UIFont::SetCurrent(std::make_shared<AtlasFont>(impl_->font));
}

void WidgetPass::Disconnect() {
    // Touches in progress are cancelled before the sink is emptied, because their finger-up can no
    // longer arrive through it afterwards.
    UITouchDispatcher::CancelAll();
    Input::touchSink = {};
    UIFont::SetCurrent(nullptr);
}

void WidgetPass::AfterInput() {
    // The back press is passed on before the navigation update, so that update runs after whatever
    // the press changed.
    if (Input::GetActionDown(GameAction::Back)) UITouchDispatcher::PressBackKey();
    UINavigation::Update();
}

void WidgetPass::Draw(int renderW, int renderH, int windowW, int windowH) {
    // Packing comes first because it can replace texture names, and Quad copies the current name
    // into the geometry it adds.
    impl_->PackAtlases();
    BuildVertices(renderW, renderH, windowW, windowH);
    impl_->gl.FlushOverlay(impl_->font);
}

void WidgetPass::BuildVertices(int renderW, int renderH, int windowW, int windowH) {
    impl_->list.Clear();
    UIRoot::BuildDrawList(impl_->list, renderW, renderH);
    // The ad screen is added after the widgets, so its commands follow theirs in the list.
    AdScreen::AddToDrawList(impl_->list, renderW, renderH);
    impl_->font.LayOutFrame([&] {
        impl_->gl.BeginOverlay(renderW, renderH, windowW, windowH);
        // Quads and texts live in separate arrays; the command list keeps their common order, and
        // each index points into the array its kind names.
        for (const auto& c : impl_->list.commands) {
            if (c.kind == UIDrawCommand::Kind::Quad)
                impl_->Quad(impl_->list.quads[c.index]);
            else
                impl_->Text(impl_->list.texts[c.index]);
        }
        impl_->Highlight();
    });
}

}  // namespace engine
