#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/array.h"
#include "core/event.h"
#include "core/item/prop_data.h"
#include "engine/base/delegate.h"
#include "engine/base/object.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "net/session/in_flight.h"
#include "net/session/reply.h"
#include "proto/activity/ctl_lucky.pb.h"

namespace wk::Configs {
struct TurntableItem;
struct TurntableRewardContentItem;
}  // namespace wk::Configs

namespace wk {

class UIElement;

/// Fresh turntable data has been applied; the turntable's id.
inline const Event<int> kGetLuckyTurntableInfoSuccess{"getLuckyTurntableInfoSuccess"};
/// A draw reply has been applied; the reply's turntable id.
inline const Event<int> kOnTryLuckyRsp{"OnTryLuckyRsp"};
/// The server accepted a chosen big reward; the turntable's id.
inline const Event<int> kLuckyTurntableSeleteRewardSuccess{"LuckyTurntableSeleteRewardSuccess"};
/// A sequence turntable has moved on to another wheel.
inline const Event<> kSmashGoldEggInNextLevelRefresh{"SmashGoldEggInNextLevelRefresh"};
/// The missing draw items of a refused draw were bought; the turntable's id.
inline const Event<int> kLuckyTurntableQuickBuySuccess{"LuckyTurntableQuickBuySuccess"};

using TurntableRow = Configs::TurntableRewardContentItem;

/// One slot of a wheel: a reward row, and whether it is drawn or lit.
class LuckyTurntableItemData {
public:
    explicit LuckyTurntableItemData(const TurntableRow& row) : cfg(&row) {}

    void SetEfType(EFuncType type) { nowEFType = type; }
    const TurntableRow& Row() const { return *cfg; }
    int getID() const;
    void setisHadDraw(bool drawn) { isHadDraw = drawn; }
    bool getisHadDraw() const { return isHadDraw; }
    bool getIsSelected() const { return isSelected; }
    void setIsSelected(bool selected) { isSelected = selected; }
    std::optional<PropData> getPropInfo() const;
    const std::string& getModelPath() const;
    const std::string& getShowPicture() const;
    int getShowType() const;
    int getGotoId() const;
    int getSortIndex() const;
    int GetQuality() const;
    int GetNowMultiWheel() const;
    bool GetIsGrandPrize() const;
    bool GetIsChangeGrandPrize() const;
    bool GetIsDefaultGrandPrize() const;
    /// The final big reward of a ring turntable.
    bool GetIsLastReward() const;
    bool GetIsGrandPrizeInDoom() const;
    /// The item's name, or empty when the item table lacks it.
    std::string getTitleStr() const;
    /// The name in the colour of the slot's quality.
    std::string GetShowName() const;

private:
    const TurntableRow* cfg;
    bool isHadDraw = false;
    EFuncType nowEFType = EFuncType::None;
    bool isSelected = false;
};

/// One reward for accumulated draws: [threshold, item, count] of the turntable's `TotalRewards`.
class LuckyTurntableTotalItemData {
public:
    void Init(const Configs::Array<int>& entry, int index, EFuncType function);
    void SetStatus(md::REWARD_STATUS status) { m_Status = status; }
    void SetTotalTurntable(int count) { m_TotalTurntable = count; }
    void SetNowTurntableTotalMulti(int count) { m_TotalMulti = count; }
    const PropData& GetPropData() const { return m_PropData; }
    int GetTurntableCount() const { return m_TurntableCount; }
    md::REWARD_STATUS GetStatus() const { return m_Status; }
    EFuncType GetFunction() const { return m_NowTurntableID; }
    int GetIndex() const { return m_Index; }
    bool GetIsReceived() const { return m_Status == md::REWARD_STATUS_RECEIVED; }
    bool GetIsCanCollect() const;

private:
    int m_Index = 0;
    int m_TurntableCount = 0;
    PropData m_PropData;
    md::REWARD_STATUS m_Status = md::REWARD_STATUS_DISABLE;
    int m_TotalTurntable = 0;
    int m_TotalMulti = 0;
    EFuncType m_NowTurntableID = EFuncType::None;
};

/// The reward rows of every turntable, grouped by turntable, for windows that show all of them.
class LuckyTurnTableCfgHelper {
public:
    static void InitTurnTableRewardDic();
    /// Null when the turntable has no rows.
    static const std::vector<const TurntableRow*>* GetAllRewardByTurnTableId(int turntableId);

private:
    /// Every reward row by turntable, in table order; built on first use.
    static inline std::map<int, std::vector<const TurntableRow*>> _turnTableRewardDic;
};

/// Where a turntable's price entries keep their numbers: a single draw's [-, item, count] and a multiple draw's
/// [draws, item, -, total].
struct TurntablePrice {
    static constexpr int kItem = 1, kSingleCount = 2, kMultDraws = 0, kMultTotal = 3;
};

/// The client's model of one turntable: the server's last state of it, and what the windows derive from that and
/// the tables: slots, prices, guarantees, the big reward, the rewards for accumulated draws, icon and red dots.
class LuckyTurntableData : public Object {
public:
    using Done = Delegate<bool>;
    using Drawn = Delegate<bool, const std::vector<int>&>;

