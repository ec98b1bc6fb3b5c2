#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbin {

// A list of strings: the table's keys, or one language's texts in the keys' order.
class StringList final {
public:
    const std::vector<std::string>& Strings() const { return _strings; }
    void Init(std::vector<std::string> strings) { _strings = std::move(strings); }

    // A JSON array of strings; anything else gives nothing, with the reason in `error`.
    static std::optional<StringList> FromJson(std::string_view text, std::string& error);

private:
    std::vector<std::string> _strings;
};

}  // namespace zorbin
