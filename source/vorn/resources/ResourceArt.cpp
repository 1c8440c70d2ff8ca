/*
 * Paints pictures out of boxes, polygons, lines, discs and rings on a Pixels surface. The
 * functions that take an id make a new surface, switch on the id and hand back the result, so no
 * call depends on an earlier one. The helpers at the top supply blending, arrows, the pointer and
 * the splash layout. A later shape covers an earlier one, so the order of calls within a case
 * matters. An id with no case still gives a picture, either untouched ground or a default design.
 */
#include "ResourceArt.h"

#include <cmath>

namespace res {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kGray = 0xFF808080;
constexpr uint32_t kSilver = 0xFFC0C0C0;
// In squared channel distance it lies 5225 from pure blue (20, 60 and 35 apart) and 12464 from
// dark blue (0, 0, 128), so a nearest-colour search picks pure blue.
constexpr uint32_t kBlue = 0xFF143CDC;  // stays blue in sixteen colours
constexpr uint32_t kYellow = 0xFFF0C020;
constexpr uint32_t kRed = 0xFFC02020;
constexpr uint32_t kGreen = 0xFF20A040;

// Blends channel by channel, from a at t = 0 to b at t = 1, and sets full alpha whatever the
// inputs hold. t has to stay within 0 to 1, or a channel can leave 0 to 255 and spill into its
// neighbour when shifted. A channel of 192 mixed with 0 at t = 0.4 becomes 192 - 76.8 + 0.5, cut
// to 115.
uint32_t Mix(uint32_t a, uint32_t b, double t)
{
    uint32_t out = 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = (a >> shift) & 0xFF;
        const double cb = (b >> shift) & 0xFF;
        out |= static_cast<uint32_t>(ca + (cb - ca) * t + 0.5) << shift;
    }
    return out;
}

// A triangle pointing in a direction (0 up, 1 right, 2 down, 3 left) inside the box.
void Arrow(Pixels& p, double left, double top, double right, double bottom, int direction, uint32_t colour)
{
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    switch (direction) {
    case 0:
        p.polygon({{cx, top}, {right, bottom}, {left, bottom}}, colour);
        break;
    case 1:
        p.polygon({{left, top}, {right, cy}, {left, bottom}}, colour);
        break;
    case 2:
        p.polygon({{left, top}, {right, top}, {cx, bottom}}, colour);
        break;
    // Direction 3 comes here, as does a value outside 0 to 3.
    default:
        p.polygon({{right, top}, {right, bottom}, {left, cy}}, colour);
        break;
    }
}

// A double-headed arrow along one axis through the centre, in black with a white core.
void DoubleArrow(Pixels& p, double cx, double cy, double half, bool horizontal)
{
    // The larger black pass comes first, so the white pass leaves it showing as an edge. With half
    // = 11 the black tips lie 12 from the centre and the white ones 11, and the shaft is 4 wide
    // under 2.
    for (int pass = 0; pass < 2; ++pass) {
        const uint32_t colour = pass == 0 ? kBlack : kWhite;
        const double grow = pass == 0 ? 1.0 : 0.0;
        const double head = 5 + grow;
        if (horizontal) {
            p.line(cx - half + 3, cy, cx + half - 3, cy, 2 + 2 * grow, colour);
            Arrow(p, cx - half - grow, cy - head, cx - half + 6 + grow, cy + head, 3, colour);
            Arrow(p, cx + half - 6 - grow, cy - head, cx + half + grow, cy + head, 1, colour);
        } else {
            p.line(cx, cy - half + 3, cx, cy + half - 3, 2 + 2 * grow, colour);
            Arrow(p, cx - head, cy - half - grow, cx + head, cy - half + 6 + grow, 0, colour);
            Arrow(p, cx - head, cy + half - 6 - grow, cx + head, cy + half + grow, 2, colour);
        }
    }
}

