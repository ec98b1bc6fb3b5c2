/*
 * Follows text from markup to pixels: parsing into styled characters, font metrics, layout into
 * lines and glyph quads, and finally the vertices and atlas texels of a UI batch. The layout tests
 * make a label, change its rectangle or a setting and call Layout() again, so they also need the
 * layout to follow such changes. Widths are mostly compared with measured ones, which keeps the
 * tests from depending on the exact shapes of the default font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/render/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace zorbin {
namespace {

using test::UITestScene;

// Writes each character as itself, a colour mark, its size and a space, so an opaque red b at size
// 14 reads "br14 ". The marks are '.' for the base colour, r for opaque red, a for another colour
// with alpha below 1, and c for the rest. Characters beyond ASCII become '?'.
std::string Describe(const std::vector<StyledChar>& chars) {
    // "text|colour run|size run" compressed: one letter per character.
    std::string out;
    for (const auto& c : chars) {
        out += static_cast<char>(c.codepoint < 128 ? c.codepoint : '?');
        out += c.baseColor ? "." : (c.color == Color::FromRGB(0xFF0000) ? "r" : (c.color.a < 1 ? "a" : "c"));
        out += std::to_string(static_cast<int>(c.size));
        out += ' ';
    }
    return out;
}

TEST(RichTextTest, TagsStyleNestAndBadTagsStayText) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Closing a tag returns to the enclosing style: in the fourth case b is back at 14 but still
    // red. A tag that is unmatched, has a bad value or never ends stays as text, character by
    // character.
    const Case cases[] = {
        {"a<color=#FF0000>b</color>c", "a.14 br14 c.14 "},
        {"<color=#FF000080>a</color>", "aa14 "},
        {"<size=30>a<color=#00FF00>b</color></size>c", "a.30 bc30 c.14 "},
        {"<color=red><size=20>a</size>b</color>", "ar20 br14 "},
        {"<b>a</b><i>b</i>", "a.14 b.14 "},
        {"</color>a", "<.14 /.14 c.14 o.14 l.14 o.14 r.14 >.14 a.14 "},
        {"<color=#12>a", "<.14 c.14 o.14 l.14 o.14 r.14 =.14 #.14 1.14 2.14 >.14 a.14 "},
        {"<size=x>", "<.14 s.14 i.14 z.14 e.14 =.14 x.14 >.14 "},
        {"a<b", "a.14 <.14 b.14 "},
    };
    std::vector<StyledChar> out;
    for (const Case& c : cases) {
        // `out` is reused for all cases, so Parse has to replace its contents and not append to
        // them.
        RichText::Parse(c.text, Color::White(), 14, true, out);
        EXPECT_EQ(Describe(out), c.expected) << c.text;
    }
    RichText::Parse("<color=red>a</color>", Color::White(), 14, false, out);
    // The opening tag has 11 characters, the letter 1 and the closing tag 8, which makes 20.
    EXPECT_EQ(out.size(), 20u) << "markup off: tags are text";
}

class TextTest : public ::testing::Test {
protected:
    UITestScene ui;
    Text& Label(const std::string& s, glm::vec2 size, int fontSize = 20) {
        Text& t = ui.Element("text", {0, 0}, size).AddComponent<Text>();
        t.SetText(s);
        t.SetFontSize(fontSize);
        return t;
    }
};

TEST_F(TextTest, DefaultFontLoadsWithCjkAndLatin) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->HasCharacter('A'));
    EXPECT_TRUE(font->HasCharacter(0x4E2D));  // 中
    const FontLineMetrics m = font->LineMetrics(20);
    // The metrics are measured from the baseline with y pointing up, so what hangs below it is
    // negative.
    EXPECT_GT(m.ascender, 10);
    EXPECT_LT(m.descender, 0);
    EXPECT_GT(m.lineHeight, 19);
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    Text& latin = Label("one two three", {1000, 200});
    const float oneLine = latin.PreferredWidth();
    EXPECT_EQ(latin.Layout().lineCount, 1);
    // 70% of the one-line width has room for "one two" but not for "three", which gives two lines.
    // The 13 characters less 2 spaces leave 11 quads.
    latin.GetRectTransform().SetSizeDelta({oneLine * 0.7f, 200});
    EXPECT_EQ(latin.Layout().lineCount, 2);
    EXPECT_EQ(latin.Layout().quads.size(), 11u) << "spaces draw nothing";

    // Chinese has no spaces: a line breaks between any two characters, never before "，".
    Text& chinese = Label("中文中文，中文", {1000, 200});
    const float w = chinese.PreferredWidth() / 7.0f;  // full-width characters
    // A line of 4.5 widths could hold four characters, but then the comma, the fifth, would open
    // the next line. So the fourth goes down with it, leaving three characters above and four
    // below.
    chinese.GetRectTransform().SetSizeDelta({w * 4.5f, 200});
    const TextLayoutResult& cjk = chinese.Layout();
    EXPECT_EQ(cjk.lineCount, 2);
    ASSERT_EQ(cjk.quads.size(), 7u);
    EXPECT_LT(cjk.quads[3].min.x, w * 0.5f) << "the comma takes the fourth character to the next line";
    // y points up, so the second line lies wholly below the first.
    EXPECT_LT(cjk.quads[3].max.y, cjk.quads[2].min.y);

    // A word wider than the line is broken where it must be.
    Text& longWord = Label("abcdefghijklmnop", {30, 400});
    EXPECT_GT(longWord.Layout().lineCount, 2);
    EXPECT_EQ(longWord.Layout().quads.size(), 16u);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    Text& t = Label("ab", {400, 100});
    struct Case {
        TextAnchor anchor;
        // `fx` is the share of the spare width that lies to the left of the text: 0 at the left
        // edge, 0.5 centred, 1 at the right edge.
        float fx, fy;  // where the text's box should sit
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 1},   {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {TextAnchor::LowerRight, 1, 0}};
    for (const Case& c : cases) {
        t.SetAlignment(c.anchor);
        const TextLayoutResult& r = t.Layout();
        float minX = 1e9f, maxX = -1e9f;
        for (const auto& q : r.quads) {
            minX = std::min(minX, q.min.x);
            maxX = std::max(maxX, q.max.x);
        }
        // If the text were 40 wide, the spare width would be 360: centred, it would start near 180
        // and end by 400 - 180 = 220. The tolerance of 3 allows for the gap between a glyph's ink
        // and its advance.
        const float slackX = 400 - r.size.x;
        EXPECT_NEAR(minX, slackX * c.fx, 3.0f) << static_cast<int>(c.anchor);
        EXPECT_LT(maxX, 400 - slackX * (1 - c.fx) + 3.0f);
    }
}

TEST_F(TextTest, SizeMarkupMakesItsLineTallerAndDrawsLargerGlyphs) {
    Text& plain = Label("ab", {400, 400});
    Text& marked = Label("a<size=40>b</size>", {400, 400});
    // Size 40 is twice the label's 20, so the height should nearly double. The factor 1.8 leaves
    // room for rounding.
    EXPECT_GT(marked.PreferredHeight(), plain.PreferredHeight() * 1.8f);
    const auto& q = marked.Layout().quads;
    ASSERT_EQ(q.size(), 2u);
    EXPECT_GT(q[1].max.y - q[1].min.y, (q[0].max.y - q[0].min.y) * 1.5f);
}

TEST_F(TextTest, TruncatesLinesThatDoNotFitUnlessOverflowing) {
    // A line at size 20 is over 19 high, so a rectangle of 30 holds one line but not two, and only
    // "a" is drawn.
    Text& t = Label("a\nb\nc", {100, 30});
    EXPECT_EQ(t.Layout().quads.size(), 1u);
    t.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    EXPECT_EQ(t.Layout().quads.size(), 3u);
}

TEST_F(TextTest, GlyphsGoToTheAlphaAtlasWithTheirColours) {
    Text& t = Label("<color=#FF0000>A</color>B", {400, 100});
    t.SetColor(Color(0, 0, 1, 0.5f));
    UIBatch batch = ui.BuildBatch();
    // Both glyphs sample the same atlas, so they share one command. Each has four vertices: 0 to 3
    // for A and 4 to 7 for B.
    ASSERT_EQ(batch.commands.size(), 1u);
    EXPECT_TRUE(batch.commands[0].alphaTexture);
    EXPECT_EQ(batch.commands[0].texture, Font::Default()->AtlasTexture().get());
    ASSERT_EQ(batch.vertices.size(), 8u);
    EXPECT_EQ(batch.vertices[0].color, Color(1, 0, 0, 0.5f)) << "the tag's colour, the text's alpha";
    EXPECT_EQ(batch.vertices[4].color, Color(0, 0, 1, 0.5f));
    // Glyph pixels made it into the atlas where the quad samples.
    const auto& tex = *Font::Default()->AtlasTexture();
    // Vertices 4 and 6 are opposite corners of B's quad, so their average is its centre.
    const glm::vec2 uv = (batch.vertices[4].uv + batch.vertices[6].uv) * 0.5f;
    const int px = static_cast<int>(uv.x * tex.Width()), py = static_cast<int>(uv.y * tex.Height());
    int sum = 0;
    // Sums a block of 5 by 5 texels, because the centre itself may fall between the strokes. The
    // atlas has one byte per texel, so the index needs no factor for channels.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) sum += tex.Pixels()[static_cast<size_t>((py + dy) * tex.Width() + px + dx)];
    EXPECT_GT(sum, 0);
}

TEST_F(TextTest, BestFitShrinksTheTextToTheRectangle) {
    Text& t = Label("one two three four five six", {120, 40});
    t.SetResizeTextForBestFit(true);
    // The upper limit of 60 is above the label's own 20, so a result below 20 must come from
    // fitting the rectangle and not from the limit.
    t.SetBestFitSizes(8, 60);
    const TextLayoutResult& r = t.Layout();
    EXPECT_LT(r.fontSize, 20);
    EXPECT_GE(r.fontSize, 8);
    EXPECT_LE(r.size.y, 40.01f);
}

}  // namespace
}  // namespace zorbin
