/*
 * Turns the text of an SVG drawing into calls on a CSurface in a single forward pass, without
 * building a tree. The constructor reads as far as the root tag to settle validity and size, and
 * each play then walks the same text again through a new Playback. Playback keeps a stack of the
 * open elements, where each level copies the style and clip of the level around it and changes its
 * own copy. Shapes and images are drawn at their start tag, a text at its end tag once its
 * characters are collected. Whatever a level set on the surface is given back when it is popped,
 * and a fault pops the levels still open.
 */
#include "vomdraw/MetaFilePlayerSVG.h"

#include "SvgTokens.h"
#include "SvgValues.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kNamespace = "http://vorn.example/svg";
constexpr uint32_t kBackTransparent = 1;
constexpr uint32_t kFirstAutomaticImage = 0x10000;  // above the indexes a drawing names itself

// What an element hands down to its children.
struct Style {
    uint32_t fill = 0;  // black
    bool fillNone = false;
    // -1 means no hatching. The property accepts 0 to 5 only, so an element that inherits a hatch
    // can change it but not return to a solid brush.
    int32_t hatch = -1;
    uint32_t stroke = 0;
    bool strokeNone = true;
    double strokeWidth = 1;
    CSurfaceFont font;
    uint32_t anchor = 0;  // 0 start, 1 middle, 2 end
};

// One open element. The name stays here after its token is gone and is compared with the end tag,
// so the document text must stay in place during the whole pass.
struct Level {
    std::string_view name;
    Style style;
    bool skipping = false;      // inside an element whose content is not drawn
    bool pushedTransform = false;
    bool setClip = false;
    bool hasClip = false;       // a clip is in force at this level
    SurfaceRect clip;
    std::string text;           // the characters of a <text>
    bool textTooLong = false;
    svg::Token start;           // the start tag of a <text>, drawn at its end
};

// The first attribute of that name wins. An absent attribute and one with an empty value both give
// an empty view, so callers that must tell them apart ask Has.
std::string_view Find(const svg::Token& token, std::string_view name)
{
    for (const svg::Attribute& attribute : token.attributes)
        if (attribute.name == name)
            return attribute.value;
    return {};
}

bool Has(const svg::Token& token, std::string_view name)
{
    for (const svg::Attribute& attribute : token.attributes)
        if (attribute.name == name)
            return true;
    return false;
}

// Reads the four numbers as two corner points: "10 20 110 70" gives left 10, top 20, right 110,
// bottom 70. Exactly two points are needed, and r is left untouched on failure. Nothing here
// checks that left lies before right.
bool ReadRect(std::string_view text, SurfaceRect& r)
{
    std::vector<SurfacePoint> corners;
    if (!svg::ReadPointList(text, corners, 2) || corners.size() != 2)
        return false;
    r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return true;
}