// The usual pointer with its tip at (x, y), black edged and white inside.
void Pointer(Pixels& p, double x, double y)
{
    // The white outline below repeats these seven corners pulled inwards, so the two lists must
    // change together.
    p.polygon({{x, y}, {x, y + 17}, {x + 4.5, y + 13}, {x + 8, y + 20}, {x + 11, y + 19}, {x + 7.5, y + 12},
               {x + 12.5, y + 12}},
              kBlack);
    p.polygon({{x + 1, y + 2.5}, {x + 1, y + 14.5}, {x + 4.8, y + 11}, {x + 8.5, y + 18.5}, {x + 9.7, y + 18},
               {x + 6, y + 10.8}, {x + 10, y + 10.8}},
              kWhite);
}

// The layers must keep this order: the gradient sets the pixels, the glows read them back and
// blend over them, and the emblem and the bar go on top. Positions are fixed numbers for the 499 x
// 310 picture of DrawSplash.
void Splash(Pixels& p, uint32_t top, uint32_t bottom, uint32_t accent)
{
    // Dividing by height - 1 makes the first row exactly top and the last exactly bottom, so the
    // height must exceed one.
    for (int y = 0; y < p.height(); ++y)
        p.fillRect(0, y, p.width(), y + 1, Mix(top, bottom, static_cast<double>(y) / (p.height() - 1)));
    // Broad circles on the right that lighten what lies under them, then a plain emblem of four diamonds.
    const auto glow = [&p, accent](double cx, double cy, double radius, double strength) {
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                // Distance from the circle's centre as a share of its radius. The strength falls
                // to zero at the edge as 1 - d * d, so no rim shows: halfway out, 0.3 has become
                // 0.225.
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
                if (d < 1)
                    p.set(x, y, Mix(p.at(x, y), accent, strength * (1 - d * d)));
            }
    };
    glow(420, 60, 170, 0.3);
    glow(470, 260, 120, 0.25);
    const double cx = 90;
    const double cy = 90;
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the column and the next bit the row, putting the centres 13
        // either side of (90, 90). Diamonds reaching 12 out leave a gap of 2 between facing tips.
        const double dx = (i % 2) * 26 - 13;
        const double dy = (i / 2) * 26 - 13;
        const uint32_t colour = i == 3 ? accent : kWhite;
        p.polygon({{cx + dx, cy + dy - 12}, {cx + dx + 12, cy + dy}, {cx + dx, cy + dy + 12}, {cx + dx - 12, cy + dy}},
                  colour);
    }
    p.fillRect(40, 150, 300, 153, kWhite);
}

} // namespace

// The id chooses just the three colours of one shared layout. Id 111 has no case of its own and
// takes the default, like an unknown id.
Pixels DrawSplash(int id)
{
    Pixels p(499, 310);
    switch (id) {
    case 1:
        Splash(p, Rgb(232, 238, 246), Rgb(168, 188, 214), Rgb(40, 90, 160));
        break;
    case 106:
        Splash(p, Rgb(30, 70, 140), Rgb(10, 24, 60), Rgb(250, 190, 40));
        break;
    case 107:
        Splash(p, Rgb(20, 110, 90), Rgb(6, 40, 34), Rgb(240, 240, 120));
        break;
    case 108:
        Splash(p, Rgb(140, 40, 40), Rgb(50, 10, 14), Rgb(250, 210, 160));
        break;
    case 109:
        Splash(p, Rgb(90, 60, 140), Rgb(30, 16, 60), Rgb(150, 230, 250));
        break;
    case 110:
        Splash(p, Rgb(200, 120, 30), Rgb(90, 40, 10), Rgb(255, 245, 200));
        break;
    default:
        Splash(p, Rgb(80, 90, 100), Rgb(24, 28, 32), Rgb(120, 200, 120));
        break;
    }
    return p;
}

