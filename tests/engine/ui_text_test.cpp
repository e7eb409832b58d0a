#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace engine;

namespace {

Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

TextRun MakeRun(const char* utf8, bool bold = false, std::optional<Color> color = std::nullopt) {
    return {DecodeUtf8(utf8), bold, color};
}

std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        out += "[" + EncodeUtf8(r.text) + (r.bold ? " bold" : "");
        if (r.color)
            out += " " + std::to_string(int(std::lround(r.color->r * 255))) + "," +
                   std::to_string(int(std::lround(r.color->g * 255))) + "," +
                   std::to_string(int(std::lround(r.color->b * 255))) + "," +
                   std::to_string(int(std::lround(r.color->a * 255)));
        out += "]";
    }
    return out;
}

}  // namespace

TEST(RichText, TagsBecomeStylesAndEverythingElseStaysText) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {MakeRun("plain")}},
        {"<b>Hura</b>!", {MakeRun("Hura", true), MakeRun("!")}},
        {"a<color=#E34444>Error</color>b",
         {MakeRun("a"), MakeRun("Error", false, Rgb(0xE3, 0x44, 0x44)), MakeRun("b")}},
        {"<color=#00ff0080>half", {MakeRun("half", false, Rgb(0, 255, 0, 128))}},  // left open: to the end
        {"<b><color=#4B88CF>Finish</color></b>", {MakeRun("Finish", true, Rgb(0x4B, 0x88, 0xCF))}},
        {"<color=#FF0000>r<color=#0000FF>b</color>r</color>",
         {MakeRun("r", false, Rgb(255, 0, 0)), MakeRun("b", false, Rgb(0, 0, 255)),
          MakeRun("r", false, Rgb(255, 0, 0))}},
        {"<color=\"#FFFFFF\">w</color>", {MakeRun("w", false, Rgb(255, 255, 255))}},
        {"<i>x</i>", {MakeRun("<i>x</i>")}},                                  // unknown tags are shown
        {"</b>x", {MakeRun("</b>x")}},                                        // closes nothing
        {"<color=#GG0000>x</color>", {MakeRun("<color=#GG0000>x</color>")}},  // malformed colour
        {"<color=#12345>x", {MakeRun("<color=#12345>x")}},
        {"a < b > c", {MakeRun("a < b > c")}},
        {"1 < 2 <b>3</b>", {MakeRun("1 < 2 "), MakeRun("3", true)}},
        {"<b", {MakeRun("<b")}},
        {"<b>tučně", {MakeRun("tučně", true)}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.text)), Describe(c.runs)) << c.text;
    EXPECT_EQ(Describe(ParseRichText("<b>x</b>", false)), Describe({MakeRun("<b>x</b>")}));

    // A long run of '<' before one tag costs one pass, and reads as before: all but the last
    // '<' are text.
    const std::string run(300000, '<');
    EXPECT_EQ(Describe(ParseRichText(run + "b>x")),
              Describe({MakeRun(std::string(run.size() - 1, '<').c_str()), MakeRun("x", true)}));
    EXPECT_EQ(Describe(ParseRichText(run + ">")), Describe({MakeRun((run + ">").c_str())}));
}

TEST(Utf8, DecodesCzechAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("Příliš žluťoučký"), U"Příliš žluťoučký");
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x99\x82"), U"\U0001F642");
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");          // cut short
    EXPECT_EQ(DecodeUtf8("\x80z"), U"\uFFFDz");          // stray continuation byte
    EXPECT_EQ(DecodeUtf8("\xC0\xAFz"), U"\uFFFDz");      // overlong "/"
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80z"), U"\uFFFDz");  // a surrogate
    EXPECT_EQ(DecodeUtf8("\xE2\x82x"), U"\uFFFDx");      // the next byte starts a new character
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("ďábelské ódy")), "ďábelské ódy");
}

