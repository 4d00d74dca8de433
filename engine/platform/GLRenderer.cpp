/*
 * Draws a frame's 3D passes into an offscreen colour and depth target, copies that onto the window
 * with optional colour correction, and paints a 2D overlay on top. Textures and meshes are
 * uploaded lazily: each source object carries an owner id, a handle into the renderer's lists and
 * the version last uploaded, and a mismatch triggers an upload. Overlay calls gather vertices and
 * batches on the CPU, and FlushOverlay sends them. Init needs a current GL context and must
 * succeed before any drawing; Draw comes before the overlay, since its final copy covers the whole
 * window.
 */
#include "engine/platform/GLRenderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/platform/FontAtlas.h"

namespace engine {

namespace {

// Attribute locations must match the pointers set in MeshFor. uUvST holds the texture scale in xy
// and the offset in zw. The normal leaves here unnormalised, because interpolation would change
// its length anyway; the fragment shader normalises it.
const char* kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel, uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
out vec3 vWorld; out vec3 vNormal; out vec2 vUv; out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
    vColor = aColor;
    gl_Position = uViewProj * w;
})";

// Fog and ambient here follow RenderSettings::FogFactor and RenderSettings::Ambient.
const char* kMeshFS = R"(#version 330 core
in vec3 vWorld; in vec3 vNormal; in vec2 vUv; in vec4 vColor;
uniform sampler2D uTex; uniform sampler2D uMatCapTex;
uniform vec4 uColor; uniform vec3 uEmission; uniform int uLit; uniform int uMatCap;
uniform vec3 uLightDir, uLightColor, uAmbSky, uAmbEq, uAmbGround, uEye;
uniform mat4 uView;
uniform int uPointCount; uniform vec4 uPointPos[8]; uniform vec3 uPointColor[8];
uniform int uFogMode; uniform vec4 uFogColor; uniform vec3 uFog;
out vec4 oColor;
float FogFactor(float d) {
    if (uFogMode == 1) { float r = uFog.z - uFog.y; return r > 0.0 ? clamp((uFog.z - d) / r, 0.0, 1.0) : (d < uFog.z ? 1.0 : 0.0); }
    if (uFogMode == 2) return clamp(exp(-uFog.x * d), 0.0, 1.0);
    if (uFogMode == 3) { float k = uFog.x * d; return clamp(exp(-k * k), 0.0, 1.0); }
    return 1.0;
}
void main() {
    vec4 base = texture(uTex, vUv) * uColor * vColor;
    vec3 c = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vec3 amb = n.y >= 0.0 ? mix(uAmbEq, uAmbSky, n.y) : mix(uAmbEq, uAmbGround, -n.y);
        float ndl = max(dot(n, -uLightDir), 0.0);
        vec3 light = amb + uLightColor * ndl;
        // Point lights fade smoothly to nothing at their range.
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPos[i].xyz - vWorld;
            float d = length(toLight);
            float x = clamp(d / uPointPos[i].w, 0.0, 1.0);
            float fade = (1.0 - x * x) * (1.0 - x * x) / (1.0 + 4.0 * x * x);
            light += uPointColor[i] * (fade * max(dot(n, toLight / max(d, 1e-4)), 0.0));
        }
        if (uMatCap == 1) {
            vec3 vn = normalize(mat3(uView) * n);
            light *= texture(uMatCapTex, vn.xy * 0.5 + 0.5).rgb * 2.0;
        }
        c = base.rgb * light;
    }
    c += uEmission;
    c = mix(uFogColor.rgb, c, FogFactor(length(vWorld - uEye)));
    oColor = vec4(c, base.a);
})";

// One triangle with corners (-1,-1), (3,-1) and (-1,3) covers the whole screen without a vertex
// buffer, since the corners come from gl_VertexID. Both the sky and the final copy use it.
const char* kFullscreenVS = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
})";

// Same gradient as RenderSettings::SkyColor.
const char* kSkyFS = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop, uHorizon, uGround;
out vec4 oColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uGround, min(1.0, -dir.y * 4.0));
    oColor = vec4(c, 1.0);
})";

// Same formula as ColorCorrectionCurves::Apply.
const char* kPostFS = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uScene;
uniform int uEnabled; uniform float uSaturation, uContrast; uniform vec3 uGain;
out vec4 oColor;
void main() {
    vec3 c = texture(uScene, vNdc * 0.5 + 0.5).rgb;
    if (uEnabled == 1) {
        float l = dot(c, vec3(0.299, 0.587, 0.114));
        c = mix(vec3(l), c, uSaturation);
        c = clamp(((c - 0.5) * uContrast + 0.5) * uGain, 0.0, 1.0);
    }
    oColor = vec4(c, 1.0);
})";