// The ground is white because EncodeBitmap writes no mask. The glyphs sit at fixed pixels, so
// width and height must suit the glyph, while the patterns fill the size they are given.
Pixels DrawBitmap(int id, int width, int height)
{
    Pixels p(width, height, kWhite);
    const auto pattern = [&](auto on) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (on(x, y))
                    p.set(x, y, kBlack);
    };
    switch (id) {
    case 6:  // first
        p.fillRect(2, 3, 4, 10, kBlack);
        Arrow(p, 4, 3, 9, 10, 3, kBlack);
        break;
    case 7:  // previous
        Arrow(p, 3, 3, 8, 10, 3, kBlack);
        break;
    case 8:  // next
        Arrow(p, 3, 3, 8, 10, 1, kBlack);
        break;
    case 9:  // last
        Arrow(p, 2, 3, 7, 10, 1, kBlack);
        p.fillRect(7, 3, 9, 10, kBlack);
        break;
    case 16:  // the frame's tile: a sparse diagonal of dots
        pattern([](int x, int y) { return (x + 2 * y) % 4 == 0 && y % 2 == 0; });
        break;
    case 17:  // a closed folder
        p.fillRect(1, 2, 6, 4, kYellow);
        p.fillRect(1, 3, 13, 11, kYellow);
        p.frameRect(1, 3, 13, 11, Rgb(128, 128, 0));
        break;
    case 18:  // a page
        p.fillRect(1, 0, 9, 11, kWhite);
        p.frameRect(1, 0, 9, 11, kBlack);
        for (int y = 3; y < 10; y += 2)
            p.fillRect(3, y, 7, y + 1, kGray);
        break;
    // The box and the horizontal bar alone make the minus; id 19 adds an upright bar for the plus.
    // The bars cross at pixel (4, 4), the middle of the 9 x 9 box.
    case 19:  // expand
    case 20:  // collapse
        p.frameRect(0, 0, 9, 9, kGray);
        p.fillRect(2, 4, 7, 5, kBlack);
        if (id == 19)
            p.fillRect(4, 2, 5, 7, kBlack);
        break;
    case 21:  // an open folder
        p.fillRect(1, 2, 6, 4, kYellow);
        p.fillRect(1, 3, 12, 11, Rgb(128, 128, 0));
        p.polygon({{3, 6}, {14, 6}, {12, 11}, {1, 11}}, kYellow);
        break;
    case 57:  // a check mark
        p.line(3, 6.5, 5.5, 9, 1.8, kBlack);
        p.line(5.5, 9, 10, 3.5, 1.8, kBlack);
        break;
    case 58:  // a bullet
        p.disc(6.5, 6.5, 2.6, kBlack);
        break;
    // Patterns 67 and 79 are the same checkerboard with black and white swapped. The test x + y ==
    // 7 further down runs from corner to corner when the bitmap is 8 pixels square.
    case 67:
        pattern([](int x, int y) { return (x + y) % 2 == 0; });
        break;
    case 73:
        pattern([](int, int y) { return y == 4; });
        break;
    case 74:
        pattern([](int x, int) { return x == 4; });
        break;
    case 75:
        pattern([](int x, int y) { return x == y; });
        break;
    case 76:
        pattern([](int x, int y) { return x + y == 7; });
        break;
    case 77:
        pattern([](int x, int y) { return x == 4 || y == 4; });
        break;
    case 78:
        pattern([](int x, int y) { return x == y || x + y == 7; });
        break;
    case 79:
        pattern([](int x, int y) { return (x + y) % 2 == 1; });
        break;
    case 80:  // restore: two frames
        p.frameRect(3, 1, 10, 7, kBlack);
        p.fillRect(3, 2, 10, 3, kBlack);
        // Blanks the front window's area before its frame is drawn, or the lines of the rear frame
        // would show through.
        p.fillRect(1, 4, 8, 10, kWhite);
        p.frameRect(1, 4, 8, 10, kBlack);
        p.fillRect(1, 5, 8, 6, kBlack);
        break;
    case 81:  // minimise
        p.fillRect(2, 8, 8, 10, kBlack);
        break;
    case 82:  // maximise
        p.frameRect(1, 1, 10, 10, kBlack);
        p.fillRect(1, 2, 10, 3, kBlack);
        break;
    case 83:  // close
        p.line(2, 2, 9, 9, 1.6, kBlack);
        p.line(9, 2, 2, 9, 1.6, kBlack);
        break;
    default:
        break;
    }
    return p;
}

