// The drawing kit through its wrappers: every operation runs against the real library, arguments cross as
// the canvases pass them (seen by a kit that records them), and regions answer as regions do.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FakeProgram.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "vomos/XHeap.h"

namespace {

// Fetches the environment through the VM at each call, since a JNIEnv belongs to one thread.
JNIEnv* env()
{
    return Java::VornJVM::getVornJVM()->getJNIEnv();
}

// Gives each test its own kit and a 120 by 100 offscreen buffer to draw on, so no clip, font or
// transform carries over from one test to another.
class DrawKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_kit = Java::PGDraw::fromJava(nullptr);
        ASSERT_NE(m_kit, nullptr);
        m_g = m_kit->mcreateOffscreenBuffer(120, 100);
        ASSERT_NE(m_g, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, so the buffer may be null. The kit
        // is needed to destroy the buffer and is therefore deleted last; destroying the buffer
        // does not delete its C++ wrapper, which is a step of its own.
        if (m_g)
            m_kit->mdestroyBuffer(m_g);
        delete m_g;
        delete m_kit;
    }
    Java::PGDraw* m_kit = nullptr;
    Java::Graphics2D* m_g = nullptr;
};

TEST_F(DrawKit, EveryOperationRunsWithoutAnException)
{
    // The wrappers log a Java exception instead of passing it on, so this capture is how the test
    // learns of a failure. It has to be open before the first drawing call.
    LogCapture log;
    Java::PGDraw& k = *m_kit;
    Java::Graphics* g = m_g;
    const Rect r{5, 5, 60, 40};
    const Java::Point points[] = {{1, 1}, {30, 5}, {20, 30}};
    k.drawArrow(g, r, 0, 1);
    k.drawBorder(g, r, 2, -1);
    k.drawBorder(g, r, 3, -1);
    k.drawCheckBox(g, r, -1, true, 0, false);
    k.drawFocus(g, r);
    // No image has the number 12345, so this and the tiled call check that an unknown image is
    // tolerated.
    k.drawImage(g, r, 12345, 2, 0, 0);
    k.drawImageTile(g, r, 12345, 0, 0);
    k.drawOptionButton(g, r, -1, true, 0, false);
    k.drawScrollBar(g, r, true, 3, 10);
    k.drawString(g, "Hello\nworld", r, 0x11);
    k.drawStringBaseLine(g, 10, 20, 6, &r, "base line");
    k.drawStringRotated(g, "rotated", Java::Point{10, 10}, 0, 900.0f, 0.0f);
    // The region comes back as a new wrapper that the caller owns; deleting it at once is enough,
    // and a null would do no harm.
    delete k.mgetRegion(g);
    k.mcopyBufferRegions(g, 0, 0, 10, 10, 20, 20, 30, 30);
    k.mdrawWindowControl(g, r, 8, 3);
    Java::Graphics2D* clone = k.mgetClonedBuffer(g, true, 50, 40);
    ASSERT_NE(clone, nullptr);
    // The extent of -50 beside one of 50 checks that a copy with a negative width goes through.
    k.mcopyBufferRegions(clone, 0, 0, -50, 40, 0, 0, 50, 40);
    k.mdestroyBuffer(clone);
    delete clone;
    EXPECT_EQ(k.mgetPixelColor(12345, 0, 0), -1);
    k.pdrawFillColor(g, 0x00FF00);
    k.pdrawFillStyle(g, 0);
    k.pdrawLineAttributes(g, 0x0000FF, 2, 1);
    k.pdrawMode(g, 7);
    k.pdrawMode(g, 13);
    k.pdrawTextAlign(g, 24);
    k.pdrawTextColor(g, 0x112233);
    k.pdrawBrushFilledChord(g, r, 5, 5, 60, 40, 0, 0, 0xFFFFFF);
    k.pdrawBrushFilledEllipse(g, r, 0, 0, 0xFFFFFF);
    k.pdrawBrushFilledPie(g, r, 5, 5, 60, 40, 0, 0, 0xFFFFFF);
    k.pdrawBrushFilledPolygon(g, points, 3, 0, 0, 0xFFFFFF);
    k.pdrawBrushFilledRectangle(g, r, 0, 0, 0xFFFFFF);
    k.pdrawBrushFilledRoundRectangle(g, r, 4, 4, 0, 0, 0xFFFFFF);
    // The right edge 5 lies before the left edge 10, so the width is -5; the call must still go
    // through without an exception.
    k.pdrawEraseRectangle(g, Rect{10, 0, 5, 10}, 0xFFFFFF);
    k.pdrawLine(g, 0, 0, 50, 50);
    k.pdrawArc(g, r, 5, 5, 60, 40);
    k.pdrawChord(g, r, 5, 5, 60, 40);
    k.pdrawEllipse(g, r);
    k.pdrawFillPolygonRegion(g, points, 3, 1);
    k.pdrawFilledRectangle(g, r);
    k.pdrawFloodFill(g, 70, 70, 0, 0, Rect{0, 0, 120, 100}, Java::Point{0, 0});
    k.pdrawGrid(g, r, 4, 4, 0);
    k.pdrawPie(g, r, 5, 5, 60, 40);
    k.pdrawPoint(g, 3.5f, 4.5f, 0);
    k.pdrawPolygon(g, points, 3);
    k.pdrawPolyline(g, points, 3);
    // Zero points are a valid list and reach Java as empty arrays, unlike a negative count.
    k.pdrawPolyline(g, points, 0);
    k.pdrawRectangle(g, r);
    k.pdrawRoundRectangle(g, r, 6, 6);
    // The transform is set and restored as a pair, so the clip and font calls that follow run in
    // the buffer's own coordinates.
    k.psetTransform(g, 1.0, 0.0, 0.0, 1.0, 3, 4);
    k.prestoreTransform(g);
    k.setClipRectangle(g, r);
    k.setClipArea(g, nullptr);
    k.setFont(g, "Dialog", 12.0f, true, true, true, true);
    k.setupOffscreenBuffer(true);
    Java::Shape* region = k.rcreateRectangleRegion(r);
    ASSERT_NE(region, nullptr);
    k.pdrawShapeFill(g, region);
    // The clip is set from the region while its wrapper still exists; the wrapper is deleted only
    // after its last use.
    k.setClipArea(g, region);
    delete region;
    // Only lines that report an exception count as failures, and checking line by line names the
    // operation that broke.
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("caused an exception"), std::string::npos) << line;
}

