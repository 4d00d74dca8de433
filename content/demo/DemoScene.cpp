/*
 * Builds the "Demo" scene: a foggy arena with props, a walking figure made of primitives, a fire
 * with sparks, a gun drawn by a second camera and a small UI panel. BuildDemo sets everything up
 * in one pass and calls BuildPanel last, because the panel's slider and button act on the fire and
 * the colour correction made before it. DemoLayout::For converts the rectangles used for that
 * panel into screen pixels.
 */
#include "content/demo/DemoScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"

namespace content {

using engine::GameObject;
using glm::vec3;
using glm::vec4;

// Scales by the screen's height alone, matching the UIRoot's activeHeight of 720 in BuildPanel. If
// one of the two changes, the pixel rectangles no longer fall on the widgets.
DemoLayout DemoLayout::For(int w, int h) {
    // The layout is in UI units from the top-right corner (the screen is 720 units tall).
    const float k = float(h) / 720.0f;
    // Position counts from the top-right corner, while width and height are only scaled. On a 2560
    // by 1440 screen k is 2, so an x of -300 becomes 2560 - 600 = 1960 and a width of 200 becomes
    // 400.
    auto px = [&](vec4 ui) { return vec4(float(w) + ui.x * k, float(h) + ui.y * k, ui.z * k, ui.w * k); };
    return {px(kPanel), px(kLabel), px(kSlider), px(kButton)};
}

namespace {

// Leaving out `tex` gives a material with a null main texture, so only the colour `c` sets its
// look.
std::shared_ptr<engine::Material> Lit(const char* name, vec4 c, std::shared_ptr<engine::Texture> tex = nullptr) {
    auto m = std::make_shared<engine::Material>(name, c);
    m->mainTexture = std::move(tex);
    return m;
}

// The position is local to `parent`; with no parent it is the place in the world. The object is
// returned so that the caller can turn it, set its layer or add behaviours.
GameObject* Prop(const char* name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> mat, vec3 pos,
                 engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(mat));
    return go;
}

// Scaling by the frame's time keeps the speed independent of the frame rate: at 45 degrees per
// second a full turn takes 8 seconds.
class Spin final : public engine::Behaviour {
public:
    vec3 degreesPerSecond{0, 45, 0};
    void Update() override { transform()->Rotate(degreesPerSecond * engine::Time::deltaTime); }
};

// Walks the rig in a circle around the arena centre (the clip moves its limbs).
class Walker final : public engine::Behaviour {
public:
    void Update() override {
        // 20 degrees per second make a lap of 18 seconds.
        angle_ += engine::Time::deltaTime * 20.0f;
        float r = glm::radians(angle_);
        // A circle of radius 5 around (0, 0, 4), the centre of the ring of pillars as well. The
        // position is overwritten on every update, so one set elsewhere does not last.
        transform()->localPosition = {std::sin(r) * 5.0f, 0.0f, std::cos(r) * 5.0f + 4.0f};
        // The direction of travel is the derivative of the position, (cos r, 0, -sin r), a quarter
        // turn on from the radius, hence the 90 degrees.
        transform()->SetLocalEulerAngles({0, angle_ + 90.0f, 0});
    }

private:
    float angle_ = 150;
};

// A looping walk: limbs swing between two poses.
std::shared_ptr<engine::AnimationClip> WalkClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Walk";
    clip->length = 1.2f;
    clip->loop = true;
    // The third key repeats the first pose at 1.2 seconds, the clip's length, so the loop closes
    // without a jump. The bone paths start below the object that carries the Animation and must
    // match the names given in BuildRig.
    auto swing = [&](const char* bone, vec3 a, vec3 b) {
        engine::BoneTrack t;
        t.path = bone;
        t.rotations = {{0.0f, engine::Quaternion::Euler(a)},
                       {0.6f, engine::Quaternion::Euler(b)},
                       {1.2f, engine::Quaternion::Euler(a)}};
        clip->bones.push_back(std::move(t));
    };
    // The legs swing against each other and each arm against the leg of its own side: LegL starts
    // at +30 while ArmL starts at -25. The arms' z angle is the same in both poses, so they keep
    // their tilt throughout.
    swing("Hips/LegL", {30, 0, 0}, {-30, 0, 0});
    swing("Hips/LegR", {-30, 0, 0}, {30, 0, 0});
    swing("Hips/Spine/ArmL", {-25, 0, 5}, {25, 0, 5});
    swing("Hips/Spine/ArmR", {25, 0, -5}, {-25, 0, -5});
    swing("Hips/Spine/Head", {0, -10, 0}, {0, 10, 0});
    return clip;
}

