#include "content/demo/DemoScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace content {

using engine::GameObject;
using glm::vec3;
using glm::vec4;

DemoLayout DemoLayout::For(int w, int h) {
    // Scaled with the screen height so it looks the same at every resolution level.
    float s = float(h) / 720.0f;
    float pw = 460 * s, ph = 190 * s;
    DemoLayout l;
    l.panel = {float(w) - pw - 20 * s, float(h) - ph - 20 * s, pw, ph};
    l.label = {l.panel.x + 16 * s, l.panel.y + ph - 74 * s, pw - 32 * s, 56 * s};
    l.slider = {l.panel.x + 16 * s, l.panel.y + 70 * s, pw - 32 * s, 18 * s};
    l.button = {l.panel.x + 16 * s, l.panel.y + 14 * s, pw - 32 * s, 40 * s};
    return l;
}

namespace {

std::shared_ptr<engine::Material> Lit(const char* name, vec4 c, std::shared_ptr<engine::Texture> tex = nullptr) {
    auto m = std::make_shared<engine::Material>(name, c);
    m->mainTexture = std::move(tex);
    return m;
}

GameObject* Prop(const char* name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> mat,
                 vec3 pos, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(mat));
    return go;
}

class Spin final : public engine::Behaviour {
public:
    vec3 degreesPerSecond{0, 45, 0};
    void Update() override { transform()->Rotate(degreesPerSecond * engine::Time::deltaTime); }
};

// A looping clip of bone keys (local Euler angles), sampled linearly; the rig's walk cycle.
struct BoneTrack {
    const char* bone;
    std::vector<std::pair<float, vec3>> keys;  // time, angles
};

class DemoRig final : public engine::Behaviour {
public:
    float length = 1.2f;
    std::vector<BoneTrack> tracks;
    void Start() override {
        for (auto& t : tracks) bones_.push_back(transform()->Find(t.bone));
    }
    void Update() override {
        time_ = std::fmod(time_ + engine::Time::deltaTime, length);
        for (size_t i = 0; i < tracks.size(); ++i) {
            if (!bones_[i]) continue;
            const auto& k = tracks[i].keys;
            size_t j = 0;
            while (j + 1 < k.size() && k[j + 1].first <= time_) ++j;
            const auto& a = k[j];
            const auto& b = j + 1 < k.size() ? k[j + 1] : k[0];
            float span = (j + 1 < k.size() ? b.first : length) - a.first;
            float t = span > 0 ? (time_ - a.first) / span : 0;
            bones_[i]->SetLocalEulerAngles(glm::mix(a.second, b.second, t));
        }
        // Walk in a circle around the arena centre.
        angle_ += engine::Time::deltaTime * 20.0f;
        float r = glm::radians(angle_);
        transform()->localPosition = {std::sin(r) * 5.0f, 0.0f, std::cos(r) * 5.0f + 4.0f};
        transform()->SetLocalEulerAngles({0, angle_ + 90.0f, 0});
    }

private:
    std::vector<engine::Transform*> bones_;
    float time_ = 0, angle_ = 150;
};

// The panel: drawn on the screen layer; the slider sets the fountain's rate, the button switches
// the colour correction.
class DemoPanel final : public engine::Behaviour {
public:
    engine::ParticleSystem* fountain = nullptr;
    engine::ColorCorrectionCurves* correction = nullptr;
    float value = 0.5f;

    void Update() override {
        const DemoLayout l = DemoLayout::For(engine::Screen::width, engine::Screen::height);
        const glm::vec2 m = engine::Input::mousePosition();
        const bool overButton = Inside(l.button, m);
        if (engine::Input::GetMouseButtonDown(1)) {
            dragging_ = Inside(Grow(l.slider, 10), m);
            pressed_ = overButton;
        }
        if (!engine::Input::GetMouseButton(1)) dragging_ = false;
        if (dragging_) value = glm::clamp((m.x - l.slider.x) / l.slider.z, 0.0f, 1.0f);
        if (engine::Input::GetMouseButtonUp(1)) {
            if (pressed_ && overButton && correction) correction->SetEnabled(!correction->enabled());
            pressed_ = false;
        }
        if (fountain) fountain->rateOverTime = 10.0f + 110.0f * value;
        hover_ = overButton;
    }

