#include "standin/features/lobby_skills.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kSkillPaper = 10201003;

void MaxOut(standin::Player& player) { player.State<standin::LobbySkills>().levels[110] = 10; }

void OpenSkillTab(Driver& driver) { driver.Tap("技能"); }

const GalleryEntries kEntries{
    {.view = PanelModel::SkillPanel, .show = OpenSkillTab},
    {.view = WindowModel::SkillDetailView, .args = {102}},
    {.view = WindowModel::SkillDetailView, .args = {110}, .account = MaxOut, .variant = "Top"},
    {WindowModel::SkillQuickStudyView},
    {.view = WindowModel::SkillLvUpSuccessView, .args = {104}},
};

// The veteran has studied a few skills and has the papers for the next levels.
const VeteranTrait kVeteran([](standin::Player& player) {
    std::map<int, int>& levels = player.State<standin::LobbySkills>().levels;
    levels = {{102, 4}, {103, 2}, {104, 3}, {105, 1}, {107, 2}, {110, 1}};
    player.Grant(kSkillPaper, 6);
});

}  // namespace
}  // namespace wk::drive