TEST_F(DrawKit, MissingWrapperArgumentsCallNothing)
{
    LogCapture log;
    // Each of these calls has a null wrapper where an object is needed and must return before it
    // reaches Java, giving null or false where there is an answer.
    m_kit->pdrawFilledRectangle(nullptr, Rect{0, 0, 1, 1});
    m_kit->pdrawShapeFill(m_g, nullptr);
    m_kit->setCursor(nullptr, 32512);
    EXPECT_EQ(m_kit->rORRegions(nullptr, nullptr), nullptr);
    // A null region answers false, not true: "empty" is said only of a region that exists.
    EXPECT_FALSE(m_kit->risEmpty(nullptr));
    // A negative point count cannot make the arrays; the Java method is not called.
    m_kit->pdrawPolygon(m_g, nullptr, -1);
    // An empty log shows that the calls were left out quietly, not tried and failed.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DrawKit, RegionsCombineAndAnswerTheirBounds)
{
    // A Rect holds edges, not sizes: the first region covers 0 to 10 and the second 20 to 30, with
    // a gap of 10 between them.
    Java::Shape* a = m_kit->rcreateRectangleRegion(Rect{0, 0, 10, 10});
    Java::Shape* b = m_kit->rcreateRectangleRegion(Rect{20, 0, 30, 10});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(m_kit->risPointInRegion(a, 5, 5));
    EXPECT_FALSE(m_kit->risPointInRegion(a, 15, 5));
    // The rectangle from 8 to 12 is only partly inside the region, which ends at 10. Overlap is
    // enough for true; it need not be contained.
    EXPECT_TRUE(m_kit->risRectInRegion(a, Rect{8, 8, 12, 12}));

    struct Case {
        const char* what;
        Java::Shape* region;
        Rect bounds;
    };
    Java::Shape* both = m_kit->rORRegions(a, b);
    Java::Shape* moved = m_kit->roffsetRegion(a, 5, 5);
    // Taking b away from the union leaves the area of a, so the bounds must shrink from 0..30 back
    // to 0..10.
    Java::Shape* rest = m_kit->rsubtractRegions(both, b);
    Java::Shape* ellipse = m_kit->rcreateEllipticRegion(Rect{0, 0, 20, 10});
    const Case cases[] = {
        {"or", both, {0, 0, 30, 10}},
        {"offset", moved, {5, 5, 15, 15}},
        {"subtract", rest, {0, 0, 10, 10}},
        {"ellipse", ellipse, {0, 0, 20, 10}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.region, nullptr) << c.what;
        // The edges start at -1, which no case expects, so a call that answers true without
        // filling the rectangle is noticed.
        Rect r{-1, -1, -1, -1};
        EXPECT_TRUE(m_kit->rgetBoundingRect(c.region, r)) << c.what;
        EXPECT_EQ(r.left, c.bounds.left) << c.what;
        EXPECT_EQ(r.top, c.bounds.top) << c.what;
        EXPECT_EQ(r.right, c.bounds.right) << c.what;
        EXPECT_EQ(r.bottom, c.bounds.bottom) << c.what;
    }
    Java::Shape* none = m_kit->rAndRegions(a, b);
    // A null region would answer false here, so true also shows that an empty result is still a
    // region object.
    EXPECT_TRUE(m_kit->risEmpty(none));
    Java::Shape* odd = m_kit->rXORRegions(a, a);
    EXPECT_TRUE(m_kit->risEmpty(odd));
    // Each operation returned a new wrapper, even for a combined with itself, so operands and
    // results are deleted separately.
    for (Java::Shape* s : {a, b, both, moved, rest, ellipse, none, odd})
        delete s;
}

// Rectangles combine into the regions they stand for, a rectangle where the result is one (Java2D clips to
// a rectangle directly but rasterises any other shape at every clip change).
TEST_F(DrawKit, RectangleRegionsStayRectanglesWhereTheResultIsOne)
{
    // This is a local reference used for the type check of each case below; it is released at the
    // end of the test.
    jclass rectangleClass = env()->FindClass("java/awt/Rectangle");
    ASSERT_NE(rectangleClass, nullptr);
    const auto rect = [&](int32_t l, int32_t t, int32_t r, int32_t b) { return m_kit->rcreateRectangleRegion(Rect{l, t, r, b}); };
    Java::Shape* big = rect(0, 0, 100, 100);
    Java::Shape* left = rect(0, 0, 50, 100);
    Java::Shape* right = rect(50, 0, 100, 100);
    Java::Shape* overlap = rect(50, 50, 150, 150);
    Java::Shape* apart = rect(200, 0, 300, 100);
    Java::Shape* inside = rect(40, 40, 60, 60);
    // Left and right are both 10, so the width is 0 and the region holds no points although its
    // height is 40.
    Java::Shape* empty = rect(10, 10, 10, 50);
    Java::Shape* ellipse = m_kit->rcreateEllipticRegion(Rect{0, 0, 100, 100});

    struct Case {
        const char* what;
        Java::Shape* region;
        bool rectangle;
        Rect bounds;
        std::vector<Java::Point> in;
        std::vector<Java::Point> out;
    };
    // Removing the corner 50..100 from the big square leaves an L whose bounds are still 0..100,
    // so the bounds alone could not show the cut; the point lists do. The offset by (-40, 10)
    // moves 40..60 to 0..20 across and 50..70 down. The corners of the inside square are about 14
    // from the ellipse's centre, well within its radius of 50, so that intersection is a true
    // rectangle.
    std::vector<Case> cases = {
        {"and", m_kit->rAndRegions(big, overlap), true, {50, 50, 100, 100}, {{75, 75}}, {{25, 25}, {125, 125}}},
        {"and apart", m_kit->rAndRegions(big, apart), true, {0, 0, 0, 0}, {}, {{50, 50}, {250, 50}}},
        {"and empty", m_kit->rAndRegions(big, empty), true, {0, 0, 0, 0}, {}, {{10, 20}}},
        {"or inside", m_kit->rORRegions(big, inside), true, {0, 0, 100, 100}, {{5, 5}, {50, 50}}, {{105, 5}}},
        {"or halves", m_kit->rORRegions(left, right), true, {0, 0, 100, 100}, {{25, 5}, {75, 95}}, {}},
        {"or apart", m_kit->rORRegions(big, apart), false, {0, 0, 300, 100}, {{50, 50}, {250, 50}}, {{150, 50}}},
        {"or empty", m_kit->rORRegions(empty, big), true, {0, 0, 100, 100}, {{50, 50}}, {}},
        {"subtract half", m_kit->rsubtractRegions(big, left), true, {50, 0, 100, 100}, {{75, 50}}, {{25, 50}}},
        {"subtract apart", m_kit->rsubtractRegions(big, apart), true, {0, 0, 100, 100}, {{50, 50}}, {{250, 50}}},
        {"subtract corner", m_kit->rsubtractRegions(big, overlap), false, {0, 0, 100, 100}, {{25, 75}, {75, 25}}, {{75, 75}}},
        {"subtract hole", m_kit->rsubtractRegions(big, inside), false, {0, 0, 100, 100}, {{30, 30}}, {{50, 50}}},
        {"subtract all", m_kit->rsubtractRegions(inside, big), true, {0, 0, 0, 0}, {}, {{50, 50}}},
        {"xor", m_kit->rXORRegions(big, overlap), false, {0, 0, 150, 150}, {{25, 25}, {125, 125}}, {{75, 75}}},
        {"xor halves", m_kit->rXORRegions(left, big), true, {50, 0, 100, 100}, {{75, 50}}, {{25, 50}}},
        {"offset", m_kit->roffsetRegion(inside, -40, 10), true, {0, 50, 20, 70}, {{10, 60}}, {{50, 50}}},
        {"offset empty", m_kit->roffsetRegion(empty, 5, 5), true, {0, 0, 0, 0}, {}, {{15, 20}}},
        {"ellipse and", m_kit->rAndRegions(ellipse, big), false, {0, 0, 100, 100}, {{50, 50}}, {{2, 2}}},
        {"ellipse cut to its middle", m_kit->rAndRegions(ellipse, inside), true, {40, 40, 60, 60}, {{50, 50}}, {{30, 30}}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.region, nullptr) << c.what;
        // Bounds and points cannot show how a region is stored, so the Java object's class is
        // checked: a shape that merely covers a rectangular area would fail.
        EXPECT_EQ(env()->IsInstanceOf(c.region->getJavaObject(), rectangleClass) == JNI_TRUE, c.rectangle) << c.what;
        Rect r{-1, -1, -1, -1};
        EXPECT_TRUE(m_kit->rgetBoundingRect(c.region, r)) << c.what;
        EXPECT_EQ(r.left, c.bounds.left) << c.what;
        EXPECT_EQ(r.top, c.bounds.top) << c.what;
        EXPECT_EQ(r.right, c.bounds.right) << c.what;
        EXPECT_EQ(r.bottom, c.bounds.bottom) << c.what;
        // An empty list of inside points doubles as the expectation that the region is empty, so a
        // new case with a non-empty result needs at least one inside point.
        EXPECT_EQ(m_kit->risEmpty(c.region), c.in.empty()) << c.what;
        for (const Java::Point& p : c.in)
            EXPECT_TRUE(m_kit->risPointInRegion(c.region, p.x, p.y)) << c.what << " " << p.x << "," << p.y;
        for (const Java::Point& p : c.out)
            EXPECT_FALSE(m_kit->risPointInRegion(c.region, p.x, p.y)) << c.what << " " << p.x << "," << p.y;
        // The results belong to the cases and are freed one by one; the operands are still needed
        // for the check after the loop.
        delete c.region;
    }
    // The operands are left as they were.
    Rect r{};
    // The inside rectangle was an operand of the offset, of two subtractions, of a union and of an
    // intersection, so an operation that changed its input in place would show up here.
    ASSERT_TRUE(m_kit->rgetBoundingRect(inside, r));
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.bottom, 60);
    for (Java::Shape* s : {big, left, right, overlap, apart, inside, empty, ellipse})
        delete s;
    env()->DeleteLocalRef(rectangleClass);
}