TEST(GlyphRasterSize, IsExactForSmallTextAndBoundedForHuge) {
    EXPECT_EQ(Fonts::RasterSize(0), 1);
    EXPECT_EQ(Fonts::RasterSize(std::nanf("")), 1);
    EXPECT_EQ(Fonts::RasterSize(12), 12);
    EXPECT_EQ(Fonts::RasterSize(11.5f), 12);
    EXPECT_EQ(Fonts::RasterSize(32), 32);
    EXPECT_EQ(Fonts::RasterSize(1e30f), 192);
    EXPECT_EQ(Fonts::RasterSize(INFINITY), 192);
    // Rounded up (glyphs are shrunk, not blown up), rising with the size, in few steps.
    int previous = 0, steps = 0;
    for (float px = 1; px < 400; px += 0.25f) {
        const int size = Fonts::RasterSize(px);
        EXPECT_GE(size, std::min(px, 192.0f) - 1e-3f) << px;
        EXPECT_GE(size, previous) << px;
        steps += size != previous ? 1 : 0;
        previous = size;
    }
    EXPECT_LE(steps, 32 + 21);  // every size up to 32, then steps of 2^(1/8) up to 192
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        regular = Fonts::Get(FontStyle::Regular);
        bold = Fonts::Get(FontStyle::Bold);
        ASSERT_NE(regular, nullptr);
        ASSERT_NE(bold, nullptr);
    }
    TextLayout Lay(const char* text, TextSettings s) const { return LayoutText(ParseRichText(text), s, regular, bold); }
    // The advance width of a plain single line.
    float Width(const char* text, int size) const {
        TextSettings s;
        s.size = {1e6f, 1e6f};
        s.fontSize = size;
        s.wrap = false;
        return Lay(text, s).bounds.width;
    }
    static std::string LineText(const TextLayout& layout, size_t line) {
        std::u32string out;
        const TextLine& l = layout.lines[line];
        for (size_t i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) out += layout.glyphs[i].codepoint;
        return EncodeUtf8(out);
    }

    const Font* regular = nullptr;
    const Font* bold = nullptr;
};

TEST_F(TextLayoutTest, BothFacesHaveEveryCzechLetter) {
    for (char32_t c : std::u32string(U"ěščřžýáíéůúňťďóĚŠČŘŽÝÁÍÉŮÚŇŤĎÓ„“–…")) {
        EXPECT_TRUE(regular->HasGlyph(c)) << EncodeUtf8(std::u32string(1, c));
        EXPECT_TRUE(bold->HasGlyph(c)) << EncodeUtf8(std::u32string(1, c));
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksOnlyWordsLongerThanTheLine) {
    TextSettings s;
    s.fontSize = 20;
    s.size = {Width("kůň úpěl ďábelské", 20) - 1, 500};
    ASSERT_LT(Width("ďábelské ódy", 20), s.size.x);
    TextLayout l = Lay("kůň úpěl ďábelské ódy", s);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(LineText(l, 0), "kůň úpěl ");
    EXPECT_EQ(LineText(l, 1), "ďábelské ódy");
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, s.size.x);

    // One word wider than the line breaks where it overflows; no line is wider than the box.
    s.size.x = Width("Příliš", 20);
    l = Lay("Příliš žluťoučký", s);
    EXPECT_EQ(LineText(l, 0), "Příliš ");
    EXPECT_GE(l.lines.size(), 3u);
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, s.size.x + 1e-3);

    // Without wrapping the line runs on, and the text no longer fits.
    s.wrap = false;
    l = Lay("Příliš žluťoučký", s);
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_FALSE(l.fits);
}