// There is no model matrix: DrawBillboards has already placed the corners in world space.
const char* kParticleVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv; out vec4 vColor;
void main() { vUv = aUv; vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); })";

// Texture, vertex colour and material tint multiply, so a white default for any of them leaves the
// others unchanged. Billboards take no lighting or fog.
const char* kParticleFS = R"(#version 330 core
in vec2 vUv; in vec4 vColor;
uniform sampler2D uTex; uniform vec4 uTint;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor * uTint; })";

// Screen units run from the bottom-left corner. With uScreen.x at 1920, x = 960 gives 960 / 1920 *
// 2 - 1 = 0, the middle of the window.
const char* kUiVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColor; out float vMode;
void main() {
    vUv = aUv; vColor = aColor; vMode = aMode;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// The mode is stored per vertex so that text and plain quads can share one draw call. In text mode
// the font's red channel is coverage and scales the alpha; otherwise the texture supplies full
// colour.
const char* kUiFS = R"(#version 330 core
in vec2 vUv; in vec4 vColor; in float vMode;
uniform sampler2D uTex; uniform sampler2D uFont;
out vec4 oColor;
void main() {
    if (vMode > 0.5) oColor = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
    else oColor = texture(uTex, vUv) * vColor;
})";

// Returns 0 on failure, after appending the compiler log to error; on success error is left as it
// was.
uint32_t Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error += log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program from two sources and returns 0 on failure, with the logs appended to error.
uint32_t Link(const char* vs, const char* fs, std::string& error) {
    // Both stages are compiled before either result is tested, so when both fail error holds both
    // logs.
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error), f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader just marks it; GL keeps it until the program that uses it is
    // gone.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error += log;
        return 0;
    }
    return p;
}

// Gives -1 for a name the linked program doesn't use, and the glUniform calls ignore location -1.
// The setters below look the name up in p but write to the program in use, so glUseProgram(p) has
// to come first.
GLint U(uint32_t program, const char* name) { return glGetUniformLocation(program, name); }
void SetVec3(uint32_t p, const char* n, const glm::vec3& v) { glUniform3fv(U(p, n), 1, glm::value_ptr(v)); }
void SetVec4(uint32_t p, const char* n, const glm::vec4& v) { glUniform4fv(U(p, n), 1, glm::value_ptr(v)); }
void SetMat4(uint32_t p, const char* n, const glm::mat4& m) {
    // GL_FALSE means no transpose: glm stores matrices by column, the order GL expects.
    glUniformMatrix4fv(U(p, n), 1, GL_FALSE, glm::value_ptr(m));
}