TEST_F(DrawKit, ClipOfAGraphicsIsAShapeWithItsBounds)
{
    m_kit->setClipRectangle(m_g, Rect{10, 20, 50, 60});
    Java::Shape* clip = m_g->getClip();
    ASSERT_NE(clip, nullptr);
    Rect r{};
    // getBounds fills the caller's rectangle and returns its address. The Java clip has a width
    // and height, so 10 + 40 has to come back as the right edge 50.
    ASSERT_EQ(clip->getBounds(r), &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 60);
    delete clip;
}

TEST_F(DrawKit, ClipOfHalfPixelsComesBackAsItIs)
{
    // Under a transform that halves, the clip of odd device pixels has half-pixel edges: a rectangle of
    // whole pixels would take in the half pixel beyond each.
    m_kit->setClipRectangle(m_g, Rect{11, 21, 51, 61});
    // The region must be read while the scale of 2 is in force, because the clip is given in the
    // coordinates of the current transform; restoring first would return the original whole-number
    // edges.
    m_kit->psetTransform(m_g, 2, 0, 0, 2, 0, 0);
    Java::Shape* clip = m_kit->mgetRegion(m_g);
    m_kit->prestoreTransform(m_g);
    ASSERT_NE(clip, nullptr);
    // Halving turns 11..51 into 5.5..25.5 and 21..61 into 10.5..30.5. The points (6, 11) and (25,
    // 30) lie just inside, while x = 5 and y = 10 lie just outside. Edges rounded outwards to 5
    // and 10 would wrongly take in the last two points.
    EXPECT_TRUE(m_kit->risPointInRegion(clip, 6, 11));
    EXPECT_TRUE(m_kit->risPointInRegion(clip, 25, 30));
    EXPECT_FALSE(m_kit->risPointInRegion(clip, 5, 15));
    EXPECT_FALSE(m_kit->risPointInRegion(clip, 15, 10));
    delete clip;
}