TEST_F(TextLayoutTest, LineBreaksAndLineSpacingSetTheBaselines) {
    TextSettings s;
    s.fontSize = 16;
    s.size = {400, 400};
    TextLayout l = Lay("(PŘED\n100 LETY)\n", s);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(LineText(l, 0), "(PŘED");
    EXPECT_EQ(LineText(l, 1), "100 LETY)");
    EXPECT_EQ(LineText(l, 2), "");
    const float natural = l.lines[0].baseline - l.lines[1].baseline;
    EXPECT_NEAR(natural, regular->LineHeight() * 16, 1e-3);
    s.lineSpacing = 2;
    l = Lay("a\nb", s);
    EXPECT_NEAR(l.lines[0].baseline - l.lines[1].baseline, 2 * natural, 1e-3);
    EXPECT_TRUE(Lay("", s).lines.empty());
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextBlockInTheBox) {
    const Vector2 box(300, 200);
    struct Case {
        TextAnchor anchor;
        float h, v;  // 0 left/bottom, 0.5 centre, 1 right/top
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 1},     {TextAnchor::UpperCenter, 0.5f, 1},     {TextAnchor::UpperRight, 1, 1},
        {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 0},     {TextAnchor::LowerCenter, 0.5f, 0},     {TextAnchor::LowerRight, 1, 0},
    };
    for (const Case& c : cases) {
        TextSettings s;
        s.size = box;
        s.fontSize = 18;
        s.alignment = c.anchor;
        const TextLayout l = Lay("Hura!\nKonec kola!", s);
        const Rect& b = l.bounds;
        const float x = b.x + b.width * c.h, boxX = box.x * c.h;
        const float y = b.y + b.height * c.v, boxY = box.y * c.v;
        EXPECT_NEAR(x, boxX, 1e-3) << int(c.anchor);
        EXPECT_NEAR(y, boxY, 1e-3) << int(c.anchor);
        // Left-aligned lines start their pens at the box's left edge. (Where the ink of every
        // alignment lands is checked on the drawn label below.)
        if (c.h == 0) {
            for (const TextLine& line : l.lines) EXPECT_EQ(l.glyphs[line.firstGlyph].pen.x, 0) << int(c.anchor);
        }
    }
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s;
    s.size = {200, 60};
    s.bestFit = true;
    s.minFontSize = 8;
    s.maxFontSize = 60;
    const char* text = "Příliš žluťoučký kůň úpěl ďábelské ódy";
    const TextLayout l = Lay(text, s);
    EXPECT_TRUE(l.fits);
    EXPECT_GT(l.fontSize, 8);
    EXPECT_LT(l.fontSize, 60);
    EXPECT_LE(l.bounds.height, s.size.y + 1e-3);
    TextSettings bigger = s;
    bigger.bestFit = false;
    bigger.fontSize = l.fontSize + 1;
    EXPECT_FALSE(Lay(text, bigger).fits);

    // A short word fits at the largest size; a text that fits at no size gets the smallest.
    s.size = {400, 400};
    EXPECT_EQ(Lay("Ok", s).fontSize, 60);
    s.size = {30, 5};
    const TextLayout none = Lay(text, s);
    EXPECT_EQ(none.fontSize, 8);
    EXPECT_FALSE(none.fits);
}

TEST_F(TextLayoutTest, BoldRunsUseTheBoldFace) {
    TextSettings s;
    s.size = {500, 100};
    const TextLayout l = Lay("a<b>b</b>c", s);
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(l.glyphs[0].font, regular);
    EXPECT_EQ(l.glyphs[1].font, bold);
    EXPECT_EQ(l.glyphs[2].font, regular);
    EXPECT_GT(Width("<b>Dějiny v kartách</b>", 20), Width("Dějiny v kartách", 20));
}

// A label on an overlay canvas, drawn straight into a draw list.
class TextLabel : public ::testing::Test {
protected:
    TextLabel() {
        engine.SetScreenSize(800, 600);
        GameObject& root = engine.CreateObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<RectTransform>();
        GameObject& o = engine.CreateObject("Label", &root.GetTransform());
        rect = &o.AddComponent<RectTransform>();
        rect->SetFixed({0.5f, 0.5f}, {300, 100});
        label = &o.AddComponent<Text>();
        label->fontSize = 24;
    }
    DrawList Draw() {
        engine.Ui().Layout();
        DrawList list;
        canvas->CollectDraw(list, nullptr);
        return list;
    }
    Engine engine;
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Text* label = nullptr;
};

TEST_F(TextLabel, GlyphsAreDrawnInsideTheRectInTheirColours) {
    label->text = "Ahoj <color=#FF0000>světe</color>";
    label->color = Color::White();
    const DrawList list = Draw();
    ASSERT_FALSE(list.Items().empty());
    size_t red = 0, white = 0;
    for (const DrawItem& item : list.Items()) {
        EXPECT_EQ(item.space, DrawSpace::ScreenOverlay);
        EXPECT_NE(item.texture, kWhiteTexture);
        const TextureData* atlas = Textures::Get(item.texture);
        ASSERT_NE(atlas, nullptr);
        for (const DrawVertex& v : item.vertices) {
            // Upper-left aligned in a 300x100 rect centred on the 800x600 screen.
            EXPECT_GE(v.position.x, 250 - 2);
            EXPECT_LE(v.position.x, 550);
            EXPECT_GE(v.position.y, 250);
            EXPECT_LE(v.position.y, 350 + 2);
            if (v.color == Color(1, 0, 0, 1)) ++red;
            if (v.color == Color::White()) ++white;
        }
    }
    EXPECT_EQ(red, 5u * 6);    // s v ě t e
    EXPECT_EQ(white, 4u * 6);  // A h o j (the space draws nothing)
}

