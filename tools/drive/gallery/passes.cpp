#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kEnergyAdvancedTrack = 2;
constexpr int kLevelLuxuryTrack = 33;

const GalleryEntries kEntries{
    {WindowModel::PassCheckBuyPreviewView, {kEnergyAdvancedTrack}},
    {.view = WindowModel::PassCheckBuyPreviewView, .args = {kLevelLuxuryTrack}, .variant = "ForGood"},
};

}  // namespace
}  // namespace wk::drive
