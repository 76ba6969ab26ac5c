#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/session/reply.h"
#include "proto/session/ctl_gm.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One part of a debug command's arguments, read from an input of the console.
struct GMField {
    /// The input under the scroll content; empty for a fixed part.
    std::string_view input;
    /// The fixed part, or the input's text as typed.
    bool text = false;
    std::string_view constant;
    /// For a number input without text.
    std::optional<int> whenEmpty;
    /// Leaves the part out when the input has no text.
    bool omitWhenEmpty = false;
    /// A number below `min` sends nothing; `belowMin` is then said, when there is one.
    int min = INT_MIN;
    std::string_view belowMin;
    /// A number below 1 is sent as this.
    std::optional<int> belowOne;
};

/// A button that sends one debug command with parts read from the inputs of its row.
struct GMButton {
    std::string_view button;
    md::GM_COMMAND command;
    std::vector<GMField> fields;
};

/// The developers' console: debug commands for the server, by category, and tests of the client's own paths.
class LobbyGMView : public UIWindowBase {
public:
    /// Sends at once and never waits; the callback, when there is one, hears the reply.
    static void SendGMReq(md::GM_COMMAND command, std::string args, Delegate<const Reply<md::GMRsp>&> callback = {});
    /// "Id|part|part...": the first piece, a number, is the command; the rest are its arguments.
    static bool SendRawCommand(std::string_view line);

    void OnInit(const Args& args) override;
    void OnGMRsp(const md::GMRsp& reply);

    void onTest1();
    void onTest2();
    void onTest3();
    // The panel's fourth test button is bound but has no test of its own.
    void onTest4() {}
    void onTest5();
    void onbtnTest1_0();
    void vec38();

private:
    void OnLoadComplete() override;
    void OnDestroy() override;

    void BindCategories();
    void ShowCategory(std::string_view button);
    void BindCommands();
    void BindSpecialCommands();
    void BindBulkGrants();
    void BindLocalActions();
    void Send(const GMButton& button);
    std::optional<std::string> ReadArgs(const std::vector<GMField>& fields);

    void InitDropdowns();
    void OnItemSearch(const std::string& typed);
    void OnItemChosen(int index);
    std::optional<int> SelectedItemId();
    void AddItem();
    void AddChip();
    void ClearItem();
    void SetPassLevel();
    void SetMakingTime();
    void SetSkillLevels();
    void SetArtifactLevels();
    void GrantWeapons();
    void OnWeaponChosen(int index);
    void OnQualityChosen(int index);

    void ShowStory();
    void PlayLittleGame();
    void SwapFont();
    void PlayTrainingLevel();
    void SetUnfinished();
    void CountLevelMonsters();

    /// A path under the scroll content of the rows.
    static std::string Row(std::string_view path);
    std::string Input(std::string_view path);
    std::optional<int> LevelIn(std::string_view input, int highest);
    std::optional<int> Number(std::string_view path);

    std::vector<std::string> dataList;
    std::vector<std::string> rankDataList;
    std::vector<std::string> buildingDataList;
    std::vector<std::string> optionDatas;
    std::vector<std::string> vecNewWeaponoptionDatas;
    std::vector<std::string> vecNewWeaponoptionQulityDatas;
    std::vector<std::string> artifactOptionDatas;
    int curSelectIndex = 0;
    int curSelectItemId = 0;
    int skillId = 0;
    int artifactID = 0;
    int newWeaponId = 0;
    int newWeaponQulity = 0;
    int vec17ItemDropdownVal = 1;
    int vec25ItemDropdownVal = 1;
    int buildingId = 0;
    int newWeaponCountNum = 0;
};

}  // namespace wk
