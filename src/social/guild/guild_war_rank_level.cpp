#include "social/guild/guild_war_rank_level.h"

#include "config/tables/clan_pvp_rank.h"
#include "config/tables/language_cn.h"
#include "core/format.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "social/guild/guild_war_data.h"

namespace wk {
namespace {

constexpr const char* kStars = "stars/starNode";
constexpr const char* kSlots = "stars/starBgNode";
constexpr const char* kTopCount = "starNode2";

std::vector<Ref<Node>> ChildrenOf(const Ref<Node>& row) {
    std::vector<Ref<Node>> marks;
    for (int i = 0; i < row->ChildCount(); ++i) marks.push_back(row->GetChild(i));
    return marks;
}

}  // namespace

void GuildWarRankLevelItem::OnInit() {
    starMarks = ChildrenOf(Get(kStars));
    starSlots = ChildrenOf(Get(kSlots));
}

Task<> GuildWarRankLevelItem::UpdateLevelInfo(int level, int score) {
    // A level without a row leaves the block as it was.
    const auto* row = GuildWarData::GetLevelCfg(level);
    if (!row) co_return;
    SetText("levelText", "");
    if (const auto* name = Configs::Language_CN().Find(row->RankNameKey)) SetText("levelText", name->Text);
    // The badge shows once its picture has come (the atlas load, `LoadSpriteAsyncByAtlas`); the stars follow the load.
    if (!row->Icon.empty() && co_await ResComp()->setImgResWithPath(Get<Image>("levelBg"), row->Icon)) {
        SetActive("levelBg", true);
    }
    UpdateStar(level, row, score);
}

void GuildWarRankLevelItem::UpdateStar(int level, const Configs::ClanPVPRankItem* row, int score) {
    const auto* next = GuildWarData::GetLevelCfg(level + 1);
    SetActive("stars", next != nullptr);
    SetActive(kTopCount, next == nullptr);
    if (!next) {
        // The highest level counts the stars beyond its own threshold.
        const int beyond = row ? score - row->RankStar : 0;
        SetText(std::string(kTopCount) + "/starText", beyond >= 0 ? Format("x{0}", beyond) : std::string());
        return;
    }
    // Without its own row the level has no threshold to count from: the stars stay as they were.
    if (!row) return;
    const int need = next->RankStar - row->RankStar;
    const int lit = score - row->RankStar;
    for (const char* path : {kStars, kSlots}) {
        Get(path)->GetComponent<RectTransform>()->SetWidth(starUnit * static_cast<float>(need));
    }
    for (size_t i = 0; i < starSlots.size(); ++i) starSlots[i]->SetActive(static_cast<int>(i) < need);
    for (size_t i = 0; i < starMarks.size(); ++i) starMarks[i]->SetActive(static_cast<int>(i) < lit);
}

}  // namespace wk
