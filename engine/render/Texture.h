#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GpuSlot.h"

namespace engine {

// An RGBA8 image kept on the CPU; the renderer uploads it when `version` changes.
class Texture {
public:
    enum class Filter { Point, Bilinear };
    enum class Wrap { Repeat, Clamp };

    Texture() = default;
    Texture(int w, int h, std::string textureName = {});

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows from the bottom up
    Filter filterMode = Filter::Bilinear;
    Wrap wrapMode = Wrap::Repeat;
    uint32_t version = 1;  // bump after editing pixels

    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& c);
    void Apply() { ++version; }

    // Generated textures.
    static std::shared_ptr<Texture> White();  // the shared plain white texture "Textures/white"
    static std::shared_ptr<Texture> Solid(const glm::vec4& c);
    static std::shared_ptr<Texture> Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b);
    static std::shared_ptr<Texture> Noise(int size, uint32_t seed, const glm::vec4& dark, const glm::vec4& light);
    // Bottom-to-top gradient through the given colours, evenly spaced.
    static std::shared_ptr<Texture> Gradient(int w, int h, const std::vector<glm::vec4>& stops);

    // A PNG (or other stb_image format) file; throws ContentError naming the file when it is broken.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);

    // Registers the generated textures and every PNG under content/Textures with Resources.
    static void RegisterResources();

    GpuSlot gpu{GpuSlot::Kind::Texture};  // the renderer's bookkeeping
};

}  // namespace engine
