// libFuzzer target; built with the fuzz preset. Seeds: fuzz/corpus/preference_body/.
#include "fuzz/FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return zorbin::fuzz::PreferenceBodyOne(data, size);
}