// One presentation property into the style; false for a value that cannot be read.
bool ApplyProperty(Style& style, std::string_view name, std::string_view value)
{
    bool none = false;
    uint32_t color = 0;
    double number = 0;
    if (name == "fill") {
        if (!svg::ReadColor(value, color, none))
            return false;
        // With none, the inherited colour stays in the style and only the flag changes.
        style.fillNone = none;
        if (!none)
            style.fill = color;
    } else if (name == "stroke") {
        if (!svg::ReadColor(value, color, none))
            return false;
        style.strokeNone = none;
        if (!none)
            style.stroke = color;
    } else if (name == "stroke-width") {
        if (!svg::ReadNumber(value, number) || number < 0 || number > 1000)
            return false;
        style.strokeWidth = number;
    } else if (name == "vorn:hatch") {
        if (!svg::ReadNumber(value, number) || number < 0 || number > 5)
            return false;
        // A fraction is cut off, so 2.7 selects hatch 2.
        style.hatch = static_cast<int32_t>(number);
    } else if (name == "font-family") {
        std::string face;
        if (value.empty() || value.size() > 64 || !svg::DecodeEntities(value, face))
            return false;
        // The first family named, without its quotes.
        face = face.substr(0, face.find(','));
        // The quotes come off after the cut at the comma: "'Arial Narrow', sans-serif" becomes
        // 'Arial Narrow' in quotes and then the bare name. A value made only of quotes and spaces
        // ends up empty and is refused below.
        while (!face.empty() && (face.front() == '\'' || face.front() == '"' || face.front() == ' '))
            face.erase(0, 1);
        while (!face.empty() && (face.back() == '\'' || face.back() == '"' || face.back() == ' '))
            face.pop_back();
        if (face.empty())
            return false;
        style.font.faceName = face;
    } else if (name == "font-size") {
        if (!svg::ReadPoints(value, number) || number <= 0 || number > 1000)
            return false;
        style.font.size = static_cast<float>(number);
    } else if (name == "font-weight") {
        // A word other than these two, such as "normal", is not a number either, so it switches
        // inherited bold off. Numeric weights count as bold from 600 up.
        style.font.bold = value == "bold" || value == "bolder" || (svg::ReadNumber(value, number) && number >= 600);
    } else if (name == "font-style") {
        style.font.italic = value == "italic" || value == "oblique";
    } else if (name == "text-decoration") {
        // Both flags are set anew from the value, so "none" clears an underline or strike-through
        // that was inherited.
        style.font.underline = value.find("underline") != std::string_view::npos;
        style.font.strikeThrough = value.find("line-through") != std::string_view::npos;
    } else if (name == "text-anchor") {
        style.anchor = value == "middle" ? 1 : value == "end" ? 2 : 0;
    }
    // Unknown names are accepted because ReadStyle passes in each attribute of the element except
    // "style", including geometry such as x or points.
    return true;
}

// The element's own attributes and its "style" declarations over the inherited style.
bool ReadStyle(const svg::Token& token, Style& style)
{
    // Attributes and declarations apply in the order they are written, so a later one overrides an
    // earlier one. One unreadable value refuses the whole element; the style may be half changed
    // by then, but the caller marks the level as skipped and does not use it.
    for (const svg::Attribute& attribute : token.attributes) {
        if (attribute.name != "style") {
            if (!ApplyProperty(style, attribute.name, attribute.value))
                return false;
            continue;
        }
        std::string_view rest = attribute.value;
        while (!rest.empty()) {
            const size_t end = rest.find(';');
            std::string_view declaration = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            const size_t colon = declaration.find(':');
            // Passes over pieces without a colon, such as the blank left after a closing semicolon
            // in "fill:none; ".
            if (colon == std::string_view::npos)
                continue;
            std::string_view name = declaration.substr(0, colon);
            while (!name.empty() && name.front() == ' ')
                name.remove_prefix(1);
            while (!name.empty() && name.back() == ' ')
                name.remove_suffix(1);
            if (!ApplyProperty(style, name, declaration.substr(colon + 1)))
                return false;
        }
    }
    return true;
}

// Elements that define or describe something instead of showing it. Their whole content is
// skipped, since children inherit the skipping flag.
bool IsHidden(std::string_view name)
{
    return name == "defs" || name == "title" || name == "desc" || name == "metadata" || name == "style" ||
           name == "clipPath" || name == "symbol" || name == "script" || name == "mask" || name == "pattern";
}

class Playback {
public:
    Playback(CSurface* surface, std::string_view text) : m_surface(surface), m_tokens(text) {}

    // Draws the children of the root; answers false when the drawing is broken part-way.
    bool run(uint32_t& drawn, uint32_t& skipped);

private:
    bool startElement(const svg::Token& token);
    bool endElement();
    void draw(const svg::Token& token, Level& level);
    void drawText(Level& level);
    void usePaint(const Style& style);
    void unwind();

    CSurface* m_surface;
    svg::Tokens m_tokens;
    std::vector<Level> m_levels;
    // Counts the start tags below the root, skipped ones included, against kMaxElements.
    uint32_t m_elements = 0;
    uint32_t m_drawn = 0;
    uint32_t m_skipped = 0;
    uint32_t m_nextImage = kFirstAutomaticImage;
};