// Sets the whole blend state for a mode, so a draw doesn't inherit it from the one before.
void Blending(Material::Blend b) {
    if (b == Material::Blend::Opaque) {
        glDisable(GL_BLEND);
    } else {
        // Alpha has its own factors so that it builds up as coverage. Half-transparent paint over
        // an opaque pixel gives 0.5 + 1 * 0.5 = 1; using the source alpha as the factor for alpha
        // too would give 0.25 + 0.5 = 0.75.
        glEnable(GL_BLEND);
        if (b == Material::Blend::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace

namespace {
// Incremented before use, so the first renderer gets 1. The id is what marks a texture's or mesh's
// GPU handle as belonging to this renderer and not to another one.
uint32_t nextRendererId = 0;
}  // namespace

// Makes no GL calls, so a renderer can exist before or without a context. The reserved sizes are
// starting capacity, not limits.
GLRenderer::GLRenderer() : id_(++nextRendererId) {
    particleVerts_.reserve(4096);
    uiVerts_.reserve(8192);
    uiBatches_.reserve(256);
}

// After a successful Init, the GL context must still be current here.
GLRenderer::~GLRenderer() {
    if (!initialized_) return;  // never touched GL (benchmarks build vertices without a context)
    for (auto& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& t : textures_) glDeleteTextures(1, &t.id);
    for (uint32_t p : {meshProgram_, skyProgram_, particleProgram_, uiProgram_, postProgram_})
        if (p) glDeleteProgram(p);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &dynVao_);
    glDeleteBuffers(1, &dynVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    // GL ignores name 0 in its delete calls, which covers objects that are made on demand, such as
    // the target when Draw never ran.
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &colorTex_);
    glDeleteRenderbuffers(1, &depthRb_);
    glDeleteTextures(1, &fontTex_);
    glDeleteTextures(1, &softParticle_);
}

// Builds the programs, the two dynamic vertex layouts and the default particle texture. Returns
// false with a message in error if a shader fails to build, and the renderer must not draw then.
bool GLRenderer::Init(std::string& error) {
    meshProgram_ = Link(kMeshVS, kMeshFS, error);
    skyProgram_ = Link(kFullscreenVS, kSkyFS, error);
    postProgram_ = Link(kFullscreenVS, kPostFS, error);
    particleProgram_ = Link(kParticleVS, kParticleFS, error);
    uiProgram_ = Link(kUiVS, kUiFS, error);
    // All five programs are attempted before this test, so one failed run reports the errors of
    // every program.
    if (!meshProgram_ || !skyProgram_ || !postProgram_ || !particleProgram_ || !uiProgram_) {
        error = "shader build failed: " + error;
        return false;
    }
    // A core profile context refuses to draw without a vertex array bound, even when the shader
    // reads no attributes. The fullscreen triangles bind this one.
    glGenVertexArrays(1, &emptyVao_);

    glGenVertexArrays(1, &dynVao_);
    glGenBuffers(1, &dynVbo_);
    // glVertexAttribPointer records the buffer bound at that moment into the bound vertex array,
    // so both binds must come first. Later glBufferData calls keep the same buffer name, so this
    // layout stays valid as the data changes.
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, color));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    // The same arrangement for overlay vertices; locations 0 to 3 must agree with kUiVS.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, mode));
    // Unbound so that later attribute or index buffer calls can't alter the overlay's layout by
    // accident.
    glBindVertexArray(0);

    // The default particle: a soft round spot.
    const int n = 32;
    std::vector<uint8_t> spot(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Texel centres mapped to -1..1. With n = 32, x = 0 gives 0.5 / 32 * 2 - 1 = -0.96875
            // and x = 15 gives -0.03125, so the spot is symmetric about the middle.
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &spot[size_t(y * n + x) * 4];
            // The colour is white everywhere and the shape lives in alpha alone, so filtering at
            // the rim doesn't mix in a dark edge.
            p[0] = p[1] = p[2] = 255;
            // Squaring makes the falloff softer near the rim. A texel next to the middle has a =
            // 0.956, stored as 232; in the corners the distance exceeds 1, and the clamp gives 0.
            p[3] = uint8_t(a * a * 255.0f);
        }
    softParticle_ = UploadRGBA(n, n, spot.data(), true);

    // Set last: the destructor and DeleteTexture make GL calls only once this is true.
    initialized_ = true;
    return true;
}

// Returns a new texture name that the caller owns, and leaves it bound on the active unit. The
// data must hold w * h * 4 bytes. There are no smaller levels, so the minifying filter has to be
// one that doesn't use them, or the texture would count as incomplete.
uint32_t GLRenderer::UploadRGBA(int w, int h, const uint8_t* rgba, bool linear) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// For names from UploadRGBA. Those from TextureFor stay listed in textures_ and are deleted by
// FreeReleased or the destructor, so passing one here would leave a dead name in the list.
void GLRenderer::DeleteTexture(uint32_t texture) {
    if (initialized_ && texture) glDeleteTextures(1, &texture);
}