// Where the ink lands on the screen, for each alignment, in the 300x100 rect centred on the
// 800x600 screen (x 250..550, y 250..350). "H" has the same bearing on both sides, so left-aligned
// ink starts at the left edge, right-aligned ink ends at the right edge and centred ink is
// symmetric about x 400; each of the two lines on its own.
TEST_F(TextLabel, AlignmentPutsEachLinesInkAtTheRectsEdgeOrAboutItsCentre) {
    struct Case {
        TextAnchor anchor;
        int h, v;  // -1 left/bottom, 0 centre, 1 right/top
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, -1, 1},  {TextAnchor::UpperCenter, 0, 1},  {TextAnchor::UpperRight, 1, 1},
        {TextAnchor::MiddleLeft, -1, 0}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::MiddleRight, 1, 0},
        {TextAnchor::LowerLeft, -1, -1}, {TextAnchor::LowerCenter, 0, -1}, {TextAnchor::LowerRight, 1, -1},
    };
    struct Ink {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        void Add(float x0, float x1, float y0, float y1) {
            minX = std::min(minX, x0), maxX = std::max(maxX, x1);
            minY = std::min(minY, y0), maxY = std::max(maxY, y1);
        }
    };
    label->text = "HHHHHH\nHH";
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        label->alignment = c.anchor;
        const DrawList list = Draw();
        // One quad per glyph, padded by the atlas's padding on every side.
        constexpr float pad = GlyphAtlas::kPadding;
        std::vector<Ink> quads;
        for (const DrawItem& item : list.Items()) {
            ASSERT_EQ(item.vertices.size() % 6, 0u);
            for (size_t i = 0; i < item.vertices.size(); i += 6) {
                Ink q;
                for (size_t k = i; k < i + 6; ++k)
                    q.Add(item.vertices[k].position.x + pad, item.vertices[k].position.x - pad,
                          item.vertices[k].position.y + pad, item.vertices[k].position.y - pad);
                quads.push_back(q);
            }
        }
        ASSERT_EQ(quads.size(), 8u);
        Ink all, top, bottom;
        for (const Ink& q : quads) all.Add(q.minX, q.maxX, q.minY, q.maxY);
        const float middle = (all.minY + all.maxY) / 2;
        for (const Ink& q : quads) ((q.minY + q.maxY) / 2 > middle ? top : bottom).Add(q.minX, q.maxX, q.minY, q.maxY);
        EXPECT_GT(top.maxX - top.minX, 2.5f * (bottom.maxX - bottom.minX)) << "six H over two";
        for (const Ink* line : {&top, &bottom}) {
            if (c.h < 0) {
                EXPECT_GE(line->minX, 250);
                EXPECT_LE(line->minX, 250 + 4);
            } else if (c.h > 0) {
                EXPECT_LE(line->maxX, 550);
                EXPECT_GE(line->maxX, 550 - 4);
            } else {
                EXPECT_NEAR((line->minX + line->maxX) / 2, 400, 1.5f);
            }
        }
        // Capitals sit within a font size of the top or bottom edge, or about the middle.
        if (c.v > 0) {
            EXPECT_LE(all.maxY, 350);
            EXPECT_GE(all.maxY, 350 - 24);
        } else if (c.v < 0) {
            EXPECT_GE(all.minY, 250);
            EXPECT_LE(all.minY, 250 + 24);
        } else {
            EXPECT_NEAR((all.minY + all.maxY) / 2, 300, 8);
        }
    }
}

TEST_F(TextLabel, ChangedTextSizeOrRectIsLaidOutAgain) {
    label->text = "jedna dvě tři čtyři pět šest sedm";
    Draw();
    const size_t lines = label->CurrentLayout().lines.size();
    EXPECT_GT(lines, 1u);
    rect->sizeDelta = {1000, 100};
    Draw();
    EXPECT_EQ(label->CurrentLayout().lines.size(), 1u);
    label->text = "jedna\ndvě";
    EXPECT_EQ(label->CurrentLayout().lines.size(), 2u);
    label->fontSize = 12;
    EXPECT_EQ(label->CurrentLayout().fontSize, 12);
}

