#pragma once

#include <optional>

#include "engine/ui/input_field.h"
#include "social/guild/guild_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Founds a guild: its name, declaration, badge and admission rule, at the founding cost. Every rule of the texts is
/// the server's; the window closes once the guild stands.
class CreateGuildView : public UIWindowBase {
public:
    void RegistCompEvent();
    void RefreshPanel();
    void OnClickLeftArrow();
    void OnClickRightArrow();
    void OnChangeApplyType(bool isOn);
    void OnClickCloseBtn();
    Task<> OnClickCreateBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    void RefreshGuildIcon(const std::vector<GuildBadgeData>& badges);
    Task<> RefreshCurrencyAsync(std::optional<PropData> cost);
    void StepBadge(int step);

    md::CLAN_APPLY_TYPE defaultApplytype = md::CLAN_APPLY_FREE;
    int curClanIndex = 0;
    std::optional<CreateGuildData> data;
    Child<InputField> nameInputField{this, "content/name/nameInput"};
    Child<InputField> sloganInputField{this, "content/slogan/sloganInput"};
};

}  // namespace wk
