// The SVG player reads the platform's drawings into surface operations, passes over what it cannot read,
// and always gives back the transforms and clips it set.
#include "RecordingSurface.h"
#include "vomdraw/MetaFilePlayerSVG.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The root declares the vorn namespace, without which the player refuses a drawing, and a size of
// 200 by 100, the same as the rectangle Play passes.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"svg11.dtd\">\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:vorn=\"http://vorn.example/svg\" "
                          "width=\"200\" height=\"100\">";

std::string Drawing(const std::string& body)
{
    return kHead + body + "</svg>";
}

// Plays the text onto a fresh surface and returns the log, so that no pen, brush or image index
// carries over from an earlier case. The played pointer may be left null by callers that compare
// only the log.
std::string Play(const std::string& text, bool* played = nullptr)
{
    CMetaFilePlayerSVG player(text.data(), static_cast<uint32_t>(text.size()));
    RecordingSurface surface;
    const bool answer = player.play(&surface, {0, 0, 200, 100});
    if (played)
        *played = answer;
    return surface.log;
}

// Each case wraps its elements in Drawing and compares the complete log, so an additional, missing
// or reordered operation fails it. The order within an element counts too: pen and brush come
// before the shape.
TEST(MetaFilePlayerSVG, ElementsBecomeSurfaceOperations)
{
    struct Case {
        const char* what;
        std::string body;
        std::string log;
    };
    // Colours are logged with blue in the high byte: '#123456' becomes 563412. Shapes are logged
    // by their edges, so x=1 with width 10 ends at 11, and a circle at 10 with radius 3 spans 7 to
    // 13. A radius rx of 2 becomes a corner size of 4, and a font of 12px becomes 9. With
    // translate(10,0) scale(2) the offset stays 10, while the reverse order doubles it to 20. The
    // eight base64 characters of the first image decode to the 6 bytes in its define line.
    const Case cases[] = {
        {"filled and stroked rectangle",
         "<rect x='1' y='2' width='10' height='20' fill='#ff0000' stroke='blue' stroke-width='2'/>",
         "pen FF0000 0 2\nbrush 0000FF 0\nrect 1,2,11,22\n"},
        {"defaults: black fill, no stroke", "<rect width='4' height='4'/>", "pen 000000 5 0\nbrush 000000 0\nrect 0,0,4,4\n"},
        {"a group's style, transform and clip hold for its children and end with it",
         "<g fill='none' stroke='#000' stroke-width='3' transform='translate(5,6)' vorn:clip='0 0 50 40'><circle cx='10' cy='10' r='3'/></g>"
         "<line x1='0' y1='0' x2='3' y2='4'/>",
         "transform 1 0 0 1 5 6\nclip 0,0,50,40\npen 000000 0 3\nbrush 000000 1\nellipse 7,7,13,13\nuntransform\n"
         "noclip\npen 000000 5 0\nbrush 000000 0\nline 0,0 3,4\n"},
        {"an inner clip gives the outer one back",
         "<g vorn:clip='0 0 50 50'><g vorn:clip='5 5 9 9'/></g>", "clip 0,0,50,50\nclip 5,5,9,9\nclip 0,0,50,50\nnoclip\n"},
        {"the later transform step applies first", "<g transform='translate(10,0) scale(2)'/><g transform='scale(2) translate(10,0)'/>",
         "transform 2 0 0 2 10 0\nuntransform\ntransform 2 0 0 2 20 0\nuntransform\n"},
        {"one corner radius serves both", "<rect width='10' height='10' rx='2' fill='none'/>",
         "pen 000000 5 0\nbrush 000000 1\nroundrect 0,0,10,10 4,4\n"},
        {"polygon and polyline", "<polygon points='0,0 10,0 5,8' fill='#00ff00'/><polyline points='1 2 3 4'/>",
         "pen 000000 5 0\nbrush 00FF00 0\npolygon 0,0 10,0 5,8\nbrush 000000 0\npolyline 1,2 3,4\n"},
        {"a hatched brush", "<rect width='2' height='2' vorn:hatch='4'/>", "pen 000000 5 0\nbrush 000000 6\nrect 0,0,2,2\n"},
        {"style declarations", "<rect width='2' height='2' style='fill: #010203; stroke:none'/>",
         "pen 000000 5 0\nbrush 030201 0\nrect 0,0,2,2\n"},
        {"text on its base line, with its font and entities",
         "<text x='3' y='12' font-family=\"'Courier New', monospace\" font-size='12px' font-weight='bold' "
         "fill='#123456'>a &amp; b&#x21;</text>",
         "font Courier New 9 bold\ntextcolor 563412\nbaseline 3,12 a & b!\n"},
        {"text into a rectangle with its format flags", "<text vorn:rect='0 0 80 20' vorn:flags='37'>Hi</text>",
         "font Arial 8.25\ntextcolor 000000\ntext Hi 0,0,80,20 37\n"},
        {"text anchored at its end and turned", "<text x='100' y='5' text-anchor='end' vorn:angle='90'>R</text>",
         "font Arial 8.25\ntextcolor 000000\nrotation 90 90\nanchored R 100,5,100,5 2\nrotation 0 0\n"},
        {"an image defined once and drawn again by its index",
         "<image x='1' y='2' width='3' height='4' vorn:index='7' href='data:image/png;base64,iVBORw0K'/>"
         "<image width='3' height='4' vorn:index='7' xlink:href='data:image/png;base64,AAAA'/>"
         "<image width='3' height='4' vorn:index='7'/>",
         "define 7 6 3x4 0\nimage 7 1,2,4,6 1\nimage 7 0,0,3,4 1\nimage 7 0,0,3,4 1\n"},
        {"hidden and unknown elements draw nothing",
         "<defs><rect width='1' height='1'/></defs><title>x</title><path d='M0 0'/><image width='1' height='1' vorn:index='3'/>", ""},
        {"an unreadable value skips its element only",
         "<rect width='abc' height='1'/><rect width='2' height='2' fill='#GGGGGG'/><circle r='-1'/>"
         "<g transform='skew(3)'><rect width='1' height='1'/></g><polygon points='1,2 3'/>"
         "<image width='1' height='1' href='data:image/png;base64,@@'/><text x='1e999'>t</text>"
         "<ellipse rx='2' ry='1' fill='none'/>",
         "pen 000000 5 0\nbrush 000000 1\nellipse -2,-1,2,1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool played = false;
        EXPECT_EQ(Play(Drawing(c.body), &played), c.log);
        // Elements that were passed over do not make the play fail: true is expected even where
        // the log is empty.
        EXPECT_TRUE(played);
    }
}

// In contrast to a value that cannot be read, which costs one element, these faults end the whole
// play. What was drawn before the fault stays in the log, and a transform or clip still open there
// must be undone.
TEST(MetaFilePlayerSVG, BrokenDrawingsStopAndGiveBackWhatTheySet)
{
    struct Case {
        const char* what;
        std::string text;
        std::string log;
    };
    std::string deep;
    // Two groups more than kMaxDepth, with the rectangle innermost. Groups without attributes log
    // nothing, so an empty log shows that the rectangle was not reached.
    for (uint32_t i = 0; i < CMetaFilePlayerSVG::kMaxDepth + 2; ++i)
        deep += "<g>";
    deep += "<rect width='1' height='1'/>";
    std::string manyPoints = "<polygon points='";
    // The loop includes its upper bound and so writes kMaxPoints + 1 points, one too many.
    for (uint32_t i = 0; i <= CMetaFilePlayerSVG::kMaxPoints; ++i)
        manyPoints += "1,1 ";
    manyPoints += "'/>";
    // In the first case the 1 by 1 rectangle before the wrong tag is drawn, the 5 by 5 one after
    // it is not, and untransform still follows. In the second the unfinished text is dropped, but
    // the clip of its group is lifted.
    const Case cases[] = {
        {"a wrong end tag", Drawing("<g transform='scale(2)'><rect width='1' height='1'/></h><rect width='5' height='5'/>"),
         "transform 2 0 0 2 0 0\npen 000000 5 0\nbrush 000000 0\nrect 0,0,1,1\nuntransform\n"},
        {"the text ends inside a text", kHead + "<g vorn:clip='1 1 2 2'><text x='1' y='1'>cut", "clip 1,1,2,2\nnoclip\n"},
        {"an unterminated tag", kHead + "<rect width='1' height='1'", ""},
        {"nesting beyond the limit", Drawing(deep), ""},
        {"too many points", Drawing(manyPoints), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the operations are compared; the answer of play is not looked at for broken
        // drawings.
        EXPECT_EQ(Play(c.text), c.log);
    }
}

// Validity and size are separate answers: a root in the right namespace is valid even when its
// size cannot be used, and then both dimensions are 0.
TEST(MetaFilePlayerSVG, OnlyThePlatformsDrawingsArePlayed)
{
    struct Case {
        const char* what;
        std::string text;
        bool valid;
        int32_t width;
        int32_t height;
    };
    // 12.6px rounds to 13. A width of 40000 turns the height of 1 into 0 as well, so one bad
    // dimension discards both. Without width and height, the viewBox '0 0 30 40' supplies 30 and
    // 40.
    const Case cases[] = {
        {"a drawing", Drawing(""), true, 200, 100},
        {"an empty root", "<svg xmlns:vorn='http://vorn.example/svg' width='12.6px' height='3'/>", true, 13, 3},
        {"a size that cannot be read", "<svg xmlns:vorn='http://vorn.example/svg' width='wide' height='-4'/>", true, 0,
         0},
        {"the view box's size", "<svg xmlns:vorn='http://vorn.example/svg' viewBox='0 0 30 40'/>", true, 30, 40},
        {"a size beyond the units", "<svg xmlns:vorn='http://vorn.example/svg' width='40000' height='1'/>", true, 0, 0},
        {"another namespace", "<svg xmlns:vorn='http://example.org' width='1' height='1'/>", false, 0, 0},
        {"no namespace", "<svg width='1' height='1'></svg>", false, 0, 0},
        {"another root", "<html xmlns:vorn='http://vorn.example/svg'/>", false, 0, 0},
        {"an unterminated comment", "<!-- <svg xmlns:vorn='http://vorn.example/svg'/>", false, 0, 0},
        {"nothing", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMetaFilePlayerSVG player(c.text.data(), static_cast<uint32_t>(c.text.size()));
        EXPECT_EQ(player.isValid(), c.valid);
        EXPECT_EQ(player.width(), c.width);
        EXPECT_EQ(player.height(), c.height);
        RecordingSurface surface;
        // play answers the same as isValid here, and the log stays empty because none of these
        // drawings holds an element to draw.
        EXPECT_EQ(player.play(&surface, {}), c.valid);
        EXPECT_EQ(surface.log, "");
    }
    // This drawing would play on a real surface, so the false below comes from the null surface
    // alone.
    const std::string text = Drawing("<rect width='1' height='1'/>");
    CMetaFilePlayerSVG player(text.data(), static_cast<uint32_t>(text.size()));
    EXPECT_FALSE(player.play(nullptr, {}));
}

} // namespace