// Placeholder sprite sizes; the renderer draws the art when it packs the atlas.
void DefineDemoAtlas() {
    auto& atlas = engine::UIAtlas::Define("Demo");
    auto& panel = atlas.AddSprite("Panel", 32, 32);
    // Borders of 10 on both sides of a 32-pixel sprite leave 12 pixels in the middle to stretch.
    panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 10;
    atlas.AddSprite("Knob", 20, 28);
    atlas.AddSprite("Bar", 8, 8);
}

// Places a widget of type W by its bottom-left corner: x and y of `rect` are the position in the
// parent's space, z and w the size, cut to whole units. Sprite and Label both build on it.
template <class W>
W* Widget(const char* name, engine::Transform* parent, vec4 rect, int depth, vec4 color) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->localPosition = {rect.x, rect.y, 0};
    auto* w = go->AddComponent<W>();
    w->pivot = engine::UIPivot::BottomLeft;
    w->width = int(rect.z);
    w->height = int(rect.w);
    w->depth = depth;
    w->color = color;
    return w;
}

// `sprite` has to be one of the names DefineDemoAtlas adds. Without `sliced` the sprite keeps its
// default type, which the caller may still change, as the slider's fill does.
engine::UISprite* Sprite(const char* name, engine::Transform* parent, vec4 rect, int depth, vec4 color,
                         const char* sprite, bool sliced = false) {
    auto* s = Widget<engine::UISprite>(name, parent, rect, depth, color);
    s->atlas = "Demo";
    s->spriteName = sprite;
    if (sliced) s->type = engine::UISprite::Type::Sliced;
    return s;
}

// Widget sets a bottom-left pivot; changing it to the top left afterwards makes the given point
// the text's upper corner. Depth 5 puts labels above the panel's sprites, which use 0 to 4.
engine::UILabel* Label(const char* name, engine::Transform* parent, glm::vec2 topLeft, int size, vec4 color,
                       std::string_view text) {
    auto* l = Widget<engine::UILabel>(name, parent, {topLeft.x, topLeft.y, 10, 10}, 5, color);
    l->pivot = engine::UIPivot::TopLeft;
    l->fontSize = size;
    l->SetText(text);
    return l;
}