    LuckyTurntableData();
    /// Stops hearing the lobby; the owner calls it before dropping the object.
    void OnDestroyData();

    // Requests.
    void GetLuckyData(Done callback = {});
    /// One draw at a time: a second one asked for before the first is answered fails at once and sends nothing.
    void TryLucky(Drawn callback, int count, int selectPos = 0, int turntableId = 0);
    void BuyLuckyItem(bool todayDirectBuy, Done callback = {});
    /// Takes every reward for accumulated draws that is due; nothing is sent while a take is on its way.
    Task<> OnReqTakeLuckyExtraReward();
    void SendToLuckySelectBigReward(int id, int rewardId);

    void updateWithInfo(const md::OpenLuckyData& info);
    void NewUpdateWithInfo(int turntableId, EFuncType functionsID, int64_t endTime);
    void GetActivityBattlePassData(int turntableId) const;
    /// The end of a draw's animation: the rewards are shown and the turntable is asked for again.
    void LuckyAniEndHandle();
    void LuckyAniEndSmashEgg(bool isBigReward, Action onEnd);
    static void popBuyDrawCardHandle(const md::LuckyPriceData& price);

    // The reply's application, public for the owner of a reply from elsewhere.
    void ApplyLuckyData(const md::GetLuckyDataRsp& reply);
    /// False when the reply holds no draw (a price record instead).
    bool ApplyTryLucky(const md::TryLuckyRsp& reply);

    // Slots.
    void initDataList();
    void updateDataList();
    const std::vector<LuckyTurntableItemData>& getDataList() const { return dataList; }
    bool HasDataList() const { return dataListBuilt; }
    std::vector<LuckyTurntableItemData> getDataListByMultiWheel() const;
    void setDataListSelect(int index);
    void SetSelect(int index, bool selected);
    const LuckyTurntableItemData* getBigReward() const;
    std::string GetBigRewardName() const;
    const LuckyTurntableItemData* GetDataListBigReward() const;
    const LuckyTurntableItemData* GetDataListSeleteItem() const;
    bool GetNeedBranchChooseBigReward() const { return GetDataListSeleteItem() != nullptr; }
    bool GetIsChooseBigReward() const { return selectBigPriceRewardId > 0; }
    std::optional<PropData> GetNowActiveBigReward() const;
    const TurntableRow* GetGrandRewardCfg() const;
    std::optional<PropData> GetGrandReward() const;
    void SelectBigRewardChange(int rewardRowId);
    void ChoosedBigReward();

    // Prices.
    int getAlreadyPlayCount() const;
    /// The entry for the next single draw: [-, item, count]; null without one.
    const Configs::Array<int>* getRisingPrice() const;
    /// The entry for the next multiple draw: [draws, item, -, total]; null without one.
    const Configs::Array<int>* getMultRisingPrice() const;
    bool isLastDraw() const { return getAlreadyPlayCount() == kLastDraw; }
    bool isGetAllDraw() const { return getAlreadyPlayCount() == kAllDrawn; }
    int GetComsumeGoodsId() const;

    // Guarantees and rewards for accumulated draws.
    void UpdateGraCount();
    void UpdateGraCountDic();
    int GetGarCount() const { return GarCount; }
    int GetGarCount(int rewardRowId) const;
    void OnUpdateTotalRewards(const google::protobuf::RepeatedPtrField<md::Int32RewardStatusEntry>& statuses);
    const std::vector<LuckyTurntableTotalItemData>& GetTotalItemDatas() const { return m_TotalDatas; }
    bool IsHaveTotalRewards() const { return totalDatasBuilt; }
    int TurntableCount() const { return m_TurntableCount; }
    float GetTotalRewardProgressValue() const { return ProgressWidth(m_TurntableCount); }
    float GetTotalRewardProgressValueInMultiWheel() const { return ProgressWidth(SequenceAccumulateRound); }