// A kit whose Java class records what it receives.
class RecordingKit : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FILE* file = std::fopen(SPY_DRAW_CLASS, "rb");
        ASSERT_NE(file, nullptr) << SPY_DRAW_CLASS;
        // The bytes are static, so the class data stays in memory after this function returns.
        static std::vector<unsigned char> bytes;
        unsigned char block[4096];
        size_t n = 0;
        // fread returns 0 at the end of the file or on an error, and the last block may be short,
        // so just the n bytes read are appended.
        while ((n = std::fread(block, 1, sizeof block, file)) > 0)
            bytes.insert(bytes.end(), block, block + n);
        std::fclose(file);
        // The table has no count; the entry with null pointers marks its end. The class must be
        // loaded from it before FindClass can find it by name.
        const Java::VORNJVMNativeResource table[] = {
            {"SpyDraw", bytes.data(), static_cast<uint32_t>(bytes.size())}, {nullptr, nullptr, 0}};
        EXPECT_EQ(Java::VornJVM::getVornJVM()->findAndLoadResourceClass("test", table), 0);
        Java::LocalRef<jclass> local(env(), env()->FindClass("SpyDraw"));
        ASSERT_TRUE(local);
        // A local reference would not outlive this function's LocalRef, so the class is kept as a
        // global one. It also keeps the class loaded, which the field ID needs to stay valid.
        s_class = static_cast<jclass>(env()->NewGlobalRef(local.get()));
        s_last = env()->GetStaticFieldID(s_class, "last", "Ljava/lang/String;");
    }

    void SetUp() override
    {
        // The spy gets the class and no object, which is enough because the record of the last
        // call sits in a static field.
        ASSERT_TRUE(m_spy.javaObjectInit(s_class, nullptr));
        // The real kit supplies the graphics, so the spy's methods are handed a genuine Java
        // object; the spy itself draws nothing on it.
        m_real = Java::PGDraw::fromJava(nullptr);
        m_g = m_real->mcreateOffscreenBuffer(10, 10);
        ASSERT_NE(m_g, nullptr);
    }
    void TearDown() override
    {
        delete m_g;
        delete m_real;
    }

    // Reads back the text that the latest spy call left. The characters arrive in Java's modified
    // UTF-8, which is why expected texts with accents are written as UTF-8 bytes, and they are
    // released once copied.
    static std::string last()
    {
        Java::LocalRef<jstring> text(env(), static_cast<jstring>(env()->GetStaticObjectField(s_class, s_last)));
        const char* chars = env()->GetStringUTFChars(text.get(), nullptr);
        std::string result = chars ? chars : "";
        env()->ReleaseStringUTFChars(text.get(), chars);
        return result;
    }

    static jclass s_class;
    static jfieldID s_last;
    Java::PGDraw m_spy;
    Java::PGDraw* m_real = nullptr;
    Java::Graphics2D* m_g = nullptr;
};

