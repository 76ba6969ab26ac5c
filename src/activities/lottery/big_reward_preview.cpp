#include "activities/lottery/big_reward_preview.h"

#include <algorithm>

#include "engine/ui/image.h"

namespace wk {
namespace {

/// The preview stage's camera looks at the model from its front, which lies towards -z: the cameras stand there.
struct PreviewKind {
    int showType;
    Vec3 cameraPos;
    /// The render texture's size, whatever the image's.
    int textureWidth;
    int textureHeight;
    ModelRTItem::CamInfo camera;
    /// Where the model stands in the view: a figure, a unit tall, grows to fill the square one about its middle.
    ModelRTItem::ShowModelInfo stand;
};
constexpr PreviewKind kKinds[] = {
    {2, {0.15f, 0, -0.68f}, 1080, 600, {.value = 0}, {}},
    {4,
     {0, 1.2f, -3},
     1024,
     1024,
     {.camType = ModelRTItem::CamInfo::CamType::Orthographic, .value = 2.5f},
     {.showPos = {0, 1.2f, 0}, .showScale = Vec3(3.0f)}},
};

}  // namespace

ModelRTItem* BigRewardPreview::SetRtItem(int showType) {
    const auto* kind = std::ranges::find(kKinds, showType, &PreviewKind::showType);
    if (kind == std::end(kKinds)) return nullptr;
    const std::string& image = images_[kind - std::begin(kKinds)];
    for (const std::string& each : images_) owner_.SetActive(each, each == image);
    if (!rtItem) {
        rtItem = owner_.GetWidget<ModelRTItem>(image);
        rtItem->SetTextureSize(kind->textureWidth, kind->textureHeight);
        rtItem->SetCameraPos(kind->cameraPos);
        rtItem->SetCameraInfo(kind->camera);
        rtItem->SetShowInfo(kind->stand);
    }
    owner_.Get<RawImage>(image)->texture = rtItem->GetNode()->TryGet<RawImage>()->texture;
    return rtItem.Get();
}

void BigRewardPreview::Hide() const {
    for (const std::string& image : images_) owner_.SetActive(image, false);
}

}  // namespace wk