bool Playback::run(uint32_t& drawn, uint32_t& skipped)
{
    // Becomes true only when the root is closed properly or closes itself; every other way out of
    // the loops leaves it false.
    bool sound = false;
    // The root first; whatever comes before it (but text) is a fault.
    for (;;) {
        const svg::Token token = m_tokens.next();
        if (token.kind == svg::Token::Text)
            continue;
        if (token.kind != svg::Token::Start || token.name != "svg")
            break;
        // The root level starts from the default style; of the root tag only the name and the
        // self-closing mark are used here.
        Level root;
        root.name = token.name;
        if (token.selfClosing) {
            sound = true;
            break;
        }
        m_levels.push_back(std::move(root));
        for (;;) {
            const svg::Token next = m_tokens.next();
            if (next.kind == svg::Token::Done || next.kind == svg::Token::Error)
                break;
            if (next.kind == svg::Token::Text) {
                Level& level = m_levels.back();
                // Only characters directly inside a <text> are kept. Those within a child element
                // arrive while the child is the innermost level and are dropped. The limit applies
                // to the decoded length of all pieces together, and passing it makes drawText skip
                // the whole text instead of cutting it short.
                if (level.name == "text" && !level.skipping) {
                    std::string decoded;
                    if (!svg::DecodeEntities(next.name, decoded) ||
                        level.text.size() + decoded.size() > CMetaFilePlayerSVG::kMaxTextChars)
                        level.textTooLong = true;
                    else
                        level.text += decoded;
                }
                continue;
            }
            if (next.kind == svg::Token::End) {
                // An end tag that does not match the innermost open element ends the playback.
                // This is why skipped elements are pushed as levels too.
                if (next.name != m_levels.back().name)
                    break;
                if (!endElement()) {
                    sound = true;  // the root's end
                    break;
                }
                continue;
            }
            if (!startElement(next))
                break;
        }
        break;
    }
    // Runs on every way out, so a transform or clip set by an element still open does not stay on
    // the surface.
    unwind();
    drawn = m_drawn;
    skipped = m_skipped;
    return sound;
}

bool Playback::startElement(const svg::Token& token)
{
    // Either limit stops the whole playback, not just this element. The root takes one of the
    // kMaxDepth levels, so with 32 there can be 31 open elements below it.
    if (++m_elements > CMetaFilePlayerSVG::kMaxElements || m_levels.size() >= CMetaFilePlayerSVG::kMaxDepth)
        return false;
    const Level& parent = m_levels.back();
    Level level;
    level.name = token.name;
    level.style = parent.style;
    level.skipping = parent.skipping || IsHidden(token.name);
    level.hasClip = parent.hasClip;
    level.clip = parent.clip;
    if (level.skipping) {
        ++m_skipped;
    } else if (!ReadStyle(token, level.style)) {
        ++m_skipped;
        // The flag also passes to the children, so a refused element takes all its content with
        // it, and each descendant is counted as skipped.
        level.skipping = true;
    }
    if (!level.skipping && Has(token, "transform")) {
        float values[6];
        if (svg::ReadTransform(Find(token, "transform"), values)) {
            m_surface->setTransform(values);
            level.pushedTransform = true;
        } else {
            ++m_skipped;
            level.skipping = true;
        }
    }
    if (!level.skipping && Has(token, "vorn:clip")) {
        SurfaceRect clip;
        if (ReadRect(Find(token, "vorn:clip"), clip)) {
            m_surface->SetClipRect(&clip);
            level.setClip = true;
            level.hasClip = true;
            level.clip = clip;
        } else {
            ++m_skipped;
            // A transform set just above is still given back, because endElement looks at
            // pushedTransform whether or not the level is skipped.
            level.skipping = true;
        }
    }
    // The push may move the stack's storage, so the parent reference must not be used from here
    // on.
    m_levels.push_back(std::move(level));
    Level& pushed = m_levels.back();
    if (!pushed.skipping) {
        // The characters of a text come in later tokens, so its start tag is kept for drawText.
        // Other elements are drawn now, which puts a parent beneath its children.
        if (token.name == "text")
            pushed.start = token;
        else
            draw(token, pushed);
    }
    // No end tag will follow, so the level is closed at once; without this the next end tag would
    // not match.
    if (token.selfClosing)
        endElement();
    return true;
}

