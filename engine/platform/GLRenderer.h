#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

class FontAtlas;
class Mesh;
class Overlay;
class Texture;

// Replays a RenderFrame with OpenGL 3.3 core: every camera pass into an off-screen target at the
// render size (sky, opaque, see-through, then particles and billboards; meshes lit by the sun and
// the pass's point lights), the colour-correction pass onto the window,
// then the screen overlay at window resolution so text stays sharp. Needs a current GL context.
class GLRenderer {
public:
    GLRenderer();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    bool Init(std::string& error);
    // renderW/H: the game's resolution; windowW/H: the drawable size it is scaled onto.
    void Draw(const RenderFrame& frame, int renderW, int renderH, int windowW, int windowH);
    // The screen layer, in render-size pixels, scaled onto the window.
    void DrawOverlay(const Overlay& overlay, FontAtlas& font, int renderW, int renderH, int windowW, int windowH);
    // Its CPU half: the layer's vertices, drawn by FlushOverlay.
    void BuildOverlay(const Overlay& overlay, FontAtlas& font, int renderW, int renderH, int windowW, int windowH);

    // 2D vertices for the screen layer; the widget adapter writes them too.
    struct Vertex2D {
        glm::vec2 pos;
        glm::vec2 uv;
        glm::vec4 color;
        float mode;  // 0 texture colour, 1 font coverage
    };
    void BeginOverlay(int renderW, int renderH, int windowW, int windowH);
    void AddOverlayQuad(const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& color, uint32_t texture,
                        float mode, float rotationDeg = 0.0f);
    void AddOverlayTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, uint32_t texture);
    void AddOverlayText(FontAtlas& font, std::string_view utf8, glm::vec2 baseline, float pixelSize,
                        const glm::vec4& color);
    void FlushOverlay(FontAtlas& font);
    uint32_t TextureFor(const Texture& t);
    uint32_t UploadRGBA(int w, int h, const uint8_t* rgba, bool linear);  // a texture the caller keeps
    void DeleteTexture(uint32_t texture);                                 // one UploadRGBA made
    float overlayScale() const { return overlayScale_; }
    const std::vector<Vertex2D>& overlayVertices() const { return uiVerts_; }  // not yet flushed

    // Reads the window's back buffer (call before presenting): RGBA rows from the top.
    void ReadWindowPixels(int w, int h, std::vector<uint8_t>& rgba) const;

private:
    struct GpuMesh {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    struct GpuTexture {
        uint32_t id = 0;
    };
    struct Batch {
        uint32_t texture;
        size_t first, count;
    };
    const GpuMesh& MeshFor(const Mesh& m);
    void EnsureTarget(int w, int h);
    void DrawPass(const RenderFrame& f, const RenderFrame::Pass& p);
    void DrawItems(const RenderFrame& f, const RenderFrame::Pass& p, size_t first, size_t count);
    void DrawBillboards(const RenderFrame& f, const RenderFrame::Pass& p);

    uint32_t meshProgram_ = 0, skyProgram_ = 0, particleProgram_ = 0, uiProgram_ = 0, postProgram_ = 0;
    uint32_t emptyVao_ = 0;
    uint32_t dynVao_ = 0, dynVbo_ = 0;  // particles
    uint32_t uiVao_ = 0, uiVbo_ = 0;
    uint32_t fbo_ = 0, colorTex_ = 0, depthRb_ = 0;
    int targetW_ = 0, targetH_ = 0;
    uint32_t fontTex_ = 0, fontVersion_ = 0;
    uint32_t softParticle_ = 0;
    std::vector<GpuMesh> meshes_;
    std::vector<GpuTexture> textures_;
    struct ParticleVertex {
        glm::vec3 pos;
        glm::vec2 uv;
        glm::vec4 color;
    };
    std::vector<ParticleVertex> particleVerts_;
    std::vector<Vertex2D> uiVerts_;
    std::vector<Batch> uiBatches_;
    float overlayScale_ = 1.0f;
    int overlayW_ = 0, overlayH_ = 0;
    int windowW_ = 0, windowH_ = 0;
    bool initialized_ = false;
    const uint32_t id_;  // tells this renderer's uploads from an earlier renderer's
    std::vector<uint32_t> freeMeshes_, freeTextures_;
    template <class T>
    static uint32_t Slot(std::vector<T>& list, std::vector<uint32_t>& free, const T& item);
    void FreeReleased();
};

}  // namespace engine
