#pragma once

#include <vector>

#include "core/sound/sound_manager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A mute button and a slider for one or more kinds of sound, of which it shows the first.
class SettingAudioRect : public UIResBase {
public:
    void ShowNowVolum();

    std::vector<ESoundVolumeType> volumeTypes;
    void SetNextVoluem();
    void OnChangeSliderValue(float volume);

private:
    void OnInit() override;
    float Volume() const { return SoundManager::Instance().GetSoundVolume(volumeTypes.at(0)); }

    Child<Slider> slider_{this, "Slider"};
};

/// The settings tab: volumes and frame rate, kept on the device; gift codes, agreements and account deletion.
class SettingView : public UIPanel {
public:
    void SendExchangeReq();
    static void onbtnService();

private:
    void OnLoadComplete() override;
    void OnShow() override;

    void InitFrameRate();
    void InitGiftCode();
    void InitAccountButtons();
    void SpreadAgreementButtons();
    void InitSupport();

    Child<SettingAudioRect> btnBGMClass{this, "Win/rectSys/vec/rectBGM"};
    Child<SettingAudioRect> btnAudioClass{this, "Win/rectSys/vec/rectAudio"};
    Child<InputField> exchangeInputField{this, "Win/rectExchange/exchangeInputField"};
};

}  // namespace wk