    void LateUpdate() override {
        const DemoLayout l = DemoLayout::For(engine::Screen::width, engine::Screen::height);
        const float s = float(engine::Screen::height) / 720.0f;
        auto& o = engine::Overlay::Current();
        o.AddRect(l.panel, {0.06f, 0.08f, 0.12f, 0.82f});
        o.AddRect({l.panel.x, l.panel.y + l.panel.w - 4 * s, l.panel.z, 4 * s}, {0.98f, 0.62f, 0.2f, 1});
        o.AddText("Torvane \xC2\xB7 \xD0\xA2\xD0\xBE\xD1\x80\xD0\xB2\xD0\xB5\xD0\xB9\xD0\xBD", {l.label.x, l.label.y + 32 * s},
                  26 * s, {1, 1, 1, 1});
        o.AddText("\xED\x86\xA0\xEB\xA5\xB4\xEB\xB2\xA0\xEC\x9D\xB8 \xC2\xB7 \xE3\x83\x88\xE3\x83\xAB\xE3\x83\xB4\xE3\x82\xA7\xE3\x82\xA4\xE3\x83\xB3",
                  {l.label.x, l.label.y + 2 * s}, 26 * s, {0.75f, 0.9f, 1, 1});
        // Slider: track, fill, knob.
        o.AddRect({l.slider.x, l.slider.y + l.slider.w * 0.35f, l.slider.z, l.slider.w * 0.3f}, {0.3f, 0.33f, 0.4f, 1});
        o.AddRect({l.slider.x, l.slider.y + l.slider.w * 0.35f, l.slider.z * value, l.slider.w * 0.3f},
                  {0.98f, 0.62f, 0.2f, 1});
        o.AddRect({l.slider.x + l.slider.z * value - 7 * s, l.slider.y - 3 * s, 14 * s, l.slider.w + 6 * s},
                  dragging_ ? vec4(1, 1, 1, 1) : vec4(0.85f, 0.87f, 0.9f, 1));
        o.AddText(fmt::format("Particles {:.0f}/s", 10.0f + 110.0f * value), {l.slider.x, l.slider.y + 26 * s}, 16 * s,
                  {0.8f, 0.82f, 0.86f, 1});
        // Button.
        vec4 c = pressed_ && hover_ ? vec4(0.7f, 0.4f, 0.1f, 1) : hover_ ? vec4(0.35f, 0.5f, 0.75f, 1) : vec4(0.22f, 0.32f, 0.5f, 1);
        o.AddRect(l.button, c);
        const bool on = correction && correction->enabled();
        o.AddText(on ? "Colour correction: on" : "Colour correction: off",
                  {l.button.x + 14 * s, l.button.y + l.button.w * 0.5f - 7 * s}, 20 * s, {1, 1, 1, 1});
    }

private:
    static bool Inside(const vec4& r, glm::vec2 p) { return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w; }
    static vec4 Grow(const vec4& r, float d) { return {r.x - d, r.y - d, r.z + 2 * d, r.w + 2 * d}; }
    bool dragging_ = false, pressed_ = false, hover_ = false;
};

