/*
 * Builds small scenes and checks what FrameBuilder::Build writes into a RenderFrame. A frame holds
 * one list of items and one of billboards for the whole scene; a pass belongs to a camera and
 * points into those lists with a first index and a count. The tests place objects, call Build,
 * read the passes, then often change the scene and build into the same frame again, so stale
 * content from the earlier build would show up as a failure. Material copies per renderer are
 * tested here too, and a last group covers the GpuSlot that a mesh carries.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class FrameBuilderTest : public testing_support::EngineTest {
protected:
    // The camera stands at z = -10 looking along +Z, so an object at the origin is 10 units ahead.
    // The expected distances and depth orders in the tests rest on this.
    Camera* MakeCamera(float depth, uint32_t mask) {
        GameObject* go = GameObject::Create("Cam");
        go->transform()->localPosition = {0, 0, -10};
        auto* c = go->AddComponent<Camera>();
        c->depth = depth;
        c->cullingMask = mask;
        return c;
    }
    // The boxes share one mesh, but each gets a new material named after its object. Items in a
    // frame carry no object name, so the tests recognise them by material->name.
    MeshRenderer* MakeBox(const char* name, glm::vec3 pos, int layer = 0,
                          Material::Blend blend = Material::Blend::Opaque) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->localPosition = pos;
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = box;
        auto m = std::make_shared<Material>(name);
        m->blend = blend;
        r->SetSharedMaterial(m);
        return r;
    }
    // Opaque and blended items are counted apart in a pass; billboards are not included.
    size_t Count(const RenderFrame::Pass& p) const { return p.opaqueCount + p.blendedCount; }
    std::shared_ptr<Mesh> box = Mesh::Box();
    RenderFrame frame;
};

// The weapon camera is created first but has the higher depth, so finding it in the second pass
// shows that depth sets the order, not creation. The two masks are complements: the TransparentFX
// bit alone and everything except it, so either box is seen by just one camera.
TEST_F(FrameBuilderTest, PassesFollowCameraDepthAndLayerMasks) {
    const int fx = LayerMask::NameToLayer("TransparentFX");
    Camera* weapon = MakeCamera(1, 1u << fx);
    weapon->clearFlags = Camera::ClearFlags::Depth;
    Camera* world = MakeCamera(0, ~(1u << fx));
    MakeBox("World", {0, 0, 0});
    MakeBox("Gun", {0, 0, -9}, fx);
    FrameBuilder::Build(frame);
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[0].camera, world);
    EXPECT_EQ(frame.passes[1].camera, weapon);
    EXPECT_EQ(frame.passes[1].clear, Camera::ClearFlags::Depth);
    ASSERT_EQ(Count(frame.passes[0]), 1u);
    ASSERT_EQ(Count(frame.passes[1]), 1u);
    // firstOpaque is an index into the frame's shared item list, not into a list of the pass.
    EXPECT_EQ(frame.items[frame.passes[0].firstOpaque].material->name, "World");
    EXPECT_EQ(frame.items[frame.passes[1].firstOpaque].material->name, "Gun");
    // The weapon view keeps its own field of view whatever the world camera zooms to.
    weapon->fieldOfView = 45;
    world->fieldOfView = 20;
    FrameBuilder::Build(frame);
    EXPECT_EQ(frame.passes[1].projection, weapon->projectionMatrix());
    EXPECT_NE(frame.passes[0].projection, frame.passes[1].projection);
}

// Apart from "Seen", the boxes each break one condition: disabled renderer, inactive object, 20
// units behind the camera, 200 to the side at depth 10, 5010 ahead, or destroyed.
TEST_F(FrameBuilderTest, DrawsOnlyEnabledActiveVisibleRenderers) {
    MakeCamera(0, LayerMask::Everything);
    MakeBox("Seen", {0, 0, 0});
    MakeBox("Off", {1, 0, 0})->SetEnabled(false);
    MakeBox("Inactive", {2, 0, 0})->gameObject()->SetActive(false);
    MakeBox("Behind", {0, 0, -30});
    MakeBox("Aside", {200, 0, 0});
    MakeBox("Far", {0, 0, 5000});
    Object::Destroy(MakeBox("Gone", {0, 1, 0})->gameObject());
    // The destroyed object gets a frame step before the build, so the count below is taken after
    // its removal.
    Step();
    FrameBuilder::Build(frame);
    ASSERT_EQ(frame.passes.size(), 1u);
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].material->name, "Seen");
}

// Seen from z = -10 the blended boxes are 10 and 30 units away. The nearer one is created first,
// so creation order would give the wrong result. Transparent and additive materials go into the
// same blended range and are sorted together.
TEST_F(FrameBuilderTest, SeeThroughItemsComeAfterOpaqueBackToFront) {
    MakeCamera(0, LayerMask::Everything);
    MakeBox("Near", {0, 0, 0}, 0, Material::Blend::Transparent);
    MakeBox("Solid", {0, 0, 5});
    MakeBox("Farther", {0, 0, 20}, 0, Material::Blend::Additive);
    FrameBuilder::Build(frame);
    const auto& p = frame.passes.at(0);
    ASSERT_EQ(p.opaqueCount, 1u);
    ASSERT_EQ(p.blendedCount, 2u);
    EXPECT_EQ(frame.items[p.firstBlended].material->name, "Farther");
    EXPECT_EQ(frame.items[p.firstBlended + 1].material->name, "Near");
}

TEST_F(FrameBuilderTest, ComposedModelPartsRideTheirNamedBones) {
    MakeCamera(0, LayerMask::Everything);
    GameObject* rig = GameObject::Create("Rig");
    GameObject* arm = GameObject::Create("Arm", rig->transform());
    arm->transform()->localPosition = {1, 2, 3};
    GameObject::Create("Hand", arm->transform())->transform()->localPosition = {0, -1, 0};
    auto model = std::make_shared<Model>();
    // A part names its bone by path below the rig, then optionally gives an offset from that bone
    // and an index into sharedMaterials; index 1 is "Glove".
    model->Add(box, "Arm")
        .Add(box, "Arm/Hand", glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0, 0)), 1)
        .Add(box, "Tail")
        .Add(box, "Hand");
    auto* r = rig->AddComponent<SkinnedMeshRenderer>();
    r->SetModel(model);
    r->sharedMaterials = {std::make_shared<Material>("Skin"), std::make_shared<Material>("Glove")};
    FrameBuilder::Build(frame);
    // "Tail" has no bone and is not drawn; "Hand" is found by plain name too.
    ASSERT_EQ(frame.items.size(), 3u);
    // Column 3 of a glm matrix holds the translation.
    EXPECT_EQ(glm::vec3(frame.items[0].model[3]), glm::vec3(1, 2, 3));
    // Arm (1, 2, 3) plus hand (0, -1, 0) plus the part's own offset (0.5, 0, 0).
    EXPECT_EQ(glm::vec3(frame.items[1].model[3]), glm::vec3(1.5f, 1, 3));
    EXPECT_EQ(frame.items[1].material->name, "Glove");
    // bones() keeps an entry for a part whose bone was not found, so its indices still match the
    // order in which the parts were added.
    EXPECT_EQ(r->bones()[2].Get(), nullptr);
    // Moving the bone moves the part next frame.
    arm->transform()->localPosition = {0, 0, 0};
    FrameBuilder::Build(frame);
    EXPECT_EQ(glm::vec3(frame.items[0].model[3]), glm::vec3(0, 0, 0));
}

// Follows one renderer through the life of its own material copy. material() makes the copy when
// first asked and then returns the same one, and from then on sharedMaterial() returns the copy as
// well. Writing through material() must therefore never reach the material that "B" still uses.
TEST_F(FrameBuilderTest, RendererMaterialCopiesLeaveTheSharedOneAlone) {
    MeshRenderer* a = MakeBox("A", {0, 0, 0});
    auto shared = a->sharedMaterial();
    GameObject::Create("B")->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    a->material()->color = {1, 0, 0, 1};
    EXPECT_EQ(shared->color, glm::vec4(1.0f));
    EXPECT_EQ(a->sharedMaterial()->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(a->material(), a->material());

    // Materials assigned after the copy was made are shared again until copied on request.
    a->sharedMaterials = {shared, shared};
    // Both slots hold the same shared material, yet asking for them gives two separate copies, so
    // the blue and the green do not overwrite each other.
    a->material()->color = {0, 0, 1, 1};
    a->materials()[1]->color = {0, 1, 0, 1};
    EXPECT_EQ(shared->color, glm::vec4(1.0f));
    EXPECT_NE(a->materials()[0], a->materials()[1]);

    // A new shared material (a respawn's colour) refills the copy already made, unless it was
    // handed on to another renderer.
    Material* own = a->material();
    auto tint = std::make_shared<Material>("tint", glm::vec4(0, 0, 0, 1));
    a->SetSharedMaterial(tint);
    // The pointer stays the same while the content becomes that of tint, so a caller that kept the
    // pointer sees the new colour.
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(own->color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(own->name, "tint");
    // The refilled copy is still separate: writing to it leaves tint black.
    own->color = {1, 1, 0, 1};
    EXPECT_EQ(tint->color, glm::vec4(0, 0, 0, 1));
    auto* b = GameObject::Find("B")->GetComponent<MeshRenderer>();
    // "B" now holds a's copy too. Refilling it for a would recolour "B", so a has to get a new
    // copy, and "B" stays yellow.
    b->SetSharedMaterial(a->sharedMaterial());
    a->SetSharedMaterial(tint);
    EXPECT_NE(a->material(), own);
    EXPECT_EQ(b->sharedMaterial()->color, glm::vec4(1, 1, 0, 1));

    // Copies prepared ahead stay out of sight until asked for, then come from the material
    // shared at that time.
    MeshRenderer* c = MakeBox("C", {0, 0, 0});
    c->SetSharedMaterial(shared);
    c->PrepareOwnMaterials();
    EXPECT_EQ(c->sharedMaterial(), shared);
    // The material changes between preparing and asking. The prepared copy must show tint, the
    // material in place when material() is called, and not the one it was prepared from.
    c->SetSharedMaterial(tint);
    Material* prepared = c->material();
    EXPECT_NE(prepared, tint.get());
    EXPECT_EQ(prepared->name, "tint");
    EXPECT_EQ(prepared->color, tint->color);
    // Preparing again once the copy is in use must not replace it.
    c->PrepareOwnMaterials();
    EXPECT_EQ(c->material(), prepared);
}

// With the rate at 0 the five particles come from Emit alone, and with no speed they stay at the
// origin, in view. Colour correction is a component on the camera's object, and disabling it
// clears the frame's flag at the next build.
TEST_F(FrameBuilderTest, ParticlesAndColourCorrectionReachTheFrame) {
    Camera* cam = MakeCamera(0, LayerMask::Everything);
    auto* cc = cam->gameObject()->AddComponent<ColorCorrectionCurves>();
    GameObject* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->Emit(5);
    FrameBuilder::Build(frame);
    EXPECT_EQ(frame.passes.at(0).billboardCount, 5u);
    EXPECT_TRUE(frame.colorCorrection);
    cc->SetEnabled(false);
    FrameBuilder::Build(frame);
    EXPECT_FALSE(frame.colorCorrection);
}

TEST_F(FrameBuilderTest, ASwappedMainTextureShowsInTheFrameAndSwapsBack) {
    MakeCamera(0, LayerMask::Everything);
    auto skin = Texture::Solid({0.5f, 0.2f, 0.1f, 1});
    MeshRenderer* hit = MakeBox("Hit", {0, 0, 0});
    MeshRenderer* other = MakeBox("Other", {1, 0, 0});
    hit->sharedMaterial()->mainTexture = skin;
    other->SetSharedMaterial(hit->sharedMaterial());  // one material for both, as a monster type shares it
    // Builds afresh on each call and then looks for the renderer's item. Both boxes share mesh and
    // material, so the model matrix (x = 0 or x = 1) is what tells them apart. A renderer that is
    // not drawn gives null, which fails the comparisons below.
    auto textureOf = [&](MeshRenderer* r) -> const Texture* {
        FrameBuilder::Build(frame);
        for (const auto& item : frame.items)
            if (item.mesh == r->mesh.get() && item.model == r->transform()->localToWorldMatrix()) return item.texture;
        return nullptr;
    };
    EXPECT_EQ(textureOf(hit), skin.get());

    // Read before the swap, since this is what puts the old texture back later.
    const auto before = hit->mainTexture();
    hit->SetMainTexture(Texture::White());
    EXPECT_EQ(textureOf(hit), Texture::White().get());
    EXPECT_EQ(textureOf(other), skin.get());  // the shared material is left alone
    hit->SetMainTexture(before);
    EXPECT_EQ(textureOf(hit), skin.get());
}

TEST_F(FrameBuilderTest, PointLightsNearestTheCameraReachThePassUpToTheCap) {
    MakeCamera(0, LayerMask::Everything);  // at z = -10, looking along +Z
    // Colour (1, 0.5, 0) at intensity 2 must arrive in the pass already multiplied, as (2, 1, 0).
    auto light = [](const char* name, glm::vec3 at, float range) {
        auto* l = GameObject::Create(name)->AddComponent<Light>();
        l->transform()->localPosition = at;
        l->type = Light::Type::Point;
        l->range = range;
        l->color = {1, 0.5f, 0, 1};
        l->intensity = 2;
        return l;
    };
    // Keeps the default light settings. It must not use up a point light place, but does feed
    // frame.lightColor.
    GameObject::Create("Sun")->AddComponent<Light>();
    light("Muzzle", {0, 0, -8}, 3);
    light("Behind", {0, 0, -40}, 3);  // its reach ends before the camera's view
    Light* off = light("Off", {0, 0, -9}, 3);
    off->SetEnabled(false);
    FrameBuilder::Build(frame);
    const auto& one = frame.passes.at(0);
    ASSERT_EQ(one.pointLightCount, 1);
    EXPECT_EQ(one.pointLights[0].position, glm::vec3(0, 0, -8));
    EXPECT_EQ(one.pointLights[0].range, 3.0f);
    EXPECT_EQ(one.pointLights[0].color, glm::vec3(2, 1, 0));
    EXPECT_NE(frame.lightColor, glm::vec3(0.0f));  // the sun stays the directional light

    // An explosion of many: the nearest win, nearest first.
    for (int i = 0; i < 2 * RenderFrame::kMaxPointLights; ++i) light("Blast", {0, 0, float(20 - i)}, 4);
    FrameBuilder::Build(frame);
    const auto& many = frame.passes.at(0);
    ASSERT_EQ(many.pointLightCount, RenderFrame::kMaxPointLights);
    EXPECT_EQ(many.pointLights[0].position.z, -8.0f);
    // Strictly less: the lights stand at different distances, so two equal ones would mean a light
    // was listed twice.
    for (int i = 1; i < many.pointLightCount; ++i)
        EXPECT_LT(many.pointLights[size_t(i - 1)].distance, many.pointLights[size_t(i)].distance);
    // The blasts stand at z = 5 to 20; the nearest seven join the muzzle light.
    EXPECT_EQ(many.pointLights[size_t(RenderFrame::kMaxPointLights - 1)].position.z, 11.0f);
}

// The camera is turned and moved here, so that a quad fixed to the world axes would not pass.
// Scale 1.5 turns size (2, 1) into (3, 1.5), and the glow at the origin is 10 units from the
// camera at x = -10.
TEST_F(FrameBuilderTest, BillboardsFaceTheCameraAtTheirScaledSize) {
    Camera* cam = MakeCamera(0, LayerMask::Everything);
    cam->transform()->SetLocalEulerAngles({0, 90, 0});  // looking along +X
    cam->transform()->localPosition = {-10, 0, 0};
    auto glowMaterial = std::make_shared<Material>("Glow");
    glowMaterial->blend = Material::Blend::Additive;
    auto* glow = GameObject::Create("Glow")->AddComponent<BillboardRenderer>();
    glow->material = glowMaterial;
    glow->size = {2, 1};
    glow->uv = {0.5f, 0, 1, 0.5f};
    glow->transform()->localScale = glm::vec3(1.5f);
    auto* hidden = GameObject::Create("Hidden")->AddComponent<BillboardRenderer>();
    hidden->transform()->localPosition = {-30, 0, 0};  // behind the camera
    FrameBuilder::Build(frame);
    const auto& pass = frame.passes.at(0);
    ASSERT_EQ(pass.billboardCount, 1u);
    const auto& b = frame.billboards[pass.firstBillboard];
    EXPECT_EQ(b.material, glowMaterial.get());
    EXPECT_EQ(b.size, glm::vec2(3, 1.5f));
    EXPECT_EQ(b.uv, glm::vec4(0.5f, 0, 1, 0.5f));
    EXPECT_NEAR(b.distance, 10.0f, 1e-4f);
    // The quad's axes are the camera's: it lies across the view.
    EXPECT_NEAR(glm::dot(pass.right, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(pass.up, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // Disabling the component is enough to drop the billboard at the next build.
    glow->SetEnabled(false);
    FrameBuilder::Build(frame);
    EXPECT_EQ(frame.passes.at(0).billboardCount, 0u);
}

}  // namespace

namespace {

// What the renderer knows of an upload stays with the resource it was made for.
TEST(GpuSlotTest, CopiesStartFreshAndTheDeadAreQueued) {
    // The released list is static, so it is emptied first to keep meshes from earlier tests out of
    // the count, and again at the end.
    GpuSlot::Released().clear();
    auto mesh = Mesh::Box();
    mesh->gpu.owner = 3;
    mesh->gpu.handle = 7;
    mesh->gpu.version = mesh->version;
    Mesh copy = *mesh;
    // Owner 0 means the copy claims no upload; otherwise two meshes would own handle 7.
    EXPECT_EQ(copy.gpu.owner, 0u);
    *mesh = copy;  // new content under the same slot
    // Assignment keeps the slot's owner but sets its version to 0, so the old upload no longer
    // passes for the new content.
    EXPECT_EQ(mesh->gpu.owner, 3u);
    EXPECT_EQ(mesh->gpu.version, 0u);
    // Dropping the last pointer destroys the mesh, which queues its handle. The copy is still
    // alive here and has no upload, so exactly one entry is expected.
    mesh.reset();
    ASSERT_EQ(GpuSlot::Released().size(), 1u);
    EXPECT_EQ(GpuSlot::Released()[0].handle, 7u);
    EXPECT_EQ(GpuSlot::Released()[0].kind, GpuSlot::Kind::Mesh);
    GpuSlot::Released().clear();
}

}  // namespace