namespace {
// The smaller levels of a texture, each the average of 2 x 2 texels of the one above (a side
// of 1 stays 1; an odd side drops its last row or column, as GL sizes levels). Built here
// rather than by glGenerateMipmap, which on software drivers draws each level with shaders
// of its own, built anew by every process, before the first frame can show.
void UploadMipChain(const Texture& t) {
    // A working copy, since each round overwrites it with the level just made; the texture's own
    // pixels stay intact. They must hold width * height * 4 bytes.
    std::vector<uint8_t> above(t.pixels), level;
    int w = t.width, h = t.height;
    // Runs until both sides are 1, the full chain that a mipmapping filter needs. A 5 x 3 texture
    // gives level 1 at 2 x 1 and level 2 at 1 x 1; a 1 x 1 texture gives none.
    for (int lv = 1; w > 1 || h > 1; ++lv) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        level.resize(size_t(nw) * size_t(nh) * 4);
        for (int y = 0; y < nh; ++y) {
            // The clamp matters when a side is already 1. Going from 2 x 1 to 1 x 1, y1 would be 1
            // but becomes 0, so the single row is counted twice and the average over four stays
            // right.
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < nw; ++x) {
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                for (int c = 0; c < 4; ++c) {
                    const auto at = [&](int px, int py) {
                        return unsigned(above[(size_t(py) * size_t(w) + size_t(px)) * 4 + size_t(c)]);
                    };
                    // Adding 2 before dividing rounds to nearest: four values summing to 10 give
                    // 12 / 4 = 3, where plain division would give 2. The sum is taken as unsigned
                    // int, so it can't overflow a byte.
                    level[(size_t(y) * size_t(nw) + size_t(x)) * 4 + size_t(c)] =
                        uint8_t((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, lv, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        // The level just uploaded becomes the source of the next. Swapping reuses both buffers,
        // and level is resized at the top of the loop.
        above.swap(level);
        w = nw;
        h = nh;
    }
}
}  // namespace

// Returns the GL name for a texture, creating or refreshing it as needed, and leaves it bound on
// the active texture unit. Callers rely on that binding, so they must select the unit first.
uint32_t GLRenderer::TextureFor(const Texture& ct) {
    auto& t = const_cast<Texture&>(ct);  // the GPU handle is renderer bookkeeping
    // True for a texture this renderer hasn't seen, including one last used by another renderer,
    // whose handle would point into the wrong list.
    if (t.gpu.owner != id_) {
        GpuTexture g;
        glGenTextures(1, &g.id);
        t.gpu.owner = id_;
        t.gpu.handle = Slot(textures_, freeTextures_, g);
        // With 0 here the version test below uploads the pixels as long as the texture's own
        // version isn't 0.
        t.gpu.version = 0;
    }
    GLuint id = textures_[t.gpu.handle].id;
    glBindTexture(GL_TEXTURE_2D, id);
    // A texture of zero size is skipped without recording its version, so it is tried again on the
    // next call.
    if (t.gpu.version != t.version && t.width > 0 && t.height > 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Level 0 is specified again in full, which also handles a texture whose size has changed
        // since the last upload.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
        const bool linear = t.filterMode == Texture::Filter::Bilinear;
        if (linear) UploadMipChain(t);  // point-filtered textures never sample the smaller levels
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        GLint wrap = t.wrapMode == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.gpu.version = t.version;
    }
    return id;
}

// Same scheme as TextureFor. The returned reference points into meshes_ and may dangle after the
// next call, which can grow the vector, so use it before asking for another mesh.
const GLRenderer::GpuMesh& GLRenderer::MeshFor(const Mesh& cm) {
    auto& m = const_cast<Mesh&>(cm);
    if (m.gpu.owner != id_) {
        GpuMesh g;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // Unlike the array buffer, the index buffer binding is part of the vertex array itself, so
        // binding g.vao later is enough to draw with these indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        using V = Mesh::Vertex;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, color));
        m.gpu.owner = id_;
        m.gpu.handle = Slot(meshes_, freeMeshes_, g);
        m.gpu.version = 0;
    }
    // Taken after Slot, because adding to meshes_ may move its elements.
    GpuMesh& g = meshes_[m.gpu.handle];
    if (m.gpu.version != m.version) {
        // Bound before the index upload, which writes to whichever index buffer the current vertex
        // array holds; without this another mesh's indices could be overwritten.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(Mesh::Vertex)), m.vertices.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                     GL_STATIC_DRAW);
        // Kept beside the buffers so that the number drawn matches the indices last uploaded, even
        // if the mesh is edited afterwards.
        g.count = int(m.indices.size());
        m.gpu.version = m.version;
    }
    return g;
}

// Creates the offscreen target on first use and reallocates its storage when the size changes. The
// framebuffer is left bound only if work was done, so Draw binds it itself.
void GLRenderer::EnsureTarget(int w, int h) {
    if (fbo_ && w == targetW_ && h == targetH_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &colorTex_);
        glGenRenderbuffers(1, &depthRb_);
    }
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    // A null pointer allocates storage with undefined contents; Draw clears it before use.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear filtering smooths the final copy when the render size and the window size differ.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    targetW_ = w;
    targetH_ = h;
}

// Stores an item and returns its index, reusing freed places last in, first out. With five items
// and free = {1, 3} it returns 3 and leaves {1}; with nothing free it returns 5. Items never
// shift, so handles held by textures and meshes stay valid.
template <class T>
uint32_t GLRenderer::Slot(std::vector<T>& list, std::vector<uint32_t>& free, const T& item) {
    if (!free.empty()) {
        uint32_t h = free.back();
        free.pop_back();
        list[h] = item;
        return h;
    }
    list.push_back(item);
    return uint32_t(list.size() - 1);
}

// Deletes the GL objects of meshes and textures that were released since the last frame. It runs
// inside Draw, where a context is current, so the release itself needs no GL call.
void GLRenderer::FreeReleased() {
    auto& released = GpuSlot::Released();
    for (const auto& r : released) {
        if (r.owner != id_) continue;  // a renderer that is gone took its objects with its context
        if (r.kind == GpuSlot::Kind::Mesh) {
            GpuMesh& g = meshes_[r.handle];
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
            // Forgets the names before the place is offered for reuse. GL can hand a deleted name
            // out again, so a stale one here could make the destructor delete someone else's
            // object.
            g = {};
            freeMeshes_.push_back(r.handle);
        } else {
            glDeleteTextures(1, &textures_[r.handle].id);
            textures_[r.handle] = {};
            freeTextures_.push_back(r.handle);
        }
    }
    released.clear();
}

// Renders the frame's passes at render size, then stretches the result over the window. The
// context must be current, and Init must have succeeded.
void GLRenderer::Draw(const RenderFrame& f, int renderW, int renderH, int windowW, int windowH) {
    // Done first so that places freed since the last frame can be reused by this one's uploads.
    FreeReleased();
    // A side of zero would leave the framebuffer incomplete.
    renderW = std::max(renderW, 1);
    renderH = std::max(renderH, 1);
    EnsureTarget(renderW, renderH);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, renderW, renderH);
    // glClear obeys both the scissor box and the depth mask, so leftovers from an earlier draw
    // would keep part of the target, or its depth, from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Passes run in stored order, so a later camera draws over an earlier one wherever their
    // rectangles overlap.
    for (const auto& p : f.passes) DrawPass(f, p);

    // Onto the window, with the colour correction when it is on.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowW, windowH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(postProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glUniform1i(U(postProgram_, "uScene"), 0);
    glUniform1i(U(postProgram_, "uEnabled"), f.colorCorrection ? 1 : 0);
    glUniform1f(U(postProgram_, "uSaturation"), f.ccSaturation);
    glUniform1f(U(postProgram_, "uContrast"), f.ccContrast);
    SetVec3(postProgram_, "uGain", f.ccGain);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Draws one camera in a fixed order: clear or sky, opaque items, blended items, billboards.
void GLRenderer::DrawPass(const RenderFrame& f, const RenderFrame::Pass& p) {
    // Camera rectangles are in screen pixels, and the target is the screen's size.
    const glm::vec4 r = p.pixelRect;
    const GLint x = GLint(std::lround(r.x)), y = GLint(std::lround(r.y));
    const GLsizei w = GLsizei(std::lround(r.z)), h = GLsizei(std::lround(r.w));
    // An empty rectangle skips the whole pass, its clear included.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport doesn't limit glClear but the scissor box does; without it one camera's clear
    // would wipe the others' areas.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    const glm::mat4 viewProj = p.projection * p.view;
    switch (p.clear) {
        case Camera::ClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            // With the depth test off GL doesn't write depth either, so the sky leaves the cleared
            // depth alone and everything drawn later lands in front of it.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glUseProgram(skyProgram_);
            // Lets the shader turn each pixel's near and far points back into world space; their
            // difference is the view direction the gradient is looked up with.
            SetMat4(skyProgram_, "uInvViewProj", glm::inverse(viewProj));
            SetVec3(skyProgram_, "uTop", f.skyTop);
            SetVec3(skyProgram_, "uHorizon", f.skyHorizon);
            SetVec3(skyProgram_, "uGround", f.skyGround);
            glBindVertexArray(emptyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            break;
        case Camera::ClearFlags::SolidColor:
            glClearColor(p.background.r, p.background.g, p.background.b, p.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours already there, so this camera's picture is layered over earlier ones
        // without being hidden by their depth.
        case Camera::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case Camera::ClearFlags::Nothing: break;
    }
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a second draw of the same surface pass at equal depth, where strict less
    // would reject it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);

    // Must be in use before the setters below, which write to the current program.
    glUseProgram(meshProgram_);
    const uint32_t prog = meshProgram_;
    SetMat4(prog, "uViewProj", viewProj);
    SetMat4(prog, "uView", p.view);
    SetVec3(prog, "uEye", p.position);
    // The vector points the way the light travels; the shader negates it for the diffuse term. It
    // must not be zero, as that can't be normalised.
    SetVec3(prog, "uLightDir", glm::normalize(f.lightDirection));
    SetVec3(prog, "uLightColor", f.lightColor);
    SetVec3(prog, "uAmbSky", f.ambientSky);
    SetVec3(prog, "uAmbEq", f.ambientEquator);
    SetVec3(prog, "uAmbGround", f.ambientGround);
    static_assert(RenderFrame::kMaxPointLights == 8, "the mesh shader's point light arrays hold 8");
    glm::vec4 pointPos[RenderFrame::kMaxPointLights];
    glm::vec3 pointColor[RenderFrame::kMaxPointLights];
    // The count must not exceed kMaxPointLights, the size of these arrays and of the shader's.
    for (int i = 0; i < p.pointLightCount; ++i) {
        const auto& l = p.pointLights[size_t(i)];
        // The range travels in w. The shader fades by x = distance / range: at half range, (1 -
        // 0.25)² / (1 + 4 * 0.25) = 0.28 of the full colour, and from the range outwards nothing.
        pointPos[i] = glm::vec4(l.position, l.range);
        pointColor[i] = l.color;
    }
    glUniform1i(U(prog, "uPointCount"), p.pointLightCount);
    if (p.pointLightCount > 0) {
        glUniform4fv(U(prog, "uPointPos"), p.pointLightCount, glm::value_ptr(pointPos[0]));
        glUniform3fv(U(prog, "uPointColor"), p.pointLightCount, glm::value_ptr(pointColor[0]));
    }
    // Mode 0 makes the shader's fog factor 1, which leaves the surface colour untouched.
    glUniform1i(U(prog, "uFogMode"), f.fog ? f.fogMode : 0);
    SetVec4(prog, "uFogColor", f.fogColor);
    // Packed as density, start, end. In mode 1, with start 10 and end 50, a point 20 away keeps
    // (50 - 20) / 40 = 0.75 of its own colour; modes 2 and 3 use the density alone.
    SetVec3(prog, "uFog", {f.fogDensity, f.fogStart, f.fogEnd});
    glUniform1i(U(prog, "uTex"), 0);
    glUniform1i(U(prog, "uMatCapTex"), 1);
    // An optional global texture that scales the light on lit materials, looked up by the
    // view-space normal. The shader doubles its value, so mid grey (0.5) changes nothing.
    auto matcap = Shader::GetGlobalTexture("_MatCap");
    glUniform1i(U(prog, "uMatCap"), matcap ? 1 : 0);
    if (matcap) {
        // TextureFor binds on the active unit, so unit 1 is selected around the call and unit 0
        // restored for the material textures.
        glActiveTexture(GL_TEXTURE1);
        TextureFor(*matcap);
        glActiveTexture(GL_TEXTURE0);
    }
    glDepthMask(GL_TRUE);
    DrawItems(f, p, p.firstOpaque, p.opaqueCount);
    // Blended surfaces are still tested against opaque depth but don't write their own, so one
    // transparent surface can't hide another drawn after it.
    glDepthMask(GL_FALSE);
    DrawItems(f, p, p.firstBlended, p.blendedCount);
    DrawBillboards(f, p);
    // Put back so that later depth clears and writes take effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Draws a range of the frame's items in order. It needs the mesh program in use with the per-pass
// uniforms already set, as DrawPass does.
void GLRenderer::DrawItems(const RenderFrame& f, const RenderFrame::Pass&, size_t first, size_t count) {
    const uint32_t prog = meshProgram_;
    // Looked up once per call instead of once per item, since each lookup is a search by name.
    const GLint uModel = U(prog, "uModel"), uNormal = U(prog, "uNormalMat"), uColor = U(prog, "uColor"),
                uEmission = U(prog, "uEmission"), uLit = U(prog, "uLit"), uUvST = U(prog, "uUvST");
    glActiveTexture(GL_TEXTURE0);
    for (size_t i = first; i < first + count; ++i) {
        const auto& item = f.items[i];
        const Material& m = *item.material;
        Blending(m.blend);
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.model));
        // Keeps normals perpendicular under uneven scale. With x scaled by 2, the normal (1,1,0)
        // becomes (0.5,1,0), still at right angles to the stretched tangent (2,-1,0); the plain
        // matrix would give (2,1,0), which isn't. The model's 3 x 3 part must be invertible.
        glm::mat3 nm = glm::inverseTranspose(glm::mat3(item.model));
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(nm));
        glUniform4fv(uColor, 1, glm::value_ptr(m.color));
        glUniform3fv(uEmission, 1, glm::value_ptr(m.emission));
        glUniform1i(uLit, m.lit ? 1 : 0);
        glUniform4f(uUvST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
        // A texture on the item takes the place of the material's own, so one material can serve
        // items with different pictures.
        TextureFor(item.texture ? *item.texture : m.texture());
        const GpuMesh& g = MeshFor(*item.mesh);
        glBindVertexArray(g.vao);
        // With an index buffer bound through the vertex array, the null pointer means offset 0
        // into it.
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    }
}

// Expands each billboard into a camera-facing quad on the CPU. Runs after the blended items with
// depth writes still off, so billboards don't cut into each other.
void GLRenderer::DrawBillboards(const RenderFrame& f, const RenderFrame::Pass& p) {
    if (p.billboardCount == 0) return;
    glUseProgram(particleProgram_);
    SetMat4(particleProgram_, "uViewProj", p.projection * p.view);
    glUniform1i(U(particleProgram_, "uTex"), 0);
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    // Runs of billboards sharing a material go in one draw.
    size_t i = p.firstBillboard;
    const size_t end = p.firstBillboard + p.billboardCount;
    while (i < end) {
        // Materials are compared by address and just neighbours are merged, so the stored drawing
        // order is kept. The first billboard always matches itself, so every run has at least one
        // and the loop moves on.
        const Material* mat = f.billboards[i].material;
        particleVerts_.clear();
        size_t j = i;
        for (; j < end && f.billboards[j].material == mat; ++j) {
            const auto& b = f.billboards[j];
            // Half extents along the camera's right and up axes, so the quad is centred on its
            // position and faces the view.
            glm::vec3 rx = p.right * (b.size.x * 0.5f), uy = p.up * (b.size.y * 0.5f);
            ParticleVertex v[4] = {{b.position - rx - uy, {b.uv.x, b.uv.y}, b.color},
                                   {b.position + rx - uy, {b.uv.z, b.uv.y}, b.color},
                                   {b.position + rx + uy, {b.uv.z, b.uv.w}, b.color},
                                   {b.position - rx + uy, {b.uv.x, b.uv.w}, b.color}};
            // Two triangles sharing the diagonal from corner 0 to corner 2.
            particleVerts_.insert(particleVerts_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        }
        // An opaque material is drawn as transparent, since otherwise the whole square would show;
        // without a material the mode is additive.
        Blending(mat ? (mat->blend == Material::Blend::Opaque ? Material::Blend::Transparent : mat->blend)
                     : Material::Blend::Additive);
        glActiveTexture(GL_TEXTURE0);
        if (mat && mat->mainTexture)
            TextureFor(*mat->mainTexture);
        else
            glBindTexture(GL_TEXTURE_2D, softParticle_);
        SetVec4(particleProgram_, "uTint", mat ? mat->color : glm::vec4(1.0f));
        // Specifying the whole buffer anew for each run lets the driver give it fresh storage, so
        // earlier draws that are still queued keep their data.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleVerts_.size() * sizeof(ParticleVertex)), particleVerts_.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(particleVerts_.size()));
        i = j;
    }
}

// Starts a new overlay: drops anything not yet flushed and records the sizes that AddOverlayText
// and FlushOverlay use.
void GLRenderer::BeginOverlay(int renderW, int renderH, int windowW, int windowH) {
    uiVerts_.clear();
    uiBatches_.clear();
    overlayW_ = std::max(renderW, 1);
    overlayH_ = std::max(renderH, 1);
    windowW_ = windowW;
    windowH_ = windowH;
    // Window pixels per screen unit, taken from the height: a window 2160 high showing 1080 units
    // gives 2. The clamp above keeps the divisor from being zero.
    overlayScale_ = float(windowH) / float(overlayH_);
}

// Adds a quad, rotated about its centre, to the pending overlay. Nothing reaches GL until
// FlushOverlay.
void GLRenderer::AddOverlayQuad(const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& color, uint32_t texture,
                                float mode, float rotationDeg) {
    // A new batch starts only when the texture changes, so paint order is kept. Texture 0 stands
    // for plain white, and text uses it too, so labels and untextured boxes in a row share a
    // batch.
    if (uiBatches_.empty() || uiBatches_.back().texture != texture) uiBatches_.push_back({texture, uiVerts_.size(), 0});
    glm::vec2 c(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    glm::vec2 corners[4] = {{rect.x, rect.y},
                            {rect.x + rect.z, rect.y},
                            {rect.x + rect.z, rect.y + rect.w},
                            {rect.x, rect.y + rect.w}};
    if (rotationDeg != 0.0f) {
        float a = glm::radians(rotationDeg), cs = std::cos(a), sn = std::sin(a);
        for (auto& k : corners) {
            glm::vec2 d = k - c;
            // y points up, so positive angles turn counter-clockwise: at 90 degrees the offset
            // (10, 0) becomes (0, 10).
            k = c + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
    }
    // uv: u0, v0 at the bottom-left corner, u1, v1 at the top-right.
    Vertex2D v[4] = {{corners[0], {uv.x, uv.y}, color, mode},
                     {corners[1], {uv.z, uv.y}, color, mode},
                     {corners[2], {uv.z, uv.w}, color, mode},
                     {corners[3], {uv.x, uv.w}, color, mode}};
    uiVerts_.insert(uiVerts_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    uiBatches_.back().count += 6;
}

// Adds a free-form triangle under the same batching rule; the caller sets each vertex's mode, 0
// for the texture and 1 for the font.
void GLRenderer::AddOverlayTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, uint32_t texture) {
    if (uiBatches_.empty() || uiBatches_.back().texture != texture) uiBatches_.push_back({texture, uiVerts_.size(), 0});
    uiVerts_.insert(uiVerts_.end(), {a, b, c});
    uiBatches_.back().count += 3;
}

void GLRenderer::AddOverlayText(FontAtlas& font, std::string_view utf8, glm::vec2 baseline, float pixelSize,
                                const glm::vec4& color) {
    // Rasterise at window resolution, place in screen units.
    const float k = overlayScale_ > 0 ? overlayScale_ : 1.0f;
    const float inv = 1.0f / k;
    // Layout works in window pixels, and the rectangle is scaled back. With k = 2, text of size 20
    // is laid out at 40, and a glyph 24 pixels wide takes 12 units.
    font.Layout(utf8, baseline * k, pixelSize * k, [&](const FontAtlas::Glyph& g, float pen, float base, float s) {
        // The vertical offset reaches the glyph's top, so the height is subtracted to get the
        // bottom edge. With base 100, offset 10, height 14 and s = 1, the glyph spans 96 to 110,
        // its tail below the baseline.
        glm::vec4 rect((pen + g.offset.x * s) * inv, (base + (g.offset.y - g.size.y) * s) * inv, g.size.x * s * inv,
                       g.size.y * s * inv);
        // Atlas rows run from the top: the quad's bottom edge samples v1.
        AddOverlayQuad(rect, {g.uv.x, g.uv.w, g.uv.z, g.uv.y}, color, 0, 1.0f);
    });
}

// Draws the gathered overlay onto the window and empties the lists. Pass the same font atlas that
// the text was laid out with, since the vertices hold its coordinates.
void GLRenderer::FlushOverlay(FontAtlas& font) {
    if (uiVerts_.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowW_, windowH_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    glUniform2f(U(uiProgram_, "uScreen"), float(overlayW_), float(overlayH_));
    glUniform1i(U(uiProgram_, "uTex"), 0);
    glUniform1i(U(uiProgram_, "uFont"), 1);
    // The font stays on unit 1 for the whole flush while unit 0 changes per batch, so text and
    // quads need no program or font switch.
    glActiveTexture(GL_TEXTURE1);
    if (!fontTex_) glGenTextures(1, &fontTex_);
    glBindTexture(GL_TEXTURE_2D, fontTex_);
    // The atlas is uploaded again only after its version changes. This happens after all the text
    // was laid out, so glyphs added during layout are included.
    if (fontVersion_ != font.version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        fontVersion_ = font.version();
    }
    // Back to unit 0 before TextureFor and the batch binds; otherwise they would replace the font
    // texture.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVerts_.size() * sizeof(Vertex2D)), uiVerts_.data(), GL_STREAM_DRAW);
    // Resolved before the loop because TextureFor binds what it returns and may upload.
    const GLuint white = TextureFor(*Texture::White());
    for (const auto& b : uiBatches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : white);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    }
    glDisable(GL_BLEND);
    uiVerts_.clear();
    uiBatches_.clear();
}

// Builds and flushes in one step; BuildOverlay is separate so that the vertex work can be run
// without drawing.
void GLRenderer::DrawOverlay(const Overlay& o, FontAtlas& font, int renderW, int renderH, int windowW, int windowH) {
    BuildOverlay(o, font, renderW, renderH, windowW, windowH);
    FlushOverlay(font);
}

// Turns the overlay's items into vertices in their stored order, which is also the paint order. A
// quad with a texture goes through TextureFor, which makes GL calls, so such an overlay needs a
// context here already.
void GLRenderer::BuildOverlay(const Overlay& o, FontAtlas& font, int renderW, int renderH, int windowW, int windowH) {
    font.LayOutFrame([&] {
        // Begun inside the callback, so a run of it starts from empty lists and can't add to the
        // output of an earlier one.
        BeginOverlay(renderW, renderH, windowW, windowH);
        for (const auto& item : o.items()) {
            if (item.isText) {
                const auto& t = o.text(item.index);
                AddOverlayText(font, o.TextOf(t), t.position, t.pixelSize, t.color);
            } else {
                const auto& q = o.quad(item.index);
                AddOverlayQuad(q.rect, q.uv, q.color, q.texture ? TextureFor(*q.texture) : 0, 0.0f);
            }
        }
    });
}

// Copies the window's picture into rgba as tightly packed rows, top row first. Call it before the
// buffers are swapped, because the back buffer's contents are undefined afterwards.
void GLRenderer::ReadWindowPixels(int w, int h, std::vector<uint8_t>& rgba) const {
    rgba.resize(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run from the bottom; images from the top.
    const size_t row = size_t(w) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle. With h = 5, rows 0 and 4 change places, then 1
    // and 3, and row 2 stays put.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = &rgba[size_t(y) * row];
        uint8_t* b = &rgba[size_t(h - 1 - y) * row];
        std::copy(a, a + row, tmp.begin());
        std::copy(b, b + row, a);
        std::copy(tmp.begin(), tmp.end(), b);
    }
}

}  // namespace engine