    // State, time and texts.
    bool isOpen() const;
    bool IsOverTime() const;
    /// Neither open nor any draw left: nothing to buy or show a price for.
    bool CannotDraw() const;
    std::string GetRemainTime() const;
    int64_t GetEndTime() const { return endTime; }
    int getCurTurntableID() const { return truntableID; }
    EFuncType getCurFunctionID() const { return functionID; }
    std::string GetTitle() const;
    int GetExpandText() const;
    const md::GetLuckyDataRsp* Info() const { return luckyTurntableInfo ? &*luckyTurntableInfo : nullptr; }
    /// The rewards of the draw whose animation has not ended; null otherwise.
    const google::protobuf::RepeatedPtrField<md::Reward>* RewardList() const;
    int LuckyValue() const { return 0; }
    bool IsDrawPending() const { return tryLuckyRspInfo.has_value(); }
    /// A draw has been answered since the last data came, so what the windows show of the wheel may be behind it.
    bool IsBehindADraw() const { return drawnSinceData; }
    int SelectBigPriceRewardId() const { return selectBigPriceRewardId; }
    bool GetSeleteItem() const { return canSeleteItem; }
    const std::vector<md::SequenceBigRewardDrawData>& GetSequenceBigRewardList() const { return sequenceBigRewardList; }
    int GetSequenceAccumulateRound() const { return SequenceAccumulateRound; }
    int GetSequenceCurrentRound() const { return sequenceCurrentRound; }
    void SetSequenceCurrentRound(int round) { sequenceCurrentRound = round; }
    int GetTotalScore() const { return totalScore; }
    int GetTodayScore() const { return todayScore; }
    int GetDayDrawCount() const { return dayDrawCount; }
    int GetDayDrawLimit() const { return dayDrawLimit; }
    int64_t GetDayRefreshTime() const { return dayRefreshTime; }
    int GetLayerShowRewardCount() const { return layerShowRewardCount; }
    int GetCurrentTimeRotationId() const { return currentTimeRotationId; }
    int GetCanFreeUseCount() const { return canFreeUseCount; }
    const std::map<int, int>& GetGuaranteedLeftCountMap() const { return guaranteedLeftCountMap; }
    const std::map<int, md::LuckyRewardPosData>& GetLayerRewardPosDataMap() const { return layerRewardPosDataMap; }

    void updateIconEffective() const;
    void onIconTimeEnd(EFuncType type);
    void updateRedDot() const;
    /// Puts out the turntable's dot, as for another account.
    void ClearRedDot() const;
    void SetRedDot(const std::string& redDotId) const;

    // The windows' state, kept with the turntable so that it outlives them.
    bool IsSkipAnim = false;
    bool IsSelect = false;
    bool isLuckyIng = false;
    bool isAnim = false;

private:
    static constexpr int kLastDraw = 7;
    static constexpr int kAllDrawn = 8;
    /// The shop's weapon chests: paid in tickets while they last, else in the currency at a unit price per draw.
    static constexpr int kRotatingChests = 4;
    static constexpr int kChestUnitPrice = 2;

    const Configs::TurntableItem* Row() const;
    const Configs::Array<int>* PriceEntry(bool multiple) const;
    /// The item and count the server takes for `count` draws; none for a free one.
    std::pair<int, int64_t> DrawPrice(int count) const;
    float ProgressWidth(int count) const;
    void OnLuckyData(const Reply<md::GetLuckyDataRsp>& reply, const Done& callback);
    void OnTryLucky(const Reply<md::TryLuckyRsp>& reply, const Drawn& callback);

    int truntableID = 0;
    EFuncType functionID = EFuncType::None;
    std::vector<LuckyTurntableItemData> dataList;
    bool dataListBuilt = false;
    std::vector<LuckyTurntableTotalItemData> m_TotalDatas;
    bool totalDatasBuilt = false;
    int m_TurntableCount = 0;
    int GarCount = 0;
    bool canSeleteItem = false;
    int selectBigPriceRewardId = 0;
    int64_t startTime = 0;
    int64_t endTime = 0;
    int SequenceAccumulateRound = 0;
    int sequenceCurrentRound = 0;
    std::vector<md::SequenceBigRewardDrawData> sequenceBigRewardList;
    std::optional<md::GetLuckyDataRsp> luckyTurntableInfo;
    int priviewSequenceCurrentRound = 0;
    int layerShowRewardCount = 0;
    std::map<int, md::LuckyRewardPosData> layerRewardPosDataMap;
    int totalScore = 0;
    int todayScore = 0;
    int64_t dayRefreshTime = 0;
    int currentTimeRotationId = 0;
    int canFreeUseCount = 0;
    int dayDrawCount = 0;
    int dayDrawLimit = 0;
    std::map<int, int> guaranteedLeftCountMap;
    std::map<int, int> GarCountDic;
    /// The spans of the progress bar, in layout units, one for each reward for accumulated draws.
    static constexpr std::array<std::pair<int, int>, 5> m_ProgressBarWidthInterval{
        {{0, 130}, {232, 290}, {392, 450}, {552, 610}, {712, 758}}};
    std::optional<md::TryLuckyRsp> tryLuckyRspInfo;
    /// A draw has been sent and not yet answered (a request is answered or cleared, never dropped).
    bool drawAsked = false;
    bool drawnSinceData = false;
    /// A take of the rewards for accumulated draws: it takes every one due, so a second would find none.
    InFlight<> extraRewardTake_;
};

using LuckyTurntableDataPtr = std::shared_ptr<LuckyTurntableData>;

/// A draw asked for by a window: the answer goes to `onDrawn` while the window lives; a window closed before the
/// answer still has the draw's rewards shown.
void TryLuckyFor(const LuckyTurntableDataPtr& data, UIElement& window, LuckyTurntableData::Drawn onDrawn, int count,
                 int selectPos = 0);

}  // namespace wk
