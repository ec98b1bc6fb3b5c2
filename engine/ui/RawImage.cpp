/*
 * Draws one quad over the element's rectangle; a missing texture reaches the writer as null with
 * the R8 flag false.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMeshWriter.h"

namespace zorbin {

void RawImage::PopulateMesh(UIMeshWriter& writer) {
    const Rect r = GetRectTransform().GetRect();
    writer.SetTexture(_texture.get(), _texture && _texture->Format() == TextureFormat::R8);
    writer.Rectangle(r.Min(), r.Max(), _uvRect, GetColor());
}

}  // namespace zorbin