TEST_F(TextLabel, AnInvisibleLabelDrawsNothing) {
    label->text = "skryto";
    label->color = Color(1, 1, 1, 0);
    EXPECT_TRUE(Draw().Items().empty());
    label->color = Color::White();
    label->GetGameObject().SetActive(false);
    EXPECT_TRUE(Draw().Items().empty());
}

TEST(TextMissingFont, IsReportedAndDrawsNothing) {
    const std::string savedRoot = Resources::Root();
    const testing_support::TempDir empty;
    Resources::SetRoot(empty.Path().string());
    {
        CaptureSink log;
        Engine engine;
        GameObject& root = engine.CreateObject("Canvas");
        auto& canvas = root.AddComponent<Canvas>();
        auto& label = engine.CreateObject("Label", &root.GetTransform()).AddComponent<Text>();
        label.text = "Bez písma";
        engine.Ui().Layout();
        DrawList list;
        canvas.CollectDraw(list, nullptr);
        canvas.CollectDraw(list, nullptr);
        EXPECT_TRUE(list.Items().empty());
        EXPECT_TRUE(label.CurrentLayout().glyphs.empty());
        size_t reports = 0;
        for (const LogEntry& e : log.Entries())
            if (e.level == LogLevel::Error && e.text.find("Andika-Regular.ttf") != std::string::npos) ++reports;
        EXPECT_EQ(reports, 1u);  // once, not every frame
        engine.Step(1 / 60.0);
    }
    Resources::SetRoot(savedRoot);
}

// A web page brings the fonts a little after the first frame: a label drawn before they are there
// draws nothing and says nothing, and is drawn in the face once its files have arrived.
TEST(TextFontOnItsWay, IsDrawnOnceTheFaceHasArrivedWithoutAWordBefore) {
    struct Stream final : engine::AssetStream {
        bool Pending(std::string_view path) override { return onTheWay.count(std::string(path)) > 0; }
        std::set<std::string> onTheWay{std::string(Fonts::kRegularPath), std::string(Fonts::kBoldPath)};
    } stream;
    const std::string savedRoot = Resources::Root();
    const testing_support::TempDir root;
    Resources::SetRoot(root.Path().string());
    Resources::SetStream(&stream);
    {
        CaptureSink log;
        Engine engine;
        GameObject& object = engine.CreateObject("Canvas");
        auto& canvas = object.AddComponent<Canvas>();
        auto& label = engine.CreateObject("Label", &object.GetTransform()).AddComponent<Text>();
        label.text = "Písmo přijde";
        engine.Ui().Layout();
        const auto drawn = [&] {
            DrawList list;
            canvas.CollectDraw(list, nullptr);
            return list.Items().size();
        };
        EXPECT_EQ(drawn(), 0u);
        EXPECT_TRUE(label.CurrentLayout().glyphs.empty());
        // Something else arrives first: the face is still on its way, and asked again.
        Resources::Arrived("voice/jiny.ogg");
        EXPECT_TRUE(label.CurrentLayout().glyphs.empty());
        for (std::string_view face : {Fonts::kRegularPath, Fonts::kBoldPath}) {
            std::filesystem::create_directories(root.Path() / "fonts");
            std::filesystem::copy_file(std::filesystem::path(savedRoot) / face, root.Path() / face);
            stream.onTheWay.erase(std::string(face));
            Resources::Arrived(face);
        }
        EXPECT_FALSE(label.CurrentLayout().glyphs.empty());
        EXPECT_GT(drawn(), 0u);
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
        engine.Step(1 / 60.0);
    }
    Resources::SetStream(nullptr);
    Resources::SetRoot(savedRoot);
    Fonts::Reset();
}

