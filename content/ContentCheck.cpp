/*
 * Tries to load every piece of content that the stage, monster and weapon tables name, and reads
 * every animation JSON file, putting each missing or broken piece into words. The table checks
 * build resource paths with the helpers of the game and content code and ask Resources for each
 * one. The checks share no state and call none of each other, so they can run in any order. Each
 * returns its own list of faults, empty when it found none.
 */
#include "content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <fmt/core.h>

#include "content/monsters/MonsterRig.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/io/ContentError.h"
#include "engine/io/ContentFiles.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableMonster.h"
#include "game/data/DataTableStage.h"
#include "game/data/DataTableWeapon.h"
#include "game/flow/Stage.h"
#include "game/units/Monster.h"
#include "game/weapons/CharacterWeaponData.h"
#include "game/weapons/WeaponEffectSetup.h"

namespace content {

std::vector<std::string> CheckStageTemplates() {
    std::vector<std::string> faults;
    // Keyed by path alone, so a material used by several stages gives one fault, with the grade of
    // the first stage that named it.
    std::set<std::string, std::less<>> reported;
    auto need = [&](bool found, int grade, std::string_view what, const std::string& path) {
        // The order of the two tests matters: a path that was found never enters the set, and
        // insert reports false in its second member when the missing path is already there.
        if (found || !reported.insert(path).second) return;
        faults.push_back(
            fmt::format("DataTable/stage.xml: stage {} names the {} \"{}\", but there is none", grade, what, path));
    };
    try {
        for (const auto& row : game::DataTable::GetTable<game::DataTableStage>()->GetRows<game::DataTableStage::Row>()) {
            const int grade = row.grade();
            // The paths come from game::Stage itself instead of being put together here, so a
            // change to its naming carries over to this check.
            const std::string ground = game::Stage::GroundMaterialPath(row);
            need(engine::Resources::Load<engine::Material>(ground) != nullptr, grade, "ground material", ground);
            const std::string renderSet = game::Stage::RenderSettingsPath(row);
            need(engine::Resources::Load<engine::Prefab>(renderSet) != nullptr, grade, "render settings", renderSet);
            game::Stage::ForEachDecorationPath(row, [&](const std::string& path) {
                need(engine::Resources::Load<engine::Prefab>(path) != nullptr, grade, "decoration", path);
            });
        }
    } catch (const engine::ContentError&) {
        // A stage table that does not load is the table check's to report.
    }
    // Stands outside the try because no row names this prefab: it is looked up even when the stage
    // table could not be read.
    if (!engine::Resources::Load<engine::Prefab>("Study_Prefabs/SpawnPoints_Normal"))
        faults.push_back("content: the spawn points \"Study_Prefabs/SpawnPoints_Normal\" are missing");
    return faults;
}

// Works in two passes: the rows are gathered inside a try of their own, then each is checked for
// its template, controller, materials and sounds. That way the early return covers the reading of
// the table and not the loads made for a single monster.
std::vector<std::string> CheckMonsterTemplates() {
    std::vector<std::string> faults;
    // Pointers into the table's own rows, not copies: the table must stay loaded until the second
    // pass is over.
    std::vector<const game::DataTableMonster::Row*> rows;
    try {
        // A null table leaves the row list empty, and the result is then an empty list.
        if (auto* table = game::DataTable::GetTable<game::DataTableMonster>())
            for (const auto& row : table->GetRows<game::DataTableMonster::Row>()) rows.push_back(&row);
    } catch (const engine::ContentError&) {
        return faults;  // a monster table that does not load is the table check's to report
    }
    for (const auto* row : rows) {
        auto fault = [&](const std::string& what) {
            faults.push_back(fmt::format("DataTable/monster.xml: monster \"{}\" {}", row->code(), what));
        };
        const std::string path = monsters::TemplatePath(row->assetbundle(), row->prefab());
        if (!engine::Resources::Load<engine::Prefab>(path)) fault(fmt::format("has no template \"{}\"", path));
        const std::string controllerPath = monsters::ControllerPath(row->prefab());
        std::shared_ptr<engine::RuntimeAnimatorController> controller;
        // Keeps apart two cases that both leave `controller` null: a null result means there is no
        // such controller and is a fault here, an exception means that it exists but cannot be
        // read.
        bool broken = false;
        try {
            controller = engine::Resources::Load<engine::RuntimeAnimatorController>(controllerPath);
        } catch (const engine::ContentError&) {
            broken = true;  // named by the animation file check; its parameters cannot be read
        }
        if (!controller && !broken) {
            fault(fmt::format("has no animator controller \"{}\"", controllerPath));
        } else if (controller) {
            const engine::AnimatorDefinition& d = controller->definition();
            using Type = engine::AnimatorControllerParameterType;
            // A parameter of the wrong type is reported in the same words as a missing one. The
            // test for a negative index comes first because the index is used on `parameters`
            // right after it. The message knows only "trigger" and "float", the two types asked
            // for below.
            auto need = [&](std::string_view name, Type type) {
                const int i = d.ParameterIndex(name);
                if (i < 0 || d.parameters[size_t(i)].type != type)
                    fault(fmt::format("has no {} parameter \"{}\" in \"{}\"",
                                      type == Type::Trigger ? "trigger" : "float", name, controllerPath));
            };
            for (std::string_view name : game::Monster::ANIMATOR_FLOATS) need(name, Type::Float);
            for (std::string_view name : game::Monster::ANIMATOR_TRIGGERS) need(name, Type::Trigger);
            for (std::string_view state : game::Monster::ANIMATOR_STATES) {
                const auto& states = d.layers.front().states;
                if (std::none_of(states.begin(), states.end(), [&](const auto& s) { return s.name == state; }))
                    fault(fmt::format("has no state \"{}\" on the first layer of \"{}\"", state, controllerPath));
            }
        }
        // Materials and sounds come as sets: the first missing one is named, with how many more.
        auto set = [&](const char* what, const std::vector<std::string>& paths, auto exists) {
            // All the missing paths are gathered before a word is written, so a set gives at most
            // one fault. With three of eleven paths missing, the message names the first and ends
            // in "nor 2 more of its 11".
            std::vector<std::string> missing;
            for (const std::string& p : paths)
                if (!exists(p)) missing.push_back(p);
            if (missing.empty()) return;
            fault(missing.size() == 1 ? fmt::format("has no {} \"{}\"", what, missing[0])
                                      : fmt::format("has no {} \"{}\" nor {} more of its {}", what, missing[0],
                                                    missing.size() - 1, paths.size()));
        };
        std::vector<std::string> materials, sounds;
        // The upper bound is included: index 0 stands for the base material, so the list is one
        // longer than the number of variants.
        for (int v = 0; v <= monsters::kColorVariants; ++v)
            materials.push_back(monsters::MaterialPath(row->assetbundle(), v));
        // Folder and event name are joined as they are, so the separator between them has to come
        // from one of the two.
        for (const std::string& sound : monsters::kSoundEvents)
            sounds.push_back(monsters::SoundFolder(row->assetbundle()) + sound);
        set("material", materials,
            [](const std::string& p) { return engine::Resources::Load<engine::Material>(p) != nullptr; });
        set("sound", sounds, [](const std::string& p) { return engine::Resources::Load<engine::Prefab>(p) != nullptr; });
    }
    return faults;
}

// Checks each weapon row's folder for its model, its first- and third-person override controllers
// and its effect set-up. Rows that share a folder share its faults: a missing path is reported
// once, under the first weapon that needs it.
std::vector<std::string> CheckWeaponFolders() {
    std::vector<std::string> faults;
    std::set<std::string, std::less<>> reported;
    try {
        for (const auto& row :
             game::DataTable::GetTable<game::DataTableWeapon>()->GetRows<game::DataTableWeapon::Row>()) {
            const std::string folder = game::CharacterWeaponData::Folder(row);
            auto need = [&](bool found, std::string_view what, const std::string& path) {
                if (found || !reported.insert(path).second) return;
                faults.push_back(
                    fmt::format("DataTable/weapon.xml: weapon \"{}\" has no {} \"{}\"", row.code(), what, path));
            };
            const std::string model = folder + "/" + row.model();
            need(engine::Resources::Load<engine::Prefab>(model) != nullptr, "model", model);
            // Both names begin with the slash, so they are appended to the folder directly.
            for (const char* view : {"/OverrideWeapon_1st", "/OverrideWeapon_3rd"}) {
                const std::string path = folder + view;
                need(engine::Resources::Load<engine::RuntimeAnimatorController>(path) != nullptr, "override controller",
                     path);
            }
            const std::string setup = folder + "/WeaponEffectSetup";
            need(engine::Resources::LoadData<game::WeaponEffectSetup>(setup) != nullptr, "effect set-up", setup);
        }
    } catch (const engine::ContentError&) {
        // A weapon table that does not load is the table check's to report.
    }
    return faults;
}

// Uses two levels of try: the inner one turns a broken file into a fault and lets the walk go on,
// the outer one catches an error of the walk itself, which ends it. Faults found up to then are
// kept.
std::vector<std::string> CheckAnimationFiles(int& files) {
    std::vector<std::string> faults;
    files = 0;
    try {
        engine::ForEachContentFile("", ".json", [&](const std::string& path, const std::filesystem::path&) {
            // Settings files are left out before the count, so `files` covers only what is handed
            // to CheckAnimationFile.
            if (engine::IsSettingsFile(path)) return;
            // Counted before the check, so a broken file is included in the number.
            ++files;
            try {
                engine::CheckAnimationFile(path);
            } catch (const engine::ContentError& e) {
                faults.push_back(e.what());
            }
        });
    } catch (const engine::ContentError& e) {
        faults.push_back(e.what());  // a folder or file that cannot be read
    }
    std::sort(faults.begin(), faults.end());  // directory order is the file system's
    return faults;
}

}  // namespace content
