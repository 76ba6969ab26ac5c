/*
 * Builds a level number of up to four digits from key presses, limits it after each one to what
 * the player may play, and on confirming fires it as a zero-based index. The handlers meet in
 * nowLevelStr, which the label is redrawn from. Guide steps reuse the click handlers, so a guided
 * tap and a plain one act alike.
 */
#include "lobby/battle_tab/select_battle_level_view.h"

#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"

namespace wk {
namespace {

constexpr size_t kDigits = 4;

}  // namespace

void SelectBattleLevelView::OnInit(const Args& args) {
    if (!args.empty()) battleModel = args.Get<LobbyLevelType>(0);
}

void SelectBattleLevelView::OnLoadComplete() {
    const Ref<Node> keys = Get("Win/ScrollView/Viewport/Content");
    // Each key is named after its digit and labelled by the template, so keys are found by name, not by place.
    const auto key = [keys](int digit) { return keys->Get("btnNum" + std::to_string(digit)); };
    const auto type = [this](int digit) { return Own([this, digit] { OnBtnNumItemClick(digit); }); };
    for (int digit = 0; digit <= 9; ++digit) BindClick(key(digit), type(digit));
    BindClick(keys->Get("btnGetAll"), &SelectBattleLevelView::OnBtnGetAllClick);
    BindClick(keys->Get("btnDeleteAll"), &SelectBattleLevelView::OnBtnDeleteAllClick);
    // The backdrop (OnBtnMaskClick) closes without a jump.
    BindClick("btnMask", &SelectBattleLevelView::CloseSelf);

    GuideManager& guide = GuideManager::Instance();
    guide.RegistGuideNode(EGuideID::ClickNum1Btn, key(1), type(1));
    guide.RegistGuideNode(EGuideID::ClickNum2Btn_45020, key(2), type(2));
    for (const EGuideID step : {EGuideID::ClickNumSureBtn, EGuideID::ClickSureBtn_45030}) {
        guide.RegistGuideNode(step, keys->Get("btnGetAll"), Own(&SelectBattleLevelView::OnBtnGetAllClick));
    }
}

void SelectBattleLevelView::OnShow() {
    nowLevelStr.clear();
    RefreshNowLvText();
    GuideManager::Instance().TryStartGuide();
}

void SelectBattleLevelView::RefreshNowLvText() {
    // Pads on the left, so 12 shows as --12. The subtraction is unsigned: a text longer than
    // kDigits would wrap round to a huge count.
    SetText("Win/textSelectLv", std::string(kDigits - nowLevelStr.size(), '-') + nowLevelStr);
}

void SelectBattleLevelView::OnBtnNumItemClick(int digit) {
    if (nowLevelStr.size() >= kDigits) return;
    nowLevelStr += std::to_string(digit);
    CheckLvNum();
}

void SelectBattleLevelView::CheckLvNum() {
    // With 7 levels passed, typing 1 then 2 gives 8 in the normal list and 7 in the elite one. The
    // trip through a number also drops a leading zero: 0 then 5 becomes 5.
    const int highest =
        LobbyPlayerDataManager::Instance().GetPlayerPassLevel() + (battleModel == LobbyLevelType::Elite ? 0 : 1);
    // A record whose pass level is below 0 still leaves 0 to type.
    nowLevelStr = std::to_string(std::min(std::stoi(nowLevelStr), std::max(highest, 0)));
    RefreshNowLvText();
}

void SelectBattleLevelView::OnBtnDeleteAllClick() {
    nowLevelStr.clear();
    RefreshNowLvText();
}

void SelectBattleLevelView::OnBtnGetAllClick() {
    // std::stoi throws on an empty string, so confirming with nothing typed only closes the view.
    // Typing 12 sends 11.
    if (!nowLevelStr.empty()) EventDispatcher::Fire(kLobbySelectLevelJump, std::stoi(nowLevelStr) - 1);
    CloseSelf();
}

}  // namespace wk