// The panel in the top-right corner: a label in four scripts, a slider for the fire's rate and
// a button that switches the colour correction.
void BuildPanel(engine::ParticleSystem* fire, engine::ColorCorrectionCurves* correction) {
    DefineDemoAtlas();
    GameObject* rootGo = GameObject::Create("Demo UI");
    rootGo->AddComponent<engine::UIRoot>()->activeHeight = 720;
    GameObject* corner = GameObject::Create("Anchor TopRight", rootGo->transform());
    // Anchoring this object makes the screen's top-right corner the origin for its children, which
    // is where the layout rectangles are measured from.
    corner->AddComponent<engine::UIAnchor>()->side = engine::UIAnchor::Side::TopRight;
    auto* panel = corner->AddComponent<engine::UIPanel>();
    panel->depth = 1;
    engine::Transform* t = corner->transform();

    Sprite("Background", t, kPanel, 0, {0.06f, 0.08f, 0.12f, 0.85f}, "Panel", true);
    // A strip 4 units high along the panel's upper edge: the bottom plus the height, less the
    // strip's own 4.
    Sprite("Stripe", t, {kPanel.x, kPanel.y + kPanel.w - 4, kPanel.z, 4}, 1, {0.98f, 0.62f, 0.2f, 1}, "Bar");
    Label("Title", t, {kLabel.x, kLabel.y + kLabel.w}, 26, {1, 1, 1, 1},
          "Torvane \xC2\xB7 \xD0\xA2\xD0\xBE\xD1\x80\xD0\xB2\xD0\xB5\xD0\xB9\xD0\xBD\n"
          "[A8DCFF]\xED\x86\xA0\xEB\xA5\xB4\xEB\xB2\xA0\xEC\x9D\xB8 \xC2\xB7 "
          "\xE3\x83\x88\xE3\x83\xAB\xE3\x83\xB4\xE3\x82\xA7\xE3\x82\xA4\xE3\x83\xB3[-]");

    // Starts empty, since the slider's handler below writes the text.
    auto* rate = Label("Rate", t, {kSlider.x, kSlider.y + 34}, 16, {0.8f, 0.82f, 0.86f, 1}, "");
    auto* track = Sprite("Slider", t, kSlider, 2, {0.3f, 0.33f, 0.4f, 1}, "Bar");
    track->raycastTarget = true;
    // A child of the track, so its rectangle starts at 0, 0 and has the track's full size.
    auto* fill = Sprite("Fill", track->transform(), {0, 0, kSlider.z, kSlider.w}, 3, {0.98f, 0.62f, 0.2f, 1}, "Bar");
    fill->type = engine::UISprite::Type::Filled;
    // Half the track's height together with the centre pivot set next keeps the knob in the middle
    // of the bar, whatever the bar's height.
    auto* knob = Sprite("Thumb", track->transform(), {0, kSlider.w * 0.5f, 20, 28}, 4, {0.9f, 0.92f, 0.95f, 1}, "Knob");
    knob->pivot = engine::UIPivot::Center;
    auto* slider = track->gameObject()->AddComponent<engine::UISlider>();
    slider->foregroundWidget = fill;
    slider->thumb = knob->transform();
    // The handler reads the value from the bar that is raising the event. The range is 10 to 120
    // particles per second. It holds plain pointers to the fire and the label, so both must live
    // as long as the slider can change.
    slider->onChange.Add([fire, rate] {
        float perSecond = 10.0f + 110.0f * engine::UIProgressBar::current->value();
        if (fire) fire->rateOverTime = perSecond;
        rate->SetText(fmt::format("Fire {:.0f} particles/s", perSecond));
    });
    // Comes after the handler is added, so that a change raised here reaches it: 0.5 gives 10 + 55
    // = 65, the rate BuildDemo starts the fire with.
    slider->SetValue(0.5f);

    auto* button = Sprite("Button", t, kButton, 2, {0.22f, 0.32f, 0.5f, 1}, "Panel", true);
    button->raycastTarget = true;
    auto* caption =
        Label("Caption", button->transform(), {14, kButton.w - 8}, 20, {1, 1, 1, 1}, "Colour correction: on");
    auto* ui = button->gameObject()->AddComponent<engine::UIButton>();
    ui->hover = {0.35f, 0.5f, 0.75f, 1};
    ui->pressed = {0.7f, 0.4f, 0.1f, 1};
    // The caption is written from the component's state after the switch, so it cannot drift from
    // it. Its first text says "on", which relies on the correction starting enabled. With no
    // correction a click does nothing.
    ui->onClick.Add([correction, caption] {
        if (!correction) return;
        correction->SetEnabled(!correction->enabled());
        caption->SetText(correction->enabled() ? "Colour correction: on" : "Colour correction: off");
    });
}

// Builds the bones as nested objects, then hangs primitive meshes on them by path. These names are
// used three times, here, in the model's paths and in WalkClip, and have to be changed together.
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
    // Lowers the arm's mesh so that the bone sits near its upper end; turning the bone then swings
    // the arm from the shoulder and not about its middle.
    auto down = glm::translate(glm::mat4(1.0f), vec3(0, -0.33f, 0));
    model
        ->Add(engine::Mesh::Box({0.55f, 0.65f, 0.3f}), "Hips/Spine", glm::translate(glm::mat4(1.0f), vec3(0, 0.32f, 0)),
              0)
        .Add(engine::Mesh::Sphere(0.2f), "Hips/Spine/Head", glm::mat4(1.0f), 1)
        .Add(limb, "Hips/Spine/ArmL", down, 0)
        .Add(limb, "Hips/Spine/ArmR", down, 0)
        .Add(engine::Mesh::Capsule(0.11f, 0.95f), "Hips/LegL", glm::translate(glm::mat4(1.0f), vec3(0, -0.45f, 0)), 2)
        .Add(engine::Mesh::Capsule(0.11f, 0.95f), "Hips/LegR", glm::translate(glm::mat4(1.0f), vec3(0, -0.45f, 0)), 2);
    auto* r = rig->AddComponent<engine::SkinnedMeshRenderer>();
    r->SetModel(model);
    // The order matters: the last argument of each Add above picks the entry, 0 for body and arms,
    // 1 for the head, 2 for the legs.
    r->sharedMaterials = {Lit("Rig Body", {0.35f, 0.55f, 0.3f, 1}), Lit("Rig Head", {0.9f, 0.75f, 0.6f, 1}),
                          Lit("Rig Legs", {0.25f, 0.25f, 0.3f, 1})};

    rig->AddComponent<engine::Animation>()->AddClip(WalkClip());
    // Walker moves the rig's own transform while the clip turns only the bones below it, so the
    // two do not overwrite each other.
    rig->AddComponent<Walker>();
}

