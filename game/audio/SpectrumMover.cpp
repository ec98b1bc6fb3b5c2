#include "game/audio/SpectrumMover.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/MusicObserver.h"

namespace zorbin {

namespace {
Random& SampleRandom() {
    static Random random(0x5BEC7u);
    return random;
}
}  // namespace

void SpectrumMover::Start() {
    _startPos = GetTransform().LocalPosition();
    _musicObserver = Handle<MusicObserver>(MusicObserver::Instance());
    // Off until a camera sees it (a renderer already seen has had its callback).
    if (auto* r = GetComponent<MeshRenderer>(); r && !r->IsVisible()) SetEnabled(false);
    if (_randomSampleNumber) _sampleNumber = SampleRandom().Range(0, MusicObserver::kNumberOfSamples);
}

void SpectrumMover::Update() {
    MusicObserver* observer = _musicObserver.Get();
    if (!observer) return;
    // An authored index outside the buffer reads as silence rather than past its end.
    const auto& samples = observer->Samples();
    const float sample =
        _sampleNumber >= 0 && _sampleNumber < static_cast<int>(samples.size()) ? samples[static_cast<size_t>(_sampleNumber)] : 0.0f;
    GetTransform().SetLocalPosition(_startPos + glm::vec3(0.0f, sample * _strength, 0.0f));
}

}  // namespace zorbin
