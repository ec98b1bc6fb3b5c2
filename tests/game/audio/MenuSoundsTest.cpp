/*
 * Checks the menu sounds from the JSON resource through to the samples that come out.
 * MenuSoundData turns the resource into clips, MenuSoundManager plays them on one source, and a
 * relay component and a button click reach that manager without calling it directly. Loudness is
 * measured by comparing the source's output with the clip's own samples, so an expected number is
 * the sound setting times the scale of that sound. The last test swaps the global resource root
 * for a temporary folder and puts it back when done.
 */
#include <fstream>

#include "AudioFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "game/audio/ButtonClickSoundEffect.h"
#include "game/audio/LevelPanelAnimationSoundController.h"
#include "game/audio/MenuSoundData.h"
#include "game/audio/MenuSoundManager.h"
#include "game/data/LocalSettings.h"

namespace zorbin::test {
namespace {

// The interface sounds from the real resource and the synthesised clips.
class MenuSoundsTest : public AudioFixture {
protected:
    // The gain the clip was heard at over the last frame: its output against its samples.
    float HeardGain(const AudioClip& clip) {
        const int n = 800;  // one frame of 1/60 s
        std::vector<float> out(n);
        manager->Source()->GetOutputData(out, 0);
        double num = 0, den = 0;
        // Least-squares fit of output = gain × clip: samples 0.2 and 0.4 heard as 0.1 and 0.2 give
        // (0.02 + 0.08) / (0.04 + 0.16) = 0.5. The step by Channels() picks the first channel of
        // the interleaved samples, to match channel 0 of the output.
        for (int i = 0; i < n; ++i) {
            num += out[static_cast<size_t>(i)] * clip.Data()[i * clip.Channels()];
            den += clip.Data()[i * clip.Channels()] * clip.Data()[i * clip.Channels()];
        }
        // A clip that is silent for the whole stretch has no ratio, so it counts as 0 instead of
        // dividing by zero.
        return den > 0 ? static_cast<float>(num / den) : 0.0f;
    }
    // HeardGain lines the output up with the clip from its first sample, so exactly one frame may
    // pass between play() and the measurement.
    float Play(const std::function<void()>& play, const AudioClipPtr& clip) {
        Frames(120);  // whatever played before has ended
        play();
        Frames(1);
        return HeardGain(*clip);
    }

    MenuSoundManager* manager = MenuSoundManager::Instance();
};

TEST_F(MenuSoundsTest, TheResourceNamesAClipForEveryField) {
    LogCapture log;
    auto data = MenuSoundData::Load(MenuSoundManager::kMenuSoundDataFileName);
    ASSERT_TRUE(data);
    for (const AudioClipPtr* c :
         {&data->ButtonClickAudioClip(), &data->MenuMoveTransitionAudioClip(), &data->Woosh0AudioClip(),
          &data->Woosh1AudioClip(), &data->Objective0AudioClip(), &data->Objective1AudioClip(),
          &data->Objective2AudioClip(), &data->LevelProgressAudioClip(), &data->RevealObjectivesAudioClip(),
          &data->UnlockLockAudioClip()})
        EXPECT_TRUE(*c);
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(MenuSoundsTest, SoundsPlayAtTheSettingTimesTheirScale) {
    const MenuSoundData& d = *manager->Data();
    LocalSettings::SetSoundVolume(0.5f);
    // At a setting of 0.5, 0.6 stands for a scale of 1.2, and the 0.05 below for a scale of 0.1.
    EXPECT_NEAR(Play([&] { manager->PlayObjectiveSound(1); }, d.Objective1AudioClip()), 0.6f, 1e-3f);
    EXPECT_NEAR(Play([&] { manager->PlayMenuMoveTransition(); }, d.MenuMoveTransitionAudioClip()), 0.05f, 1e-4f);
    // The next sound after a change already has the new volume.
    LocalSettings::SetSoundVolume(0.25f);
    EXPECT_NEAR(Play([&] { manager->PlayButtonClick(); }, d.ButtonClickAudioClip()), 0.25f, 1e-3f);
    // The button click has to end first, or IsPlaying() would still be true because of it. Index 3
    // is past the three objective clips (0 to 2) and starts nothing.
    Frames(120);
    manager->PlayObjectiveSound(3);
    EXPECT_FALSE(manager->Source()->IsPlaying());
}

TEST_F(MenuSoundsTest, RelaysAndButtonsReachTheManager) {
    const MenuSoundData& d = *manager->Data();
    GameObject& panel = GameObject::Create("Panel");
    panel.AddComponent<LevelPanelAnimationSoundController>();
    Frames(1);
    // Animation markers call the relay by name.
    EXPECT_NEAR(Play([&] { panel.SendMessage("UnlockLockSound"); }, d.UnlockLockAudioClip()), 1.1f, 2e-3f);
    EXPECT_NEAR(Play([&] { panel.SendMessage("Woosh1Sound"); }, d.Woosh1AudioClip()), 0.9f, 2e-3f);

    GameObject& go = GameObject::Create("Button");
    auto& button = go.AddComponent<Button>();
    go.AddComponent<ButtonClickSoundEffect>();
    Frames(1);
    // HeardGain reads the manager's source, so a gain here also proves that the click was routed
    // to the manager.
    EXPECT_NEAR(Play([&] { button.onClick.Invoke(); }, d.ButtonClickAudioClip()), 1.0f, 2e-3f);
}

TEST_F(MenuSoundsTest, ABrokenResourceIsReportedAndLeavesTheMenusSilent) {
    const auto saved = Resources::Root();
    Resources::SetRoot(_folder.Path());
    std::filesystem::create_directories(_folder.Path() / "Sounds");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. An array is valid JSON but not an object, which gives no data at all.
    std::ofstream(_folder.Path() / "Sounds" / "MenuSoundData.json") << "[1, 2]";
    {
        LogCapture log;
        EXPECT_FALSE(MenuSoundData::Load("Sounds/MenuSoundData"));
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_EQ(log.Warnings()[0], "MenuSoundData \"Sounds/MenuSoundData\": not a JSON object");
    }
    std::ofstream(_folder.Path() / "Sounds" / "MenuSoundData.json") << R"({"_woosh0AudioClip": "Sounds/Woosh0"})";
    {
        LogCapture log;
        auto data = MenuSoundData::Load("Sounds/MenuSoundData");
        ASSERT_TRUE(data);
        EXPECT_TRUE(data->Woosh0AudioClip());  // from the generated sounds
        EXPECT_FALSE(data->ButtonClickAudioClip());
        // One of the ten fields is named, so nine warnings remain. A missing name costs only that
        // clip, and the data is still returned.
        EXPECT_EQ(log.Warnings().size(), 9u);
        EXPECT_EQ(log.Warnings()[0], "MenuSoundData \"Sounds/MenuSoundData\": no clip named for _buttonClickAudioClip");
    }
    Resources::SetRoot(saved);
}

}  // namespace
}  // namespace zorbin::test