// Ids 2 to 5 are laid out on a 32-unit grid and scaled by s, so they follow the size asked for: at
// 16 x 16, s is 0.5 and a radius of 15 * s is 7.5. The other cases use fixed pixels and must be
// asked for in the size they were drawn for.
Pixels DrawIcon(int id, int width, int height)
{
    Pixels p(width, height);
    const double s = std::min(width, height) / 32.0;
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    switch (id) {
    case 2:  // the application: a blue tile with a white chevron
        // fillRect takes whole pixels, so the margins are cut to int, all in the same way to keep
        // the tile centred.
        p.fillRect(static_cast<int>(2 * s), static_cast<int>(2 * s), width - static_cast<int>(2 * s),
                   height - static_cast<int>(2 * s), kBlue);
        p.line(9 * s, 9 * s, 16 * s, 24 * s, 4 * s, kWhite);
        p.line(16 * s, 24 * s, 23 * s, 9 * s, 4 * s, kWhite);
        break;
    case 3:  // information
        p.disc(cx, cy, 15 * s, kBlue);
        p.disc(cx, 9 * s, 2.2 * s, kWhite);
        p.fillRect(static_cast<int>(cx - 2 * s), static_cast<int>(13 * s), static_cast<int>(cx + 2 * s),
                   static_cast<int>(25 * s), kWhite);
        break;
    case 4:  // warning
        p.polygon({{cx, 1 * s}, {31 * s, 30 * s}, {1 * s, 30 * s}}, kYellow);
        p.fillRect(static_cast<int>(cx - 1.5 * s), static_cast<int>(10 * s), static_cast<int>(cx + 1.5 * s),
                   static_cast<int>(21 * s), kBlack);
        p.disc(cx, 25.5 * s, 1.8 * s, kBlack);
        break;
    case 5:  // error
        p.disc(cx, cy, 15 * s, kRed);
        p.line(10 * s, 10 * s, 22 * s, 22 * s, 3.5 * s, kWhite);
        p.line(22 * s, 10 * s, 10 * s, 22 * s, 3.5 * s, kWhite);
        break;
    case 10:  // a page
    case 11:  // pages
        if (id == 11) {
            p.fillRect(10, 2, 28, 26, kWhite);
            p.frameRect(10, 2, 28, 26, kBlack);
        }
        p.fillRect(5, 6, 23, 30, kWhite);
        p.frameRect(5, 6, 23, 30, kBlack);
        for (int y = 11; y < 27; y += 3)
            p.fillRect(8, y, 20, y + 1, kGray);
        break;
    case 12:  // a folder
        p.fillRect(2, 6, 13, 10, kYellow);
        p.fillRect(2, 9, 30, 27, kYellow);
        p.frameRect(2, 9, 30, 27, Rgb(128, 128, 0));
        break;
    case 13:  // go on
        p.disc(cx, cy, 14, kGreen);
        Arrow(p, 12, 8, 23, 24, 1, kWhite);
        break;
    case 14:  // a question
        p.disc(cx, cy, 14, kBlue);
        // The hook is a full ring whose lower left quarter is painted over in the disc's blue. The
        // stem has to come after that blue box, which overlaps its upper left part. Id 70 builds
        // its mark the same way.
        p.ring(cx, 12, 5.5, 2.5, kWhite);
        p.fillRect(10, 12, 16, 18, kBlue);
        p.fillRect(15, 16, 18, 21, kWhite);
        p.disc(cx, 25, 2, kWhite);
        break;
    case 15:  // stop
        p.polygon({{10, 2}, {22, 2}, {30, 10}, {30, 22}, {22, 30}, {10, 30}, {2, 22}, {2, 10}}, kRed);
        p.fillRect(8, 14, 24, 18, kWhite);
        break;
    case 42:  // done
        p.disc(cx, cy, 14, kGreen);
        p.line(9, 16, 14, 22, 3, kWhite);
        p.line(14, 22, 23, 10, 3, kWhite);
        break;
    case 43:  // a clock
        p.disc(cx, cy, 14, kWhite);
        p.ring(cx, cy, 14, 2, kBlack);
        p.line(cx, cy, cx, 7, 2, kBlack);
        p.line(cx, cy, 22, cy, 2, kBlack);
        break;
    case 44:  // a magnifier
        p.ring(13, 13, 9, 3, kBlack);
        p.disc(13, 13, 6, Rgb(200, 230, 255));
        p.line(19, 19, 28, 28, 4, kBlack);
        break;
    case 59:  // scroll arrows: up, down, left, right
    case 60:
    case 61:
    case 62: {
        // Turns the id order up, down, left, right into Arrow's direction codes: id 61, left,
        // reads entry 2 and gets 3. A further case label would need a further entry.
        static constexpr int kDirection[] = {0, 2, 3, 1};
        Arrow(p, 4, 4, 12, 12, kDirection[id - 59], kBlack);
        break;
    }
    case 63:  // add, remove, close, pin
        p.fillRect(3, 7, 13, 9, kBlack);
        p.fillRect(7, 3, 9, 13, kBlack);
        break;
    case 64:
        p.fillRect(3, 7, 13, 9, kBlack);
        break;
    case 65:
        p.line(4, 4, 12, 12, 2, kBlack);
        p.line(12, 4, 4, 12, 2, kBlack);
        break;
    case 66:
        p.disc(8, 5, 3.5, kRed);
        p.line(8, 8, 8, 15, 1.5, kBlack);
        break;
    case 68:  // the size grip
        for (int i = 0; i < 3; ++i) {
            const double o = 4.0 * i;
            p.line(13 - o - 2, 13, 13, 13 - o - 2, 1.2, kGray);
            p.line(13 - o - 3, 13, 13, 13 - o - 3, 1.0, kWhite);
        }
        break;
    case 69:  // the message box's icons: stop, question, warning and information
        p.disc(cx, cy, 14, kRed);
        p.ring(cx, cy, 14, 1.5, Mix(kRed, kBlack, 0.4));
        p.line(10, 10, 22, 22, 3.5, kWhite);
        p.line(22, 10, 10, 22, 3.5, kWhite);
        break;
    case 70:
        p.disc(cx, cy, 14, kBlue);
        p.ring(cx, cy, 14, 1.5, Mix(kBlue, kBlack, 0.4));
        p.ring(cx, 12, 5.5, 2.5, kWhite);
        p.fillRect(10, 12, 16, 18, kBlue);
        p.fillRect(15, 16, 18, 21, kWhite);
        p.disc(cx, 25, 2, kWhite);
        break;
    case 71:
        p.polygon({{cx, 2}, {30, 29}, {2, 29}}, kYellow);
        p.fillRect(15, 10, 18, 21, kBlack);
        p.disc(cx, 25, 1.8, kBlack);
        break;
    case 72:
        p.disc(cx, cy, 14, kBlue);
        p.ring(cx, cy, 14, 1.5, Mix(kBlue, kBlack, 0.4));
        p.disc(cx, 9, 2.2, kWhite);
        p.fillRect(14, 13, 18, 25, kWhite);
        break;
    case 86:  // small glyphs: down and up marks
    case 93:
        Arrow(p, 1, 1, 7, 6, id == 86 ? 2 : 0, kBlack);
        break;
    // Id 93, handled above, splits these twelve ids into two runs, and k brings both to 0 to 5. Id
    // 97 gives k = 3 in gray, the disabled double right.
    case 87:
    case 88:
    case 89:
    case 90:
    case 91:
    case 92:
    case 94:
    case 95:
    case 96:
    case 97:
    case 98:
    case 99: {
        // Left, right, double left, double right, up and down; the second six are the disabled forms.
        const int k = id < 93 ? id - 87 : id - 94;
        const uint32_t colour = id < 93 ? kBlack : kGray;
        if (k < 2)
            Arrow(p, 4, 0, 8, 7, k == 0 ? 3 : 1, colour);
        else if (k < 4) {
            Arrow(p, 2, 0, 6, 7, k == 2 ? 3 : 1, colour);
            Arrow(p, 6, 0, 10, 7, k == 2 ? 3 : 1, colour);
        } else
            Arrow(p, 2, 1, 10, 6, k == 4 ? 0 : 2, colour);
        break;
    }
    case 100:  // a pin
        p.fillRect(2, 1, 7, 6, kSilver);
        p.frameRect(2, 1, 7, 6, kBlack);
        p.fillRect(1, 6, 8, 7, kBlack);
        p.fillRect(4, 7, 5, 12, kBlack);
        break;
    case 104:  // the keyboard, to be hidden or shown
    case 105:
        p.fillRect(1, 5, 35, 21, kSilver);
        p.frameRect(1, 5, 35, 21, kBlack);
        for (int row = 0; row < 3; ++row)
            for (int key = 0; key < 7; ++key)
                p.fillRect(4 + key * 4 + row, 8 + row * 4, 7 + key * 4 + row, 10 + row * 4, kWhite);
        Arrow(p, 14, id == 104 ? 19 : 0, 22, id == 104 ? 24 : 5, id == 104 ? 2 : 0, kBlue);
        break;
    default:
        break;
    }
    return p;
}

