/*
 * Checks that Log::OneLine turns arbitrary text into one printable line, comparing input and
 * expected output pairs.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace zorbin {
namespace {

TEST(LogTest, OneLineEscapesWhatWouldBreakTheLineOrDriveTheTerminal) {
    // The nul case passes its length, since the embedded zero would otherwise end the string. The
    // last literal is split so that "1" is not read as part of the hex escape.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, 'quoted' \\ kept", "plain text, 'quoted' \\ kept"},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x1b[2Jclear, \x7f", "\\x1b[2Jclear, \\x7f"},
        {"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x99\x82"},
        {"bad \xff \xc3 \xe4\xb8 \xc0\xaf \xed\xa0\x80", "bad \\xff \\xc3 \\xe4\\xb8 \\xc0\\xaf \\xed\\xa0\\x80"},
        {"C1 \xc2\x9b" "1m", "C1 \\xc2\\x9b1m"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Log::OneLine(in), out);
}

}  // namespace
}  // namespace zorbin
