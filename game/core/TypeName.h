#pragma once

#include <string>
#include <typeinfo>

namespace zorbin {

// The class name of T as the game shows it (no namespace), e.g. "GameDataManager".
std::string TypeNameOf(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return TypeNameOf(typeid(T));
}

}  // namespace zorbin
