#pragma once

namespace content {

// The lucky-box shelf "UI/Popup OpenLuckyBox", its opening dialog "UI/Popup OpenLuckyBoxSub" and
// the time-reduction popup "UI/Popup ReduceRemainingTime" (made hidden: a lab shows it through
// its Setup), with the sprites they use.
void RegisterLabPopupTemplates();

}  // namespace content
