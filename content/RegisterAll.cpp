#include "content/RegisterAll.h"

#include "content/anim/RegisterAnimation.h"
#include "content/art/RenderResources.h"
#include "content/demo/DemoScene.h"
#include "content/scenes/MenuScene.h"
#include "content/monsters/Monsters.h"
#include "content/scenes/LabScene.h"
#include "content/scenes/HudScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/ScopeScene.h"
#include "content/scenes/SpritesScene.h"
#include "content/templates/CombatUITemplates.h"
#include "content/templates/ControlTemplates.h"
#include "content/scenes/RewardScenes.h"
#include "content/scenes/SpritesScene.h"
#include "content/templates/HudTemplates.h"
#include "content/templates/LabPopupTemplates.h"
#include "content/templates/OptionDesktopTemplate.h"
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
    RegisterSpritesScene();           // the labelled sheet of every sprite
    RegisterMainScene();              // battle scene "Main" and the templates of a run
    RegisterMonsters();               // the monster templates, their projectiles and the line-up scene "Monsters"
    RegisterCombatUITemplates();      // crosshair, sniper scope, skill buttons, touch bullet holes
    RegisterScopeScene();             // a battle run seen through the sniper scope
    RegisterControlTemplates();       // the three touch layouts and the options popup
    RegisterLabPopupTemplates();      // the lucky-box shelf and opener, the time-reduction popup
    RegisterRewardScenes();           // showcases "LuckyBox" and "VideoAd"
    RegisterOptionDesktopTemplate();  // the options popup's desktop controls page
    RegisterLabScene();               // the laboratory "Lab" with its weapon, player and skill pages
    RegisterHudTemplates();  // damage numbers, radar markers, monster bars and screen effects of the battle HUD
    RegisterHudScene();      // "Hud": a battle fought by a stand-in, for pictures of the HUD
    RegisterMenuScene();     // the hub "MainMenu", its stage list and the credits "Ending"
}

}  // namespace content
