#include "core/game_const.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kPlayerSurvey = 1;

/// The first page answered and the second, a multiple choice, half answered.
void AnswerTwoPages(Driver& driver) {
    driver.Open(WindowModel::QuestionnaireView, {kPlayerSurvey});
    driver.Tap("一到两小时");
    driver.Tap("nextBtn");
    driver.Tap("挑战与竞技");
    driver.Tap("其他");
    driver.Type("choice/input", "塔防合作");
}

/// The last page, a free text.
void AnswerToTheEnd(Driver& driver) {
    AnswerTwoPages(driver);
    driver.Tap("nextBtn");
    driver.Tap("刚刚好");
    driver.Tap("nextBtn");
    driver.Type("freeInput", "希望多出一些和好友一起守城的活动！");
}

void ShowConsoleCategory(Driver& driver) {
    driver.Open(WindowModel::LobbyGMView);
    driver.Tap("btnGuild");
}

const GalleryEntries kEntries{
    {.view = WindowModel::QuestionnaireMainView},
    {.view = WindowModel::QuestionnaireView, .args = {kPlayerSurvey}},
    {.view = WindowModel::QuestionnaireView, .show = AnswerTwoPages, .variant = "Multiple"},
    {.view = WindowModel::QuestionnaireView, .show = AnswerToTheEnd, .variant = "FreeText"},
    {.view = WindowModel::LobbyGMView},
    {.view = WindowModel::LobbyGMView, .show = ShowConsoleCategory, .variant = "Guild"},
};

// Staff may run the console's commands; only a developer's build makes the veteran one.
const VeteranTrait kVeteran([](standin::Player& player) {
    if (GameConst::ClientType == EBuildType::Debug) player.User().set_gamemangertag(1);
});

}  // namespace
}  // namespace wk::drive