// Ends the innermost element: draws a text, gives back its transform and clip. False for the root.
bool Playback::endElement()
{
    // The root is never popped here. run takes the false as the end of the drawing.
    if (m_levels.size() <= 1)
        return false;
    Level& level = m_levels.back();
    if (level.name == "text" && !level.skipping)
        drawText(level);
    if (level.pushedTransform)
        m_surface->clearTransform();
    if (level.setClip) {
        // The parent's copy is enough even if the clip was set further out, since each level
        // inherits hasClip and clip from the one around it.
        const Level& parent = m_levels[m_levels.size() - 2];
        m_surface->SetClipRect(parent.hasClip ? &parent.clip : nullptr);
    }
    m_levels.pop_back();
    return true;
}

void Playback::unwind()
{
    // Stops at the root because endElement refuses to pop it; a condition of "not empty" would
    // never end.
    while (m_levels.size() > 1) {
        // A text cut off by a fault is not drawn.
        m_levels.back().name = {};
        endElement();
    }
    m_levels.clear();
}

void Playback::usePaint(const Style& style)
{
    CSurfacePen pen;
    // Rounded to whole units but kept at 1 or more for a visible stroke: 0.4 rounds to 0 and is
    // drawn with 1, while 2.5 becomes 3. A width of 0 gives the null pen instead.
    const int32_t width = static_cast<int32_t>(std::lround(style.strokeWidth));
    if (style.strokeNone || style.strokeWidth <= 0)
        pen = {0, SURFACE_PEN_NULL, 0};
    else
        pen = {style.stroke, SURFACE_PEN_SOLID, width < 1 ? 1 : width};
    m_surface->setPen(pen);
    // None takes precedence over a hatch. Hatches 0 to 5 become brush styles 2 to 7, after solid
    // (0) and null (1); hatch 3 gives style 5 with hatch 3.
    CSurfaceBrush brush;
    if (style.fillNone)
        brush = {0, SURFACE_BRUSH_NULL, 0};
    else if (style.hatch >= 0)
        brush = {style.fill, static_cast<uint32_t>(style.hatch) + 2, static_cast<uint32_t>(style.hatch)};
    else
        brush = {style.fill, SURFACE_BRUSH_SOLID, 0};
    m_surface->setBrush(brush);
}

