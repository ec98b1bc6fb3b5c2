// libFuzzer target; built with the fuzz preset. Seeds: fuzz/corpus/services/.
#include "fuzz/FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return zorbin::fuzz::ServicesOne(data, size);
}