jclass RecordingKit::s_class = nullptr;
jfieldID RecordingKit::s_last = nullptr;

TEST_F(RecordingKit, ArgumentsCrossAsTheCanvasesPassThem)
{
    const Rect wide{10, 20, 110, 220};
    const Java::Point two[] = {{1, 2}, {3, 4}};
    // Longer than the wrapper's buffer, so the arrays fill in several pieces.
    std::vector<Java::Point> many;
    std::string manyText = "polygon 600";
    // The x values rise while the y values fall, giving 0,1000 then 1,999 up to 599,401. A piece
    // that is lost, repeated or out of order, or a swap of the two arrays, therefore changes the
    // text.
    for (int i = 0; i < 600; ++i) {
        many.push_back(Java::Point{i, 1000 - i});
        manyText += " " + std::to_string(i) + "," + std::to_string(1000 - i);
    }
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* expected;
    };
    // The float angles lose their fraction towards zero: 45.9 becomes 45 and -0.5 becomes 0, not
    // -1. Edges cross as position and size, so 10, 20, 110, 220 arrives as 10 20 100 200, and a
    // right edge of 5 with a left of 10 gives -5, not 0 or a swap. The long case points into
    // manyText, which must stay unchanged while the cases are in use.
    const Case cases[] = {
        {"rotated angles truncate", [&] { m_spy.drawStringRotated(m_g, "abc", Java::Point{3, 4}, 99, 45.9f, -0.5f); },
         "rotated abc 3 4 45 0"},
        {"base line, options 6 with a rectangle",
         [&] { m_spy.drawStringBaseLine(m_g, 1, 2, 6, &wide, "t"); }, "baseline t 1 2 true true 10 20 100 200"},
        {"base line, options 6 without a rectangle",
         [&] { m_spy.drawStringBaseLine(m_g, 1, 2, 6, nullptr, "t"); }, "baseline t 1 2 false false 0 0 0 0"},
        {"right before left is a negative width",
         [&] { m_spy.pdrawBrushFilledRectangle(m_g, Rect{10, 20, 5, 30}, 7, 8, 9); }, "brushrect 10 20 -5 10 7 8 9"},
        {"clip rectangle as width and height", [&] { m_spy.setClipRectangle(m_g, wide); }, "cliprect 10 20 100 200"},
        {"no clip region passes null", [&] { m_spy.setClipArea(m_g, nullptr); }, "cliparea null"},
        {"point list as two arrays", [&] { m_spy.pdrawPolygon(m_g, two, 2); }, "polygon 2 1,2 3,4"},
        {"empty point list", [&] { m_spy.pdrawPolygon(m_g, two, 0); }, "polygon 0"},
        {"long point list", [&] { m_spy.pdrawPolygon(m_g, many.data(), 600); }, manyText.c_str()},
        {"floats cross as floats", [&] { m_spy.pdrawPoint(m_g, 1.5f, 2.25f, 5); }, "point 1.5 2.25 5"},
        {"text in the code page", [&] { m_spy.setFont(m_g, "Caf\xE9", 9.5f, true, false, true, false); },
         "font Caf\xC3\xA9 9.5 true false true false"},
    };
    for (const Case& c : cases) {
        // Each spy call overwrites the record, so it is read straight after the call it belongs
        // to.
        c.call();
        EXPECT_EQ(last(), c.expected) << c.what;
    }
}

