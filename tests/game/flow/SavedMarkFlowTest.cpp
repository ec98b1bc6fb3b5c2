/*
 * Checks that writing the progress shows a "saved" label for a moment. Each case supplies a
 * function that brings a running level to a save. The shared test body then follows the label from
 * hidden, through shown with its localized text, to faded. The label is looked up once and watched
 * to the end, even when a finish leads on to another screen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FlowFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/hud/HUDFadeText.h"
#include "game/ui/hud/SavedMark.h"

namespace zorbin::test {
namespace {

using State = GameplayManager::GameStateEnum;
const FlowLevelDef kLevel{.groundEnd = 40.0f, .finishX = 10.0f};

// Finds the label when constructed, so it has to be created after the run. The order of the
// members matters, because text and group are initialized from mark. Missing parts leave null
// pointers, and Visible() then returns false.
struct SavedLabel {
    SavedMark* mark = FindObjectOfType<SavedMark>();
    Text* text = mark && mark->_fade.Get() ? mark->_fade->_text.Get() : nullptr;
    CanvasGroup* group = mark && mark->_fade.Get() ? mark->_fade->_canvasGroup.Get() : nullptr;
    bool Visible() const {
        // An alpha of 0.5 is the dividing line, so a label that is more than half faded counts as
        // hidden.
        return text && group && text->Enabled() && !text->GetText().empty() && group->Alpha() > 0.5f;
    }
};

struct SaveCase {
    const char* name;
    std::function<void(FlowRun&)> save;
};

// Each way the progress is written puts the label up for a moment, over
// whatever screen follows.
class SavedMarkFlow : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SavedMarkFlow, ShowsTheLabelAfterTheSaveAndThenFades) {
    FlowRun run(kLevel, 0, 2, GetParam().name);
    SavedLabel label;
    ASSERT_NE(label.mark, nullptr);
    ASSERT_NE(label.text, nullptr);
    run.RunFor(0.3f);
    EXPECT_FALSE(label.mark->Showing());  // nothing written yet
    EXPECT_FALSE(label.Visible());

    GetParam().save(run);
    // No frame runs between the save and this check; the mark must react within the save itself.
    EXPECT_TRUE(label.mark->Showing());
    run.RunFor(0.5f);
    ASSERT_TRUE(label.Visible());
    EXPECT_EQ(label.text->GetText(), LocalizationManager::LocalizedString("SavedMark"));

    // The level complete screen may write again, which keeps the label up a
    // little longer.
    ASSERT_TRUE(run.RunUntil([&] { return !label.mark->Showing(); }, 500));
    // The end of Showing() need not be the end of the fade, so the alpha gets half a second to
    // drop.
    run.RunFor(0.5f);
    EXPECT_FALSE(label.Visible());
}

INSTANTIATE_TEST_SUITE_P(Saves, SavedMarkFlow,
                         ::testing::Values(SaveCase{"finish",
                                                    [](FlowRun& run) {
                                                        // A failed ASSERT leaves only this lambda; the test
                                                        // body goes on and fails at its own checks.
                                                        ASSERT_TRUE(run.RunUntil(
                                                            [&] { return run.Gm()->GameState() == State::Finished; },
                                                            600));
                                                    }},
                                           SaveCase{"application_pause",
                                                    [](FlowRun& run) {
                                                        // Pause and return follow each other without a frame
                                                        // between them, so the save has to happen inside
                                                        // these calls.
                                                        run.backend.GetRuntime().SetApplicationPaused(true);
                                                        run.backend.GetRuntime().SetApplicationPaused(false);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorbin::test