// Apart from the cross-hair's lines, the shapes are placed relative to the hotspot, so a badly
// placed hotspot pushes parts past the 32 x 32 edge. The copy mark reaches 23 right and 28 down,
// so it needs a hotspot no further than (9, 4).
Pixels DrawCursor(int id, int hotX, int hotY)
{
    Pixels p(32, 32);
    const double x = hotX;
    const double y = hotY;
    switch (id) {
    case 22:  // sizing across and along
    case 47:
        DoubleArrow(p, x, y, 11, true);
        if (id == 47) {
            p.fillRect(hotX - 2, hotY - 9, hotX - 1, hotY + 10, kBlack);
            p.fillRect(hotX + 1, hotY - 9, hotX + 2, hotY + 10, kBlack);
        }
        break;
    case 23:
    case 48:
        DoubleArrow(p, x, y, 11, false);
        if (id == 48) {
            p.fillRect(hotX - 9, hotY - 2, hotX + 10, hotY - 1, kBlack);
            p.fillRect(hotX - 9, hotY + 1, hotX + 10, hotY + 2, kBlack);
        }
        break;
    case 24:  // move
    case 46:
        DoubleArrow(p, x, y, 12, true);
        DoubleArrow(p, x, y, 12, false);
        break;
    case 25:  // the pointer with a copy mark
        Pointer(p, x, y);
        p.fillRect(hotX + 12, hotY + 17, hotX + 23, hotY + 28, kBlack);
        p.fillRect(hotX + 13, hotY + 18, hotX + 22, hotY + 27, kWhite);
        p.fillRect(hotX + 14, hotY + 22, hotX + 21, hotY + 23, kBlack);
        p.fillRect(hotX + 17, hotY + 19, hotX + 18, hotY + 26, kBlack);
        break;
    case 26:  // a pointing hand, the finger tip at the hotspot
        // Both black shapes come before both white ones, so the white finger runs into the white
        // palm with no black line between them.
        p.fillRect(hotX - 2, hotY, hotX + 3, hotY + 14, kBlack);
        p.fillRect(hotX - 7, hotY + 11, hotX + 12, hotY + 25, kBlack);
        p.fillRect(hotX - 1, hotY + 1, hotX + 2, hotY + 14, kWhite);
        p.fillRect(hotX - 6, hotY + 12, hotX + 11, hotY + 24, kWhite);
        for (int k = 0; k < 2; ++k)
            p.fillRect(hotX + 3 + 4 * k, hotY + 12, hotX + 4 + 4 * k, hotY + 17, kBlack);
        break;
    case 45:  // cross-hair
        // The lines run from 2 to 30 wherever the hotspot is; their crossing and the ring follow
        // it. Adding 0.5 centres the ring on the hotspot's pixel instead of its corner.
        p.fillRect(hotX, 2, hotX + 1, 31, kBlack);
        p.fillRect(2, hotY, 31, hotY + 1, kBlack);
        p.ring(x + 0.5, y + 0.5, 5, 1, kBlack);
        break;
    case 49:  // nothing may be dropped here
        p.ring(x, y, 11, 5, kBlack);
        p.ring(x, y, 10, 3, kWhite);
        p.line(x - 7, y - 7, x + 7, y + 7, 5, kBlack);
        p.line(x - 7, y - 7, x + 7, y + 7, 3, kWhite);
        break;
    case 50:  // wait
        p.polygon({{x - 8, y - 13}, {x + 8, y - 13}, {x + 1.5, y}, {x + 8, y + 13}, {x - 8, y + 13}, {x - 1.5, y}},
                  kBlack);
        p.polygon({{x - 6, y - 12}, {x + 6, y - 12}, {x, y - 1}}, kWhite);
        p.polygon({{x, y + 3}, {x + 6, y + 12}, {x - 6, y + 12}}, kWhite);
        break;
    case 51:  // drag an outline
        // Steps of 2 leave a gap after each dot, and the range -10 to 10 makes neighbouring sides
        // share their corner dots.
        for (int i = -10; i <= 10; i += 2) {
            p.fillRect(hotX + i, hotY - 10, hotX + i + 1, hotY - 9, kBlack);
            p.fillRect(hotX + i, hotY + 10, hotX + i + 1, hotY + 11, kBlack);
            p.fillRect(hotX - 10, hotY + i, hotX - 9, hotY + i + 1, kBlack);
            p.fillRect(hotX + 10, hotY + i, hotX + 11, hotY + i + 1, kBlack);
        }
        p.disc(x + 0.5, y + 0.5, 2, kBlack);
        break;
    case 52:  // automatic scrolling: up, down, left, right of a centre mark
    case 53:
    case 54:
    case 55: {
        p.disc(x + 0.5, y + 0.5, 3.5, kBlack);
        p.disc(x + 0.5, y + 0.5, 2, kWhite);
        static constexpr int kDirection[] = {0, 2, 3, 1};
        const int d = kDirection[id - 52];
        // Moves the arrow 9 out along its own direction: id 54, left, has d = 3 and ox = -9. The
        // black and white boxes, 12 and 8 across, share that centre.
        const double ox = d == 1 ? 9 : d == 3 ? -9 : 0;
        const double oy = d == 2 ? 9 : d == 0 ? -9 : 0;
        Arrow(p, x + 0.5 + ox - 6, y + 0.5 + oy - 6, x + 0.5 + ox + 6, y + 0.5 + oy + 6, d, kBlack);
        Arrow(p, x + 0.5 + ox - 4, y + 0.5 + oy - 4, x + 0.5 + ox + 4, y + 0.5 + oy + 4, d, kWhite);
        break;
    }
    case 56: {  // a pointer leaning to the right, its tip at the hotspot
        // Reaches 15 left of the tip and 19 below it, so the hotspot has to lie at x = 15 or more
        // and y = 13 or less to fit.
        p.polygon({{x, y}, {x - 13, y + 4}, {x - 8, y + 7}, {x - 15, y + 16}, {x - 12, y + 19}, {x - 5, y + 10},
                   {x - 2, y + 14}},
                  kBlack);
        p.polygon({{x - 1.5, y + 1.5}, {x - 10, y + 4.5}, {x - 6.5, y + 7}, {x - 13, y + 16}, {x - 12, y + 17},
                   {x - 5, y + 8.5}, {x - 2.5, y + 11}},
                  kWhite);
        break;
    }
    default:
        Pointer(p, x, y);
        break;
    }
    return p;
}

