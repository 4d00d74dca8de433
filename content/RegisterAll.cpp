#include "content/RegisterAll.h"

#include "content/anim/RegisterAnimation.h"
#include "content/art/RenderResources.h"
#include "content/demo/DemoScene.h"
#include "content/scenes/MenuScene.h"
#include "content/monsters/Monsters.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/SpritesScene.h"
#include "content/templates/PopupTemplates.h"
#include "content/templates/SlowMotionTemplate.h"
#include "content/templates/WorldEffectTemplates.h"
#include "content/weapons/WeaponFolders.h"
#include "content/weapons/WeaponsScene.h"

namespace content {

void RegisterAll() {
    RegisterAnimation();
    RegisterRenderResources();
    RegisterPopupTemplates();
    RegisterWorldEffectTemplates();
    weapons::RegisterWeaponFolders();  // every weapon folder of the weapon table
    RegisterSlowMotionTemplate();
    RegisterDemo();
    weapons::RegisterWeaponsScene();  // the six weapon families in first person
    RegisterSpritesScene();  // the labelled sheet of every sprite
    RegisterMainScene();  // battle scene "Main" and the templates of a run
    RegisterMonsters();   // the monster templates, their projectiles and the line-up scene "Monsters"
    RegisterMenuScene();  // the hub "MainMenu", its stage list and the credits "Ending"
}

}  // namespace content