void BuildDemo() {
    using engine::RenderSettings;
    // The render settings are static and outlive a scene, so they are reset before this one sets
    // its own.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogMode = RenderSettings::FogMode::Linear;
    // The same colour as the sky's horizon and ground, so distant objects fade into the background
    // without a visible edge.
    RenderSettings::fogColor = {0.72f, 0.8f, 0.88f, 1};
    RenderSettings::fogStartDistance = 8.0f;
    // The ground ends 80 units from its centre. Straight ahead that is 89 from the camera at z -9,
    // beyond the point where the fog is complete.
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
    // Needs the position set just before, since the rotation is worked out from where the camera
    // stands.
    cam->transform()->LookAt(vec3(0, 1.2f, 4));
    auto* camera = cam->AddComponent<engine::Camera>();
    // The two cameras' masks complement each other on this layer: the main camera leaves out what
    // the weapon camera alone draws, so the gun appears once.
    camera->cullingMask = ~(1u << weaponLayer);
    auto* correction = cam->AddComponent<engine::ColorCorrectionCurves>();

    // The weapon view: its own camera over the world, depth cleared, its own field of view.
    GameObject* view = GameObject::Create("Weapon Camera", cam->transform());
    auto* viewCam = view->AddComponent<engine::Camera>();
    viewCam->depth = 1;
    viewCam->fieldOfView = 50;
    // Clearing only the depth keeps the world's picture and lets the gun be drawn over it, even
    // where a wall is nearer than the barrel.
    viewCam->clearFlags = engine::Camera::ClearFlags::Depth;
    viewCam->cullingMask = 1u << weaponLayer;
    auto gunMetal = Lit("Gun", {0.42f, 0.44f, 0.48f, 1});
    GameObject* gun = GameObject::Create("Gun", view->transform());
    gun->transform()->localPosition = {0.22f, -0.2f, 0.6f};
    gun->transform()->localScale = glm::vec3(0.6f);
    gun->transform()->SetLocalEulerAngles({0, -4, 0});
    // The layer goes on the parts because they carry the renderers. A part without it would be
    // missing from the weapon camera's picture.
    for (GameObject* part :
         {Prop("Body", engine::Mesh::Box({0.09f, 0.12f, 0.5f}), gunMetal, {0, 0, 0}, gun->transform()),
          Prop("Barrel", engine::Mesh::Cylinder(0.025f, 0.4f), gunMetal, {0, 0.03f, 0.4f}, gun->transform()),
          Prop("Grip", engine::Mesh::Box({0.07f, 0.16f, 0.08f}), Lit("Grip", {0.35f, 0.22f, 0.12f, 1}),
               {0, -0.12f, -0.12f}, gun->transform())})
        part->layer = weaponLayer;
    // Tips the upright cylinder forward so that the barrel points along the gun's z axis.
    gun->transform()->Find("Barrel")->SetLocalEulerAngles({90, 0, 0});

    // The arena.
    auto ground = Lit("Ground", {1, 1, 1, 1},
                      engine::Texture::Checker(256, 8, {0.56f, 0.52f, 0.44f, 1}, {0.46f, 0.43f, 0.37f, 1}));
    // Twelve repeats over 160 units make the pattern recur about every 13.3 units.
    ground->mainTextureScale = {12, 12};
    Prop("Ground", engine::Mesh::Plane({160, 160}), ground, {0, 0, 0});
    auto wall =
        Lit("Wall", {0.62f, 0.6f, 0.58f, 1}, engine::Texture::Noise(128, 3, {0.7f, 0.7f, 0.7f, 1}, {1, 1, 1, 1}));
    for (int i = 0; i < 12; ++i) {
        // One pillar every 30 degrees on a circle of radius 18. For i = 3 the angle is 90 degrees
        // and the pillar stands at (18, 2.5, 4); 2.5 is half its height, so it rests on the
        // ground. The turn below aims one of its faces at the centre.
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
    // Just above the brazier, whose top is at 0.25 + 0.25 = 0.5.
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
    // Room to spare at the slider's top rate: 120 per second living at most 1.1 + 0.5 seconds make
    // 192 particles.
    ps->maxParticles = 400;
    GameObject* sparks = GameObject::Create("Sparks", fire->transform());
    auto* sp = sparks->AddComponent<engine::ParticleSystem>();
    sp->duration = 1.5f;
    // No steady stream, only the burst of 30 at time 0. The sparks live 1.2 seconds, less than the
    // duration of 1.5, so they are gone before it ends.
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

    BuildPanel(ps, correction);
}

}  // namespace

// Hands over the function without calling it, so registering creates no objects.
void RegisterDemo() { engine::SceneManager::Register("Demo", BuildDemo); }

}  // namespace content
