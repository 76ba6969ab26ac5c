#include <gmock/gmock.h>

#include "config/tables/making.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/workshop/lobby_work_shop_manager.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

class WorkshopTest : public LobbyTest {};

TEST_F(WorkshopTest, TheLobbyFetchesARecordForEveryWorkshopLockedOrNotAndALoginReturnForgetsThem) {
    LobbyWorkShopManager& workshops = LobbyWorkShopManager::Instance();
    driver.WaitUntil("the workshops", [&workshops] { return workshops.makingMap.has_value(); });
    ASSERT_EQ(workshops.makingMap->size(), static_cast<size_t>(Configs::Making().Count()));
    for (const auto& [id, record] : *workshops.makingMap) EXPECT_EQ(record.level(), 0) << id;
    EXPECT_EQ(workshops.maxLevelDic.at(1), 5);
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(workshops.makingMap);
}

}  // namespace
}  // namespace wk