void BuildRig(engine::Transform* parent) {
    GameObject* rig = GameObject::Create("Rig", parent);
    auto bone = [](const char* name, engine::Transform* p, vec3 pos) {
        GameObject* b = GameObject::Create(name, p);
        b->transform()->localPosition = pos;
        return b->transform();
    };
    auto* hips = bone("Hips", rig->transform(), {0, 1.0f, 0});
    auto* spine = bone("Spine", hips, {0, 0.15f, 0});
    bone("Head", spine, {0, 0.75f, 0});
    bone("ArmL", spine, {-0.38f, 0.6f, 0});
    bone("ArmR", spine, {0.38f, 0.6f, 0});
    bone("LegL", hips, {-0.15f, -0.05f, 0});
    bone("LegR", hips, {0.15f, -0.05f, 0});

    auto model = std::make_shared<engine::Model>();
    auto limb = engine::Mesh::Capsule(0.09f, 0.7f);
    auto down = glm::translate(glm::mat4(1.0f), vec3(0, -0.33f, 0));
    model->Add(engine::Mesh::Box({0.55f, 0.65f, 0.3f}), "Hips/Spine", glm::translate(glm::mat4(1.0f), vec3(0, 0.32f, 0)), 0)
        .Add(engine::Mesh::Sphere(0.2f), "Hips/Spine/Head", glm::mat4(1.0f), 1)
        .Add(limb, "Hips/Spine/ArmL", down, 0)
        .Add(limb, "Hips/Spine/ArmR", down, 0)
        .Add(engine::Mesh::Capsule(0.11f, 0.95f), "Hips/LegL", glm::translate(glm::mat4(1.0f), vec3(0, -0.45f, 0)), 2)
        .Add(engine::Mesh::Capsule(0.11f, 0.95f), "Hips/LegR", glm::translate(glm::mat4(1.0f), vec3(0, -0.45f, 0)), 2);
    auto* r = rig->AddComponent<engine::SkinnedMeshRenderer>();
    r->SetModel(model);
    r->sharedMaterials = {Lit("Rig Body", {0.35f, 0.55f, 0.3f, 1}), Lit("Rig Head", {0.9f, 0.75f, 0.6f, 1}),
                          Lit("Rig Legs", {0.25f, 0.25f, 0.3f, 1})};

    auto* clip = rig->AddComponent<DemoRig>();
    clip->tracks = {
        {"Hips/LegL", {{0.0f, {30, 0, 0}}, {0.6f, {-30, 0, 0}}}},
        {"Hips/LegR", {{0.0f, {-30, 0, 0}}, {0.6f, {30, 0, 0}}}},
        {"Hips/Spine/ArmL", {{0.0f, {-25, 0, 5}}, {0.6f, {25, 0, 5}}}},
        {"Hips/Spine/ArmR", {{0.0f, {25, 0, -5}}, {0.6f, {-25, 0, -5}}}},
        {"Hips/Spine/Head", {{0.0f, {0, -10, 0}}, {0.6f, {0, 10, 0}}}},
    };
}