// The twelve dots stay put and just their colours move from frame to frame. With frames = 0 the
// loop does not run, so nothing is divided by zero and the result is empty.
std::vector<Pixels> DrawSpinner(int frames, int size)
{
    std::vector<Pixels> out;
    const double c = size / 2.0;
    // With the dots' radius of 0.07 the ring reaches 0.43 of the size from the centre, inside the
    // 0.5 available.
    const double radius = size * 0.36;
    for (int f = 0; f < frames; ++f) {
        Pixels p(size, size, Rgb(240, 240, 240));
        for (int dot = 0; dot < 12; ++dot) {
            // Minus a quarter turn puts dot 0 at the top, and as y grows downwards the dots run
            // clockwise.
            const double angle = 2 * kPi * dot / 12 - kPi / 2;
            // The bright dot leads and the ones behind it fade out.
            const int behind = ((f * 12 / frames) - dot + 12) % 12;
            // The + 12 above keeps the remainder from going negative. With 24 frames, frame 6
            // leads at dot 3: dot 1 is 2 behind and gets t = 1/3, while dot 5 counts as 10 behind
            // and is fully gray. Beyond 12 frames the whole-number division makes some neighbours
            // alike.
            const double t = behind < 6 ? behind / 6.0 : 1.0;
            p.disc(c + radius * std::cos(angle), c + radius * std::sin(angle), size * 0.07,
                   Mix(kBlue, Rgb(210, 210, 210), t));
        }
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace res
