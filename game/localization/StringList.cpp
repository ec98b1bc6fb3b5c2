/*
 * Parses a JSON array into a string list, stopping at the first wrong entry so that no partial
 * list is returned.
 */
#include "game/localization/StringList.h"

#include "engine/platform/Json.h"

namespace zorbin {

std::optional<StringList> StringList::FromJson(std::string_view text, std::string& error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_array()) {
        error = "not an array of strings";
        return std::nullopt;
    }
    std::vector<std::string> strings;
    strings.reserve(j.size());
    for (const auto& s : j) {
        if (!s.is_string()) {
            // The number of strings accepted so far is the zero-based index of the bad one: ["a",
            // 5] reports entry 1.
            error = "entry " + std::to_string(strings.size()) + " is not a string";
            return std::nullopt;
        }
        strings.push_back(s.get<std::string>());
    }
    StringList list;
    list.Init(std::move(strings));
    return list;
}

}  // namespace zorbin