void Playback::draw(const svg::Token& token, Level& level)
{
    const std::string_view name = token.name;
    // A group has no picture of its own and counts as neither drawn nor skipped.
    if (name == "g")
        return;
    // An absent attribute reads as 0 and fails only if it is required. One that is present but
    // unreadable fails in either case. The branches below read all their values before touching
    // pen or brush, so a skipped shape leaves the paint alone.
    const auto coordinate = [&token](std::string_view attribute, int32_t& value, bool required) {
        if (!Has(token, attribute)) {
            value = 0;
            return !required;
        }
        return svg::ReadCoordinate(Find(token, attribute), value);
    };
    int32_t a = 0, b = 0, c = 0, d = 0;
    if (name == "rect") {
        int32_t rx = 0, ry = 0;
        if (!coordinate("x", a, false) || !coordinate("y", b, false) || !coordinate("width", c, true) ||
            !coordinate("height", d, true) || c < 0 || d < 0 || !coordinate("rx", rx, false) ||
            !coordinate("ry", ry, false) || rx < 0 || ry < 0) {
            ++m_skipped;
            return;
        }
        // A single corner radius serves for both directions.
        if (Has(token, "rx") && !Has(token, "ry"))
            ry = rx;
        if (Has(token, "ry") && !Has(token, "rx"))
            rx = ry;
        usePaint(level.style);
        const SurfaceRect r{a, b, a + c, b + d};
        // The surface takes the full width and height of the corner ellipse, hence twice the
        // radii: rx 5 is passed as 10.
        if (rx > 0 || ry > 0)
            m_surface->drawRoundRectangle(r, 2 * rx, 2 * ry);
        else
            m_surface->drawRectangle(r);
    } else if (name == "circle" || name == "ellipse") {
        const bool circle = name == "circle";
        // A circle reads "r" into both half-axes, so one formula serves both shapes: centre 50, 40
        // with radius 10 gives the rectangle 40, 30, 60, 50.
        if (!coordinate("cx", a, false) || !coordinate("cy", b, false) || !coordinate(circle ? "r" : "rx", c, true) ||
            !coordinate(circle ? "r" : "ry", d, true) || c < 0 || d < 0) {
            ++m_skipped;
            return;
        }
        usePaint(level.style);
        m_surface->drawEllipse({a - c, b - d, a + c, b + d});
    } else if (name == "line") {
        if (!coordinate("x1", a, false) || !coordinate("y1", b, false) || !coordinate("x2", c, false) ||
            !coordinate("y2", d, false)) {
            ++m_skipped;
            return;
        }
        usePaint(level.style);
        m_surface->drawLine(a, b, c, d);
    } else if (name == "polygon" || name == "polyline") {
        std::vector<SurfacePoint> points;
        if (!svg::ReadPointList(Find(token, "points"), points, CMetaFilePlayerSVG::kMaxPoints)) {
            ++m_skipped;
            return;
        }
        usePaint(level.style);
        const int32_t count = static_cast<int32_t>(points.size());
        if (name == "polygon")
            m_surface->drawPolygon(points.data(), count);
        else
            m_surface->drawPolyline(points.data(), count);
    } else if (name == "image") {
        int32_t index = 0;
        // Unlike a <rect>, an image with zero width or height is skipped.
        if (!coordinate("x", a, false) || !coordinate("y", b, false) || !coordinate("width", c, true) ||
            !coordinate("height", d, true) || c <= 0 || d <= 0 || !coordinate("vorn:index", index, false) ||
            index < 0) {
            ++m_skipped;
            return;
        }
        const uint32_t imageIndex = Has(token, "vorn:index") ? static_cast<uint32_t>(index) : m_nextImage++;
        // "href" is preferred whenever it is present, even when it is empty; "xlink:href" is
        // looked at only in its absence.
        const std::string_view address = Has(token, "href") ? Find(token, "href") : Find(token, "xlink:href");
        if (!address.empty()) {
            std::vector<uint8_t> bytes;
            if (!svg::ReadDataAddress(address, bytes, CMetaFilePlayerSVG::kMaxImageBytes)) {
                ++m_skipped;
                return;
            }
            if (m_surface->getImageIndx(imageIndex) < 0) {
                m_surface->defineImage(imageIndex, bytes.data(), static_cast<uint32_t>(bytes.size()), c, d, 0);
                m_surface->addImageIndx(imageIndex);
            }
        }
        // Catches an image without an address whose index has not been defined on the surface.
        if (m_surface->getImageIndx(imageIndex) < 0) {
            ++m_skipped;
            return;
        }
        m_surface->drawImage({a, b, a + c, b + d}, imageIndex, 1, 0, 0);
    } else {
        // Only the unknown element itself is passed over. Its level is not marked as skipping, so
        // known elements inside it are still drawn.
        ++m_skipped;
        return;
    }
    ++m_drawn;
}