void BuildDemo() {
    using engine::RenderSettings;
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogMode = RenderSettings::FogMode::Linear;
    RenderSettings::fogColor = {0.72f, 0.8f, 0.88f, 1};
    RenderSettings::fogStartDistance = 8.0f;
    RenderSettings::fogEndDistance = 70.0f;
    RenderSettings::ambientMode = RenderSettings::AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = {0.45f, 0.52f, 0.62f, 1};
    RenderSettings::ambientEquatorColor = {0.38f, 0.38f, 0.36f, 1};
    RenderSettings::ambientGroundColor = {0.2f, 0.18f, 0.15f, 1};
    RenderSettings::skyTopColor = {0.24f, 0.42f, 0.72f, 1};
    RenderSettings::skyHorizonColor = {0.72f, 0.8f, 0.88f, 1};
    RenderSettings::skyGroundColor = {0.72f, 0.8f, 0.88f, 1};

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>()->intensity = 0.95f;

    const int weaponLayer = engine::LayerMask::NameToLayer("TransparentFX");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 2.4f, -9};
    cam->transform()->LookAt(vec3(0, 1.2f, 4));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->cullingMask = ~(1u << weaponLayer);
    auto* correction = cam->AddComponent<engine::ColorCorrectionCurves>();

    // The weapon view: its own camera over the world, depth cleared, its own field of view.
    GameObject* view = GameObject::Create("Weapon Camera", cam->transform());
    auto* viewCam = view->AddComponent<engine::Camera>();
    viewCam->depth = 1;
    viewCam->fieldOfView = 50;
    viewCam->clearFlags = engine::Camera::ClearFlags::Depth;
    viewCam->cullingMask = 1u << weaponLayer;
    auto gunMetal = Lit("Gun", {0.42f, 0.44f, 0.48f, 1});
    GameObject* gun = GameObject::Create("Gun", view->transform());
    gun->transform()->localPosition = {0.22f, -0.2f, 0.6f};
    gun->transform()->localScale = glm::vec3(0.6f);
    gun->transform()->SetLocalEulerAngles({0, -4, 0});
    for (GameObject* part : {Prop("Body", engine::Mesh::Box({0.09f, 0.12f, 0.5f}), gunMetal, {0, 0, 0}, gun->transform()),
                             Prop("Barrel", engine::Mesh::Cylinder(0.025f, 0.4f), gunMetal, {0, 0.03f, 0.4f}, gun->transform()),
                             Prop("Grip", engine::Mesh::Box({0.07f, 0.16f, 0.08f}), Lit("Grip", {0.35f, 0.22f, 0.12f, 1}),
                                  {0, -0.12f, -0.12f}, gun->transform())})
        part->layer = weaponLayer;
    gun->transform()->Find("Barrel")->SetLocalEulerAngles({90, 0, 0});

    // The arena.
    auto ground = Lit("Ground", {1, 1, 1, 1},
                      engine::Texture::Checker(256, 8, {0.56f, 0.52f, 0.44f, 1}, {0.46f, 0.43f, 0.37f, 1}));
    ground->mainTextureScale = {12, 12};
    Prop("Ground", engine::Mesh::Plane({160, 160}), ground, {0, 0, 0});
    auto wall = Lit("Wall", {0.62f, 0.6f, 0.58f, 1}, engine::Texture::Noise(128, 3, {0.7f, 0.7f, 0.7f, 1}, {1, 1, 1, 1}));
    for (int i = 0; i < 12; ++i) {
        float a = glm::two_pi<float>() * float(i) / 12.0f;
        GameObject* pillar = Prop("Pillar", engine::Mesh::Box({1.6f, 5.0f, 1.6f}), wall,
                                  {std::sin(a) * 18.0f, 2.5f, std::cos(a) * 18.0f + 4.0f});
        pillar->transform()->SetLocalEulerAngles({0, glm::degrees(a), 0});
    }
    GameObject* spinner = Prop("Box", engine::Mesh::Box(), Lit("Crate", {0.85f, 0.45f, 0.2f, 1}), {-3.0f, 0.9f, 3.0f});
    spinner->AddComponent<Spin>();
    Prop("Sphere", engine::Mesh::Sphere(0.7f), Lit("Ball", {0.2f, 0.5f, 0.9f, 1}), {-1.0f, 0.7f, 6.0f});
    Prop("Capsule", engine::Mesh::Capsule(0.4f, 1.8f), Lit("Pill", {0.8f, 0.2f, 0.3f, 1}), {1.6f, 0.9f, 3.5f});
    Prop("Cylinder", engine::Mesh::Cylinder(0.5f, 1.2f), Lit("Drum", {0.3f, 0.7f, 0.4f, 1}), {3.5f, 0.6f, 6.5f});
    Prop("Cone", engine::Mesh::Cone(0.6f, 1.4f), Lit("Cone", {0.95f, 0.8f, 0.2f, 1}), {-4.5f, 0.7f, 8.0f});
    auto glow = Lit("Glow", {0.2f, 0.2f, 0.2f, 1});
    glow->emission = {0.9f, 0.35f, 0.05f};
    Prop("Brazier", engine::Mesh::Cylinder(0.45f, 0.5f), glow, {0.0f, 0.25f, 10.0f});

    BuildRig(nullptr);

    // Particles: a looping fire over the brazier and bursts of sparks.
    GameObject* fire = GameObject::Create("Fire");
    fire->transform()->localPosition = {0, 0.55f, 10};
    auto* ps = fire->AddComponent<engine::ParticleSystem>();
    ps->startLifetime = 1.1f;
    ps->startLifetimeRandom = 0.5f;
    ps->startSpeed = 1.6f;
    ps->startSpeedRandom = 1.0f;
    ps->startSize = 0.7f;
    ps->coneAngle = 12;
    ps->radius = 0.3f;
    ps->rateOverTime = 65;
    ps->startColor = {1.0f, 0.55f, 0.15f, 1};
    ps->colorOverLifetimeStart = {1, 1, 1, 0.9f};
    ps->colorOverLifetimeEnd = {0.6f, 0.1f, 0.05f, 0};
    ps->sizeOverLifetimeStart = 1.0f;
    ps->sizeOverLifetimeEnd = 0.3f;
    ps->maxParticles = 400;
    GameObject* sparks = GameObject::Create("Sparks", fire->transform());
    auto* sp = sparks->AddComponent<engine::ParticleSystem>();
    sp->duration = 1.5f;
    sp->rateOverTime = 0;
    sp->bursts = {{0.0f, 30}};
    sp->startLifetime = 1.2f;
    sp->startSpeed = 5.0f;
    sp->startSpeedRandom = 2.0f;
    sp->startSize = 0.15f;
    sp->coneAngle = 35;
    sp->gravityModifier = 0.6f;
    sp->startColor = {1.0f, 0.85f, 0.4f, 1};
    sp->maxParticles = 200;

    GameObject* ui = GameObject::Create("Demo Panel");
    auto* panel = ui->AddComponent<DemoPanel>();
    panel->fountain = ps;
    panel->correction = correction;
}

}  // namespace

void RegisterDemo() { engine::SceneManager::Register("Demo", BuildDemo); }

}  // namespace content
