// The hit flash: white textures and a frozen animation for 0.05 s, then both restored.
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/units/DamageFlash.h"
#include "tests/game/units/MonsterFixture.h"

namespace {

using game::DamageFlash;
using game::Monster;
using monster_test::MonsterTest;
using Area = game::GameUnit::eDamageArea;

class DamageFlashTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // The texture resources have to be registered first, because the next line loads the white
        // texture by name and the first test stops if that gives null.
        engine::Texture::RegisterResources();
        white = engine::Resources::Load<engine::Texture>("Textures/white");
        m = Build();
        // Two skinned parts below the model, each with its own texture.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* part = engine::GameObject::Create("Mesh" + std::to_string(i), m->transform());
            auto* r = part->AddComponent<engine::SkinnedMeshRenderer>();
            skins.push_back(engine::Texture::Solid({1.0f, 0.2f * float(i), 0.0f, 1.0f}));
            auto mat = std::make_shared<engine::Material>("Wolf_Color" + std::to_string(i + 1));
            mat->mainTexture = skins.back();
            // Each part gets its own material with its own texture object, red for part 0 and
            // slightly orange for part 1, so Restored() also notices textures that come back
            // swapped.
            r->SetSharedMaterial(mat);
            renderers.push_back(r);
        }
        flash = m->gameObject()->AddComponent<DamageFlash>();
        Spawn(m, "Wolf", {0.0f, 0.0f, 8.0f});
        m->gameObject()->SendMessage("OnMaterialChanged");
        // Neither 1 nor 0, so a flash that resets the speed to a fixed value instead of the one it
        // found is noticed.
        Anim(m)->speed = 0.8f;
    }
    bool Flashed() const {
        for (auto* r : renderers)
            if (r->mainTexture() != white) return false;
        return true;
    }
    bool Restored() const {
        for (size_t i = 0; i < renderers.size(); ++i)
            if (renderers[i]->mainTexture() != skins[i]) return false;
        return true;
    }

    std::shared_ptr<engine::Texture> white;
    std::vector<std::shared_ptr<engine::Texture>> skins;
    std::vector<engine::SkinnedMeshRenderer*> renderers;
    DamageFlash* flash = nullptr;
    Monster* m = nullptr;
};

TEST_F(DamageFlashTest, AHitTurnsTheModelWhiteAndFreezesItsAnimationForAMoment) {
    ASSERT_NE(white, nullptr);
    ASSERT_TRUE(Restored());
    Step();
    m->SetRemoteDamage("AR_A01", 5, Area::BODY);
    EXPECT_TRUE(Flashed());
    EXPECT_FLOAT_EQ(Anim(m)->speed, 0.0f);
    const float t = Anim(m)->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The steps add up to 0.02, 0.04 and 0.06 s against a flash of 0.05 s. If the hit at 0.02 s
    // restarted the flash, it would last until 0.07 s and the restore expected at 0.06 s would
    // fail.
    Step(0.02);
    m->SetRemoteDamage("AR_A01", 5, Area::BODY);  // within the flash: no second one
    Step(0.02);
    EXPECT_TRUE(Flashed());
    EXPECT_FLOAT_EQ(Anim(m)->GetCurrentAnimatorStateInfo(0).normalizedTime, t);  // the pose stands still

    Step(0.02);
    EXPECT_TRUE(Restored());
    EXPECT_FLOAT_EQ(Anim(m)->speed, 0.8f);  // not the 0 of the flash
    EXPECT_FALSE(flash->IsFlashing());

    m->SetRemoteDamage("AR_A01", 5, Area::BODY);  // a later hit flashes again
    EXPECT_TRUE(Flashed());
}

TEST_F(DamageFlashTest, TheKillingHitFlashesBeforeTheDeathAnimationGoesOn) {
    Step();
    m->SetRemoteDamage("AR_A01", 5000, Area::BODY);
    EXPECT_TRUE(Flashed());
    EXPECT_FLOAT_EQ(Anim(m)->speed, 0.0f);
    RunFor(0.07);
    EXPECT_TRUE(Restored());
    EXPECT_FLOAT_EQ(Anim(m)->speed, 0.8f);
}

TEST_F(DamageFlashTest, AModelPooledMidFlashComesBackWithItsOwnLooks) {
    Step();
    m->SetRemoteDamage("AR_A01", 5, Area::BODY);
    // No frame runs after this, so switching the object off has to restore textures and speed by
    // itself. The hit after the respawn comes at once too, so a flash still marked as running
    // would swallow it.
    m->gameObject()->SetActive(false);
    EXPECT_TRUE(Restored());
    EXPECT_FLOAT_EQ(Anim(m)->speed, 0.8f);
    Spawn(m, "Wolf", {0.0f, 0.0f, 8.0f});
    m->SetRemoteDamage("AR_A01", 5, Area::BODY);
    EXPECT_TRUE(Flashed());
}

TEST_F(DamageFlashTest, OnlyThisModelFlashes) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* r = other->AddComponent<engine::SkinnedMeshRenderer>();
    // Both renderers share one material. Writing white into that material would turn this
    // bystander white as well, so the flash has to change the texture per renderer.
    r->SetSharedMaterial(renderers[0]->sharedMaterial());
    Step();
    m->SetRemoteDamage("AR_A01", 5, Area::BODY);
    EXPECT_TRUE(Flashed());
    EXPECT_EQ(r->mainTexture(), skins[0]);
}

}  // namespace