void Playback::drawText(Level& level)
{
    const svg::Token& token = level.start;
    int32_t x = 0, y = 0;
    SurfaceRect box;
    int32_t flags = 0;
    double angle = 0;
    const bool boxed = Has(token, "vorn:rect");
    // An absent attribute keeps its default of 0, while one that is present but unreadable or out
    // of range refuses the text as a whole.
    const bool readable = level.name == "text" && !level.textTooLong &&
                          (!Has(token, "x") || svg::ReadCoordinate(Find(token, "x"), x)) &&
                          (!Has(token, "y") || svg::ReadCoordinate(Find(token, "y"), y)) &&
                          (!boxed || ReadRect(Find(token, "vorn:rect"), box)) &&
                          (!Has(token, "vorn:flags") || (svg::ReadCoordinate(Find(token, "vorn:flags"), flags) &&
                                                         flags >= 0)) &&
                          (!Has(token, "vorn:angle") || (svg::ReadNumber(Find(token, "vorn:angle"), angle) &&
                                                         std::fabs(angle) <= 360));
    if (!readable) {
        ++m_skipped;
        return;
    }
    // An empty text counts as neither drawn nor skipped.
    if (level.text.empty())
        return;
    m_surface->setFont(level.style.font);
    m_surface->setTextColor(level.style.fill);
    m_surface->setBackMode(kBackTransparent);
    const bool turned = angle != 0;
    if (turned)
        m_surface->setTextRotation(static_cast<float>(angle), static_cast<float>(angle));
    // The rectangle takes precedence over the anchor, and x and y are then not used.
    if (boxed) {
        m_surface->drawText(level.text.c_str(), box, static_cast<uint32_t>(flags));
    } else if (level.style.anchor != 0) {
        // With no width, the left edge, centre and right end of the rectangle all fall on x. The
        // anchor values 1 and 2 are passed on as the flags for centre and right end.
        SurfaceRect at{x, y, x, y};
        m_surface->TextOutSplit(level.text.c_str(), at, level.style.anchor);
    } else {
        m_surface->drawTextBaseLine(x, y, 0, nullptr, level.text.c_str(), static_cast<int32_t>(level.text.size()));
    }
    // The surface keeps its rotation, so later texts would be turned as well without this.
    if (turned)
        m_surface->setTextRotation(0, 0);
    ++m_drawn;
}

} // namespace

CMetaFilePlayerSVG::CMetaFilePlayerSVG(const char* text, uint32_t length)
{
    // Leaves m_valid false and both sizes 0, so play will refuse.
    if (!text || length == 0 || length > kMaxTextLength)
        return;
    m_text = std::string_view(text, length);
    svg::Tokens tokens(m_text);
    for (;;) {
        const svg::Token token = tokens.next();
        // Text before the root is passed over; the first token of another kind decides, so the
        // loop ends there.
        if (token.kind == svg::Token::Text)
            continue;
        if (token.kind != svg::Token::Start || token.name != "svg" || Find(token, "xmlns:vorn") != kNamespace)
            return;
        // The size from width and height, else from the view box's.
        double width = 0;
        double height = 0;
        std::vector<SurfacePoint> box;
        // If either value cannot be read, both are replaced from the view box. Its four numbers
        // are read as two points, so the second point holds the size: "0 0 200 100" gives 200 by
        // 100.
        if (!svg::ReadNumber(Find(token, "width"), width) || !svg::ReadNumber(Find(token, "height"), height)) {
            if (svg::ReadPointList(Find(token, "viewBox"), box, 2) && box.size() == 2) {
                width = box[1].x;
                height = box[1].y;
            }
        }
        // Both must be in range or neither is taken: 40000 by 100 leaves both at 0. The drawing
        // remains valid and can be played without a size.
        if (width > 0 && width <= 32767 && height > 0 && height <= 32767) {
            m_width = static_cast<int32_t>(std::lround(width));
            m_height = static_cast<int32_t>(std::lround(height));
        }
        m_valid = true;
        return;
    }
}

bool CMetaFilePlayerSVG::play(CSurface* surface, const SurfaceRect&)
{
    m_drawn = 0;
    m_skipped = 0;
    if (!m_valid || !surface)
        return false;
    // A new Playback for each call starts with an empty stack and fresh counters, so a drawing can
    // be played repeatedly.
    Playback playback(surface, m_text);
    // The result of run is not passed on: a drawing that breaks off still answers true, with the
    // counts reached up to that point.
    playback.run(m_drawn, m_skipped);
    return true;
}