TEST_F(RecordingKit, RegionBytesComeBackAsACopyOnThePrivateHeap)
{
    // The size starts at a value the spy does not return, so a call that forgets to set it cannot
    // pass.
    uint32_t size = 99;
    auto* bytes = static_cast<unsigned char*>(m_spy.mcreateByteBufferFromRegion(Rect{10, 20, 110, 220}, size));
    // This operation passes the four edges as they are, 110 and 220, unlike the clip rectangle
    // above, which crosses as a width and height.
    EXPECT_EQ(last(), "bytes 10 20 110 220");
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 3);
    // The bytes are the caller's own copy, independent of the Java array, and go back to the heap
    // they came from.
    vosPrivateHeap().free(bytes);
}

TEST_F(RecordingKit, ThrowingTestAnswersFalseEvenIfTheRegionHoldsTheRectangle)
{
    LogCapture log;
    // The region comes from the real kit and does contain the rectangle 1..2, so the right answer
    // would be true. The false can therefore only be the default for an exception.
    Java::Shape* region = m_real->rcreateRectangleRegion(Rect{0, 0, 100, 100});
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(m_spy.risRectInRegion(region, Rect{1, 1, 2, 2}));
    // The log must hold both the step that failed and the Java exception's own text, since the
    // false answer alone looks like an ordinary miss.
    EXPECT_TRUE(log.contains("PGDraw::risRectInRegion(): caused an exception"));
    EXPECT_TRUE(log.contains("java.lang.IllegalStateException: on purpose"));
    delete region;
}

} // namespace