TEST(Fonts, AFaceThatFailedStaysMissingUntilTheCacheIsReset) {
    const std::string savedRoot = Resources::Root();
    const auto shipped = Resources::ReadBytes(Fonts::kRegularPath);
    ASSERT_TRUE(shipped);
    const testing_support::TempDir root;
    Resources::SetRoot(root.Path().string());
    {
        CaptureSink log;
        EXPECT_EQ(Fonts::Get(FontStyle::Regular), nullptr);
        std::filesystem::create_directories(root / "fonts");
        std::ofstream(root / Fonts::kRegularPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(shipped->data()), std::streamsize(shipped->size()));
        EXPECT_EQ(Fonts::Get(FontStyle::Regular), nullptr) << "a failure is remembered";
        Fonts::Reset();
        const Font* face = Fonts::Get(FontStyle::Regular);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->HasGlyph(U'ř'));
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    Resources::SetRoot(savedRoot);
}

namespace {

// Where a glyph sits in its page, in the page's pixels.
struct Cell {
    TextureId texture;
    int x0, y0, x1, y1;
};

Cell CellOf(const GlyphAtlas::Glyph& g) {
    const TextureData* page = Textures::Get(g.texture);
    const float side = float(page->width);
    return {g.texture, int(std::lround(g.uvTopLeft.x * side)), int(std::lround(g.uvTopLeft.y * side)),
            int(std::lround(g.uvBottomRight.x * side)), int(std::lround(g.uvBottomRight.y * side))};
}

}  // namespace

TEST(GlyphAtlasPages, AFewGlyphsTakeASmallPageAndManyFillLargerOnesEachWhereItsCoverageIs) {
    const Font* face = Fonts::Get(FontStyle::Bold);
    ASSERT_NE(face, nullptr);
    constexpr int kSize = 31;  // a year on a card
    GlyphAtlas atlas(*face, kSize);
    for (char32_t c : std::u32string(U"0123456789")) atlas.Get(face->GlyphIndex(c));
    ASSERT_EQ(atlas.PageCount(), 1);
    // The digits of a year do not take a page made for a whole alphabet.
    EXPECT_LE(atlas.PageSide(0) * 2, atlas.PageSide());

    const std::u32string many =
        U"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
        U"ěščřžýáíéůúňťďóĚŠČŘŽÝÁÍÉŮÚŇŤĎÓ.,;:!?()„“–…";
    std::vector<int> glyphs;
    for (char32_t c : many) glyphs.push_back(face->GlyphIndex(c));
    for (int glyph : glyphs) atlas.Get(glyph);
    EXPECT_GT(atlas.PageCount(), 1);
    for (int p = 1; p < atlas.PageCount(); ++p) EXPECT_GE(atlas.PageSide(p), atlas.PageSide(p - 1));

    std::vector<Cell> cells;
    size_t inkArea = 0, pageArea = 0;
    for (int glyph : glyphs) {
        const GlyphAtlas::Glyph& g = atlas.Get(glyph);
        ASSERT_TRUE(g.visible);
        const Cell c = CellOf(g);
        const int w = g.box.Width(), h = g.box.Height();
        ASSERT_EQ(c.x1 - c.x0, w + 2 * GlyphAtlas::kPadding);
        ASSERT_EQ(c.y1 - c.y0, h + 2 * GlyphAtlas::kPadding);
        std::vector<uint8_t> coverage(size_t(w) * size_t(h));
        face->Rasterise(glyph, kSize, coverage.data(), w, h, w);
        const TextureData* page = Textures::Get(g.texture);
        ASSERT_LE(c.x1, page->width);
        ASSERT_LE(c.y1, page->height);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t at = (size_t(c.y0 + GlyphAtlas::kPadding + y) * size_t(page->width) +
                                   size_t(c.x0 + GlyphAtlas::kPadding + x)) *
                                  4;
                ASSERT_EQ(page->rgba[at + 3], coverage[size_t(y) * size_t(w) + size_t(x)])
                    << "glyph " << glyph << " at " << x << "," << y;
            }
        inkArea += size_t(c.x1 - c.x0) * size_t(c.y1 - c.y0);
        cells.push_back(c);
    }
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const Cell &a = cells[i], &b = cells[j];
            const bool apart = a.texture != b.texture || a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " share pixels";
        }
    for (int p = 0; p < atlas.PageCount(); ++p) pageArea += size_t(atlas.PageSide(p)) * size_t(atlas.PageSide(p));
    EXPECT_LE(pageArea, 4 * inkArea) << "pages mostly empty";
}
