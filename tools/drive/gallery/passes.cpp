#include "commerce/pass/lobby_month_card_manager.h"
#include "config/enums/month_card.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kEnergyAdvancedTrack = 2;
constexpr int kLevelLuxuryTrack = 33;

/// Holds the privilege card, whose daily reward waits, and the lifelong card, whose reward is taken.
void HoldCards(standin::Player& player) {
    player.Grant(Configs::MONTH_CARD_SWEEP, 1);
    player.Grant(Configs::MONTH_CARD_FOREVER, 1);
}

void OfferPrivilegeCard(Driver& driver) {
    LobbyMonthCardManager::Instance().ShowSingleBuyMonthCardView(Configs::MONTH_CARD_SWEEP, false);
    driver.WaitFor(WindowModel::MonthCardView);
}

const GalleryEntries kEntries{
    {WindowModel::PassCheckBuyPreviewView, {kEnergyAdvancedTrack}},
    {.view = WindowModel::PassCheckBuyPreviewView, .args = {kLevelLuxuryTrack}, .variant = "ForGood"},
    {WindowModel::MonthCardView},
    {.view = WindowModel::MonthCardView, .account = HoldCards, .variant = "Held"},
    {.view = WindowModel::MonthCardView, .show = OfferPrivilegeCard, .variant = "OneCard"},
};

}  // namespace
}  // namespace wk::drive
