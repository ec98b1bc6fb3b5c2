/*
 * Keeps a level's progress value and shows it as the fill of an image.
 */
#include "game/ui/menus/LevelPanelUnfinished.h"

#include "engine/ui/Image.h"

namespace zorbin {

void LevelPanelUnfinished::SetProgress(float progress) {
    _progress = progress;
    if (Image* image = _progressCircleImage.Get()) image->SetFillAmount(progress);
}

}  // namespace zorbin
