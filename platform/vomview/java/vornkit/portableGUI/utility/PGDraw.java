package vornkit.portableGUI.utility;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Cursor;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.GraphicsEnvironment;
import java.awt.Point;
import java.awt.Polygon;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.Shape;
import java.awt.TexturePaint;
import java.awt.Toolkit;
import java.awt.font.TextAttribute;
import java.awt.geom.AffineTransform;
import java.awt.geom.Arc2D;
import java.awt.geom.Area;
import java.awt.geom.Ellipse2D;
import java.awt.geom.RoundRectangle2D;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.nio.ByteBuffer;
import java.util.ArrayDeque;
import java.util.HashMap;
import java.util.Map;
import java.util.WeakHashMap;

/**
 * The drawing kit: every drawing operation of the client's canvases on a Java graphics object, with the
 * colours, pen, mode and font that the canvas selected for it. Colours arrive with red in the low byte.
 */
public class PGDraw {
    private static final Map<Graphics2D, PGDrawState> STATES = new WeakHashMap<>();
    private static Graphics2D lastGraphics;
    private static PGDrawState lastState;
    private static Robot robot;

    private boolean offscreen;

    public PGDraw() {
    }

    // --- state -----------------------------------------------------------------------------------

    static Color toColor(int colorRef) {
        return new Color(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
    }

    static int toColorRef(int argb) {
        return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
    }

    static void attach(Graphics2D g, BufferedImage image, Graphics2D parent) {
        attach(g, image, parent, null);
    }

    /** Graphics on the back buffer that screen shows: what is drawn on them outside a paint is flushed. */
    static void attach(Graphics2D g, BufferedImage image, Graphics2D parent, java.awt.Window screen) {
        synchronized (STATES) {
            PGDrawState state = new PGDrawState(g, image, parent);
            state.screen = screen;
            STATES.put(g, state);
            lastGraphics = g;
            lastState = state;
        }
    }

    static void forget(Graphics2D g) {
        synchronized (STATES) {
            STATES.remove(g);
            if (lastGraphics == g) {
                lastGraphics = null;
                lastState = null;
            }
        }
    }

    private static PGDrawState state(Graphics2D g) {
        PGDrawState state = stateOf(g);
        // Each drawing operation keeps its window's flush going, however late after the hand-out it comes.
        PGScreenFlush.drawnOn(state.screen);
        return state;
    }

    private static PGDrawState stateOf(Graphics2D g) {
        synchronized (STATES) {
            if (g == lastGraphics) {
                return lastState;
            }
            PGDrawState state = STATES.get(g);
            if (state == null) {
                state = new PGDrawState(g, null, null);
                STATES.put(g, state);
            }
            lastGraphics = g;
            lastState = state;
            return state;
        }
    }

    private static void fillShape(Graphics2D g, PGDrawState s, Shape shape) {
        g.setColor(s.fill);
        g.fill(shape);
    }

    private static void outline(Graphics2D g, PGDrawState s, Shape shape) {
        if (s.nullPen) {
            return;
        }
        g.setColor(s.pen);
        usePen(g, s);
        g.draw(shape);
    }

    /** A pattern image as a two-colour texture: its dark pixels in the fore colour, the rest in the back. */
    private static TexturePaint pattern(int image, int fore, int back) {
        BufferedImage source = PGImages.get(image);
        if (source == null) {
            return null;
        }
        BufferedImage tile = new BufferedImage(source.getWidth(), source.getHeight(), BufferedImage.TYPE_INT_RGB);
        int f = toColor(fore).getRGB();
        int b = toColor(back).getRGB();
        for (int y = 0; y < tile.getHeight(); y++) {
            for (int x = 0; x < tile.getWidth(); x++) {
                int rgb = source.getRGB(x, y);
                int luma = ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
                tile.setRGB(x, y, luma < 384 ? f : b);
            }
        }
        return new TexturePaint(tile, new Rectangle(0, 0, tile.getWidth(), tile.getHeight()));
    }

    private static void brushFill(Graphics2D g, PGDrawState s, Shape shape, int image, int fore, int back) {
        if (image != 0) {
            TexturePaint paint = pattern(image, fore, back);
            if (paint != null) {
                g.setPaint(paint);
                g.fill(shape);
            }
        }
        outline(g, s, shape);
    }

    /** The client's arcs run counter-clockwise from the radial through (x1, y1) to that through (x2, y2). */
    private static Arc2D arc(int x, int y, int w, int h, int x1, int y1, int x2, int y2, int type) {
        double cx = x + w / 2.0;
        double cy = y + h / 2.0;
        double start = Math.toDegrees(Math.atan2(-(y1 - cy) * w, (x1 - cx) * h));
        double end = Math.toDegrees(Math.atan2(-(y2 - cy) * w, (x2 - cx) * h));
        double extent = end - start;
        while (extent <= 0) {
            extent += 360;
        }
        return new Arc2D.Double(x, y, w, h, start, extent, type);
    }

    private static Polygon polygon(int[] xs, int[] ys, int count) {
        int n = Math.max(0, Math.min(count, Math.min(xs == null ? 0 : xs.length, ys == null ? 0 : ys.length)));
        return new Polygon(n == 0 ? new int[0] : xs, n == 0 ? new int[0] : ys, n);
    }

    // --- controls and borders ----------------------------------------------------------------------

    public void drawArrow(Graphics2D g, int x, int y, int w, int h, int colorRef, int kind) {
        g.setColor(colorRef == -1 ? Color.BLACK : toColor(colorRef));
        int cx = x + w / 2;
        int cy = y + h / 2;
        int r = Math.max(1, Math.min(w, h) / 4);
        Polygon p = new Polygon();
        switch (kind) {
            case 0: p.addPoint(cx - r, cy + r / 2); p.addPoint(cx + r, cy + r / 2); p.addPoint(cx, cy - r / 2); break;
            case 2: p.addPoint(cx + r / 2, cy - r); p.addPoint(cx + r / 2, cy + r); p.addPoint(cx - r / 2, cy); break;
            case 3: p.addPoint(cx - r / 2, cy - r); p.addPoint(cx - r / 2, cy + r); p.addPoint(cx + r / 2, cy); break;
            default: p.addPoint(cx - r, cy - r / 2); p.addPoint(cx + r, cy - r / 2); p.addPoint(cx, cy + r / 2); break;
        }
        g.fillPolygon(p);
    }

    /** Style 1 a line in the colour given; a 3D edge: style 2 sunken, 3 raised. */
    public void drawBorder(Graphics2D g, int x, int y, int w, int h, int style, int colorRef) {
        if (w <= 0 || h <= 0) {
            return;
        }
        if (style == 1) {
            Color line = toColor(colorRef);
            edge(g, x, y, w, h, line, line);
            return;
        }
        Color light = toColor(PGSystemInfo.systemColor(20));
        Color face = toColor(PGSystemInfo.systemColor(22));
        Color shadow = toColor(PGSystemInfo.systemColor(16));
        Color dark = toColor(PGSystemInfo.systemColor(21));
        boolean sunken = style == 2;
        edge(g, x, y, w, h, sunken ? shadow : face, sunken ? light : dark);
        edge(g, x + 1, y + 1, w - 2, h - 2, sunken ? dark : light, sunken ? face : shadow);
    }

    private static void edge(Graphics2D g, int x, int y, int w, int h, Color topLeft, Color bottomRight) {
        if (w <= 0 || h <= 0) {
            return;
        }
        g.setColor(topLeft);
        g.drawLine(x, y, x + w - 1, y);
        g.drawLine(x, y, x, y + h - 1);
        g.setColor(bottomRight);
        g.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
        g.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
    }

    public void drawCheckBox(Graphics2D g, int x, int y, int w, int h, int colorRef, boolean checked, int state,
            boolean flag) {
        int size = Math.min(Math.min(w, h), 13);
        int bx = x;
        int by = y + (h - size) / 2;
        g.setColor(Color.WHITE);
        g.fillRect(bx, by, size, size);
        drawBorder(g, bx, by, size, size, 2, -1);
        if (checked) {
            g.setColor(colorRef == -1 ? Color.BLACK : toColor(colorRef));
            g.setStroke(new BasicStroke(2f));
            g.drawLine(bx + 3, by + size / 2, bx + size / 2 - 1, by + size - 4);
            g.drawLine(bx + size / 2 - 1, by + size - 4, bx + size - 3, by + 3);
        }
    }

    public void drawOptionButton(Graphics2D g, int x, int y, int w, int h, int colorRef, boolean checked,
            int state, boolean flag) {
        int size = Math.min(Math.min(w, h), 13);
        int by = y + (h - size) / 2;
        g.setColor(Color.WHITE);
        g.fillOval(x, by, size, size);
        g.setColor(toColor(PGSystemInfo.systemColor(16)));
        g.drawOval(x, by, size - 1, size - 1);
        if (checked) {
            g.setColor(colorRef == -1 ? Color.BLACK : toColor(colorRef));
            g.fillOval(x + size / 3, by + size / 3, size - 2 * (size / 3), size - 2 * (size / 3));
        }
    }

    /** A dotted rectangle that inverts the pixels: drawn a second time it is gone. */
    public void drawFocus(Graphics2D g, int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) {
            return;
        }
        PGDrawState s = state(g);
        g.setXORMode(Color.WHITE);
        g.setColor(Color.BLACK);
        // Every other pixel of the border, each once: the rows hold the corners.
        for (int i = 0; i < w; i++) {
            if (i % 2 == 0) {
                g.fillRect(x + i, y, 1, 1);
            }
            if (h > 1 && (i + h - 1) % 2 == 0) {
                g.fillRect(x + i, y + h - 1, 1, 1);
            }
        }
        for (int j = 1; j < h - 1; j++) {
            if (j % 2 == 0) {
                g.fillRect(x, y + j, 1, 1);
            }
            if (w > 1 && (w - 1 + j) % 2 == 0) {
                g.fillRect(x + w - 1, y + j, 1, 1);
            }
        }
        applyMode(g, s);
    }

    /** Mode 2 stretches the image into the rectangle; any other draws it unscaled, offset by (dx, dy). */
    public void drawImage(Graphics2D g, int x, int y, int w, int h, int image, int mode, int dx, int dy) {
        BufferedImage source = PGImages.get(image);
        if (source == null) {
            return;
        }
        PGDrawState s = state(g);
        boolean restore = copyMode(g, s);
        if (mode == 2) {
            g.drawImage(source, x, y, w, h, null);
        } else {
            Shape clip = g.getClip();
            g.clipRect(x, y, w, h);
            g.drawImage(source, x + dx, y + dy, null);
            g.setClip(clip);
        }
        if (restore) {
            applyMode(g, s);
        }
    }

    /** Repeats the image over the rectangle, its tiles counted from (x + dx, y + dy). */
    public void drawImageTile(Graphics2D g, int x, int y, int w, int h, int image, int dx, int dy) {
        BufferedImage source = PGImages.get(image);
        if (source == null || source.getWidth() == 0 || source.getHeight() == 0) {
            return;
        }
        PGDrawState s = state(g);
        boolean restore = copyMode(g, s);
        g.setPaint(new TexturePaint(source, new Rectangle(x + dx, y + dy, source.getWidth(), source.getHeight())));
        g.fillRect(x, y, w, h);
        if (restore) {
            applyMode(g, s);
        }
    }

    public void drawScrollBar(Graphics2D g, int x, int y, int w, int h, boolean vertical, int position, int size) {
        g.setColor(toColor(PGSystemInfo.systemColor(0)));
        g.fillRect(x, y, w, h);
        int length = vertical ? h : w;
        int thumb = Math.max(8, Math.min(length, size));
        int at = Math.max(0, Math.min(length - thumb, position));
        g.setColor(toColor(PGSystemInfo.systemColor(15)));
        if (vertical) {
            g.fillRect(x, y + at, w, thumb);
            drawBorder(g, x, y + at, w, thumb, 3, -1);
        } else {
            g.fillRect(x + at, y, thumb, h);
            drawBorder(g, x + at, y, thumb, h, 3, -1);
        }
    }

    public void mdrawWindowControl(Graphics2D g, int x, int y, int w, int h, int glyph, int style) {
        g.setColor(toColor(PGSystemInfo.systemColor(15)));
        g.fillRect(x, y, w, h);
        drawBorder(g, x, y, w, h, style, -1);
        g.setColor((glyph & 256) != 0 ? toColor(PGSystemInfo.systemColor(17)) : Color.BLACK);
        int m = Math.max(3, Math.min(w, h) / 4);
        switch (glyph & 0xF) {
            case 8:
                g.drawLine(x + m, y + m, x + w - m - 1, y + h - m - 1);
                g.drawLine(x + w - m - 1, y + m, x + m, y + h - m - 1);
                break;
            case 1:
                g.fillRect(x + m, y + h - m - 2, w - 2 * m, 2);
                break;
            case 2:
                g.drawRect(x + m, y + m, w - 2 * m - 1, h - 2 * m - 1);
                break;
            default:
                g.drawRect(x + m + 2, y + m, w - 2 * m - 3, h - 2 * m - 3);
                g.drawRect(x + m, y + m + 2, w - 2 * m - 3, h - 2 * m - 3);
                break;
        }
    }

    // --- text ------------------------------------------------------------------------------------------

    /** Text in a rectangle with the client's format flags (the DT_* values). */
    public void drawString(Graphics2D g, String text, int x, int y, int w, int h, int flags) {
        if (text != null) {
            PGDrawText.draw(g, state(g), text, x, y, w, h, flags);
        }
    }

    /** Text on its base line at the point, placed sideways as the alignment selects; opaque fills and clipped clips to the rectangle. */
    public void drawStringBaseLine(Graphics2D g, String text, int x, int y, boolean clipped, boolean opaque,
            int rx, int ry, int rw, int rh) {
        if (text == null) {
            return;
        }
        PGDrawState s = state(g);
        FontMetrics fm = g.getFontMetrics();
        if (opaque) {
            g.setColor(Color.WHITE);
            g.fillRect(rx, ry, rw, rh);
        }
        Shape clip = g.getClip();
        if (clipped) {
            g.clipRect(rx, ry, rw, rh);
        }
        int width = fm.stringWidth(text);
        int left = (s.textAlign & 6) == 6 ? x - width / 2 : (s.textAlign & 2) != 0 ? x - width : x;
        // The point is on the base line, as the call says; only alignment 8 alone puts it at the text's bottom.
        int base = (s.textAlign & 24) == 8 ? y - fm.getDescent() : y;
        g.setColor(s.text);
        g.drawString(text, left, base);
        g.setClip(clip);
    }

    public void pdrawTextWithRotatedGlyphs(Graphics2D g, String text, int x, int y, int angle1, int angle2) {
        if (text != null) {
            PGDrawText.drawRotated(g, state(g), text, x, y, angle1, angle2);
        }
    }

    public void setFont(Graphics2D g, String face, float size, boolean bold, boolean italic, boolean underline,
            boolean strikeOut) {
        // The same face and pixel size as the font metrics measure, so that drawn text matches its extents.
        Font font = PGFonts.font(face, size, bold, italic);
        if (underline || strikeOut) {
            Map<TextAttribute, Object> attributes = new HashMap<>();
            if (underline) {
                attributes.put(TextAttribute.UNDERLINE, TextAttribute.UNDERLINE_ON);
            }
            if (strikeOut) {
                attributes.put(TextAttribute.STRIKETHROUGH, TextAttribute.STRIKETHROUGH_ON);
            }
            font = font.deriveFont(attributes);
        }
        g.setFont(font);
    }

    public void pdrawTextAlign(Graphics2D g, int align) {
        state(g).textAlign = align;
    }

    public void pdrawTextColor(Graphics2D g, int colorRef) {
        state(g).text = toColor(colorRef);
    }

    // --- buffers and pixels -----------------------------------------------------------------------------

    public Shape mgetRegion(Graphics2D g) {
        Shape clip = g.getClip();
        if (clip == null) {
            return null;
        }
        Rectangle r = rectangle(clip);
        return r != null ? copy(r) : simplest(new Area(clip));
    }

    /** Copies (sx1, sy1, sx2, sy2) of a buffer to (dx1, dy1): from a cloned buffer into the graphics it was
     *  cloned from, otherwise within the same graphics. */
    public void mcopyBufferRegions(Graphics2D g, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1, int sx2,
            int sy2) {
        int w = sx2 - sx1;
        int h = sy2 - sy1;
        if (w <= 0 || h <= 0) {
            return;
        }
        PGDrawState s = state(g);
        if (s.parent != null && s.image != null) {
            s.parent.drawImage(s.image, dx1, dy1, dx1 + w, dy1 + h, sx1, sy1, sx1 + w, sy1 + h, null);
            return;
        }
        g.copyArea(sx1, sy1, w, h, dx1 - sx1, dy1 - sy1);
    }

    /** The screen's pixels of a rectangle as the bytes of a PNG file, or null. */
    public ByteBuffer mcreateByteBufferFromRegion(int left, int top, int right, int bottom) {
        Robot r = robot();
        if (r == null || right <= left || bottom <= top) {
            return null;
        }
        try {
            return png(r.createScreenCapture(new Rectangle(left, top, right - left, bottom - top)));
        } catch (Exception e) {
            return null;
        }
    }

    // The image as the bytes of a PNG file in a direct buffer.
    private static ByteBuffer png(BufferedImage image) throws java.io.IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        PGImageIO.write(image, "png", out);
        byte[] bytes = out.toByteArray();
        ByteBuffer buffer = ByteBuffer.allocateDirect(bytes.length);
        buffer.put(bytes);
        buffer.flip();
        return buffer;
    }

    /** The pixels of a rectangle of an off-screen buffer as the bytes of a PNG file, or null. */
    public ByteBuffer mcreateByteBufferFromBuffer(Graphics2D g, int left, int top, int right, int bottom) {
        BufferedImage image = g == null ? null : stateOf(g).image;
        if (image == null || right <= left || bottom <= top) {
            return null;
        }
        int x = Math.max(0, left), y = Math.max(0, top);
        int w = Math.min(image.getWidth(), right) - x, h = Math.min(image.getHeight(), bottom) - y;
        if (w <= 0 || h <= 0) {
            return null;
        }
        try {
            return png(image.getSubimage(x, y, w, h));
        } catch (Exception e) {
            return null;
        }
    }

    public Graphics2D mcreateOffscreenBuffer(int width, int height) {
        BufferedImage image = new BufferedImage(Math.max(width, 1), Math.max(height, 1), BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        attach(g, image, null);
        return g;
    }

    public void mdestroyBuffer(Graphics2D g) {
        PGDrawState s = stateOf(g);
        forget(g);
        g.dispose();
        if (s.onSpare) {
            s.spare.release();
        }
    }

    /** Graphics on a window's back buffer offer the window's spare image to the buffers cloned from them. */
    static void offerSpare(Graphics2D g, PGSpareImage spare) {
        stateOf(g).spare = spare;
    }

    /**
     * A new buffer for painting without flicker; its copies go to the source graphics. A buffer cloned from
     * a window's back buffer paints on the window's spare image, kept and reused while the window lives,
     * unless a paint that this one nests in has the spare already.
     */
    public Graphics2D mgetClonedBuffer(Graphics2D source, boolean keepContent, int width, int height) {
        if (source == null) {
            return mcreateOffscreenBuffer(width, height);
        }
        width = Math.max(width, 1);
        height = Math.max(height, 1);
        PGDrawState from = state(source);
        BufferedImage spare = from.spare == null || from.image == null ? null
                : from.spare.take(width, height, from.image.getWidth(), from.image.getHeight());
        BufferedImage image = spare != null ? spare : new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        AffineTransform t = source.getTransform();
        int x = (int) -t.getTranslateX();
        int y = (int) -t.getTranslateY();
        boolean copied = keepContent && from.image != null;
        if (spare != null) {
            // What a new buffer would be: nothing beyond its size, black where the source's content is not.
            g.clipRect(0, 0, width, height);
            if (!copied || x > 0 || y > 0 || x + from.image.getWidth() < width || y + from.image.getHeight() < height) {
                g.setColor(Color.BLACK);
                g.fillRect(0, 0, width, height);
            }
        }
        if (copied) {
            g.drawImage(from.image, x, y, null);
        }
        g.setFont(source.getFont());
        attach(g, image, source);
        if (spare != null) {
            PGDrawState s = stateOf(g);
            s.spare = from.spare;
            s.onSpare = true;
        }
        return g;
    }

    public int mgetPixelColor(int image, int x, int y) {
        BufferedImage source = PGImages.get(image);
        if (source == null || x < 0 || y < 0 || x >= source.getWidth() || y >= source.getHeight()) {
            return -1;
        }
        return toColorRef(source.getRGB(x, y));
    }

    public int mgetPixelColor(int x, int y) {
        Robot r = robot();
        return r == null ? -1 : toColorRef(r.getPixelColor(x, y).getRGB());
    }

    private static synchronized Robot robot() {
        if (robot == null && !GraphicsEnvironment.isHeadless()) {
            try {
                robot = new Robot();
            } catch (Exception e) {
                return null;
            }
        }
        return robot;
    }

    public void setupOffscreenBuffer(boolean on) {
        offscreen = on;
    }

    boolean isOffscreen() {
        return offscreen;
    }

    // --- primitives --------------------------------------------------------------------------------------

    public void pdrawBrushFilledChord(Graphics2D g, int x, int y, int w, int h, int x1, int y1, int x2, int y2,
            int image, int fore, int back) {
        brushFill(g, state(g), arc(x, y, w, h, x1, y1, x2, y2, Arc2D.CHORD), image, fore, back);
    }

    public void pdrawBrushFilledEllipse(Graphics2D g, int x, int y, int w, int h, int image, int fore, int back) {
        brushFill(g, state(g), new Ellipse2D.Double(x, y, w, h), image, fore, back);
    }

    public void pdrawBrushFilledPie(Graphics2D g, int x, int y, int w, int h, int x1, int y1, int x2, int y2,
            int image, int fore, int back) {
        brushFill(g, state(g), arc(x, y, w, h, x1, y1, x2, y2, Arc2D.PIE), image, fore, back);
    }

    public void pdrawBrushFilledPolygon(Graphics2D g, int[] xs, int[] ys, int count, int image, int fore, int back) {
        brushFill(g, state(g), polygon(xs, ys, count), image, fore, back);
    }

    public void pdrawBrushFilledRectangle(Graphics2D g, int x, int y, int w, int h, int image, int fore, int back) {
        brushFill(g, state(g), new Rectangle(x, y, w - 1, h - 1), image, fore, back);
    }

    public void pdrawBrushFilledRoundRectangle(Graphics2D g, int x, int y, int w, int h, int rw, int rh, int image,
            int fore, int back) {
        brushFill(g, state(g), new RoundRectangle2D.Double(x, y, w - 1, h - 1, rw, rh), image, fore, back);
    }

    public void pdrawEraseRectangle(Graphics2D g, int x, int y, int w, int h, int colorRef) {
        PGDrawState s = state(g);
        boolean restore = copyMode(g, s);
        g.setColor(toColor(colorRef));
        g.fillRect(Math.min(x, x + w), Math.min(y, y + h), Math.abs(w), Math.abs(h));
        if (restore) {
            applyMode(g, s);
        }
    }

    public void pdrawFillColor(Graphics2D g, int colorRef) {
        state(g).fill = toColor(colorRef);
    }

    public void pdrawFillStyle(Graphics2D g, int style) {
        state(g).fillStyle = style;
    }

    public void pdrawLine(Graphics2D g, int x1, int y1, int x2, int y2) {
        PGDrawState s = state(g);
        if (s.nullPen) {
            return;
        }
        g.setColor(s.pen);
        g.setStroke(s.stroke);
        g.drawLine(x1, y1, x2, y2);
    }

    /** The raster operation of what is drawn next: 13 copies the pen, 7 combines it with the pixels by
     *  exclusive or (drawn twice, an outline is gone again), the other codes 1 to 16 as the client knows them. */
    public void pdrawMode(Graphics2D g, int mode) {
        PGDrawState s = state(g);
        s.mode = mode;
        applyMode(g, s);
    }

    private static void applyMode(Graphics2D g, PGDrawState s) {
        PGRasterOp op = PGRasterOp.of(s.mode);
        if (op != null) {
            g.setPaintMode();
            g.setComposite(op);
        } else if (s.mode == 7) {
            g.setXORMode(Color.BLACK);
        } else {
            g.setPaintMode();
        }
    }

    /** Fills and pictures copy whatever the raster operation, as the client's device contexts do. */
    private static boolean copyMode(Graphics2D g, PGDrawState s) {
        if (s.mode == 13) {
            return false;
        }
        g.setPaintMode();
        return true;
    }

    public void pdrawSwingControl(Graphics2D g, PGWindow window, int x, int y) {
        if (window == null) {
            return;
        }
        // A text peer paints itself on the AWT thread, as Swing wants.
        if (window instanceof PGTextComposite) {
            ((PGTextComposite) window).paintInto(g, x, y);
            return;
        }
        Graphics2D child = (Graphics2D) g.create();
        try {
            child.translate(x, y);
            window.printAll(child);
        } finally {
            child.dispose();
        }
    }

    public void pdrawArc(Graphics2D g, int x, int y, int w, int h, int x1, int y1, int x2, int y2) {
        outline(g, state(g), arc(x, y, w, h, x1, y1, x2, y2, Arc2D.OPEN));
    }

    public void pdrawChord(Graphics2D g, int x, int y, int w, int h, int x1, int y1, int x2, int y2) {
        PGDrawState s = state(g);
        Shape shape = arc(x, y, w, h, x1, y1, x2, y2, Arc2D.CHORD);
        fillShape(g, s, shape);
        outline(g, s, shape);
    }

    public void pdrawEllipse(Graphics2D g, int x, int y, int w, int h) {
        PGDrawState s = state(g);
        Shape shape = new Ellipse2D.Double(x, y, w - 1, h - 1);
        fillShape(g, s, shape);
        outline(g, s, shape);
    }

    public void pdrawFillPolygonRegion(Graphics2D g, int[] xs, int[] ys, int count, int mode) {
        fillShape(g, state(g), polygon(xs, ys, count));
    }

    public void pdrawFilledRectangle(Graphics2D g, int x, int y, int w, int h) {
        PGDrawState s = state(g);
        g.setColor(s.fill);
        g.fillRect(x, y, w, h);
        if (!s.nullPen) {
            g.setColor(s.pen);
            usePen(g, s);
            g.drawRect(x, y, w - 1, h - 1);
        }
    }

    /** Sets the pen's stroke only when it is not the one in use: a new stroke revalidates the pipeline. */
    private static void usePen(Graphics2D g, PGDrawState s) {
        if (g.getStroke() != s.stroke) {
            g.setStroke(s.stroke);
        }
    }

    /** Fills the area around (x, y): kind 0 up to the border colour, kind 1 where the colour is. */
    public void pdrawFloodFill(Graphics2D g, int x, int y, int kind, int colorRef, int cx, int cy, int cw, int ch,
            int ox, int oy) {
        PGDrawState s = state(g);
        BufferedImage image = s.image;
        if (image == null) {
            return;
        }
        Rectangle clip = new Rectangle(cx, cy, cw, ch).intersection(new Rectangle(0, 0, image.getWidth(), image.getHeight()));
        int sx = x + ox;
        int sy = y + oy;
        if (clip.isEmpty() || !clip.contains(sx, sy)) {
            return;
        }
        int target = toColor(colorRef).getRGB() | 0xFF000000;
        int fill = s.fill.getRGB() | 0xFF000000;
        ArrayDeque<Point> todo = new ArrayDeque<>();
        boolean[] seen = new boolean[clip.width * clip.height];
        todo.add(new Point(sx, sy));
        while (!todo.isEmpty()) {
            Point p = todo.poll();
            if (!clip.contains(p)) {
                continue;
            }
            int index = (p.y - clip.y) * clip.width + (p.x - clip.x);
            if (seen[index]) {
                continue;
            }
            seen[index] = true;
            int rgb = image.getRGB(p.x, p.y) | 0xFF000000;
            boolean inside = kind == 1 ? rgb == target : rgb != target;
            if (!inside) {
                continue;
            }
            image.setRGB(p.x, p.y, fill);
            todo.add(new Point(p.x + 1, p.y));
            todo.add(new Point(p.x - 1, p.y));
            todo.add(new Point(p.x, p.y + 1));
            todo.add(new Point(p.x, p.y - 1));
        }
    }

    public void pdrawGrid(Graphics2D g, int x, int y, int w, int h, int dx, int dy, int colorRef) {
        if (dx <= 0 || dy <= 0) {
            return;
        }
        g.setColor(toColor(colorRef));
        for (int py = y; py < y + h; py += dy) {
            for (int px = x; px < x + w; px += dx) {
                g.fillRect(px, py, 1, 1);
            }
        }
    }

    /** The pen: colour, width and style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none). */
    public void pdrawLineAttributes(Graphics2D g, int colorRef, int width, int style) {
        PGDrawState s = state(g);
        float w = Math.max(1, width);
        s.pen = toColor(colorRef);
        s.nullPen = style == 5;
        float[] dash;
        switch (style) {
            case 1: dash = new float[] { 6 * w, 2 * w }; break;
            case 2: dash = new float[] { w, w }; break;
            case 3: dash = new float[] { 6 * w, 2 * w, w, 2 * w }; break;
            case 4: dash = new float[] { 6 * w, 2 * w, w, 2 * w, w, 2 * w }; break;
            default: dash = null; break;
        }
        s.stroke = dash == null ? new BasicStroke(w) : new BasicStroke(w, BasicStroke.CAP_BUTT, BasicStroke.JOIN_MITER, 10f, dash, 0f);
    }

    public void pdrawPie(Graphics2D g, int x, int y, int w, int h, int x1, int y1, int x2, int y2) {
        PGDrawState s = state(g);
        Shape shape = arc(x, y, w, h, x1, y1, x2, y2, Arc2D.PIE);
        fillShape(g, s, shape);
        outline(g, s, shape);
    }

    public void pdrawPoint(Graphics2D g, float x, float y, int colorRef) {
        g.setColor(toColor(colorRef));
        g.fillRect(Math.round(x), Math.round(y), 1, 1);
    }

    public void pdrawPolygon(Graphics2D g, int[] xs, int[] ys, int count) {
        PGDrawState s = state(g);
        Polygon p = polygon(xs, ys, count);
        fillShape(g, s, p);
        outline(g, s, p);
    }

    public void pdrawPolyline(Graphics2D g, int[] xs, int[] ys, int count) {
        PGDrawState s = state(g);
        Polygon p = polygon(xs, ys, count);
        if (s.nullPen || p.npoints == 0) {
            return;
        }
        g.setColor(s.pen);
        g.setStroke(s.stroke);
        g.drawPolyline(p.xpoints, p.ypoints, p.npoints);
    }

    public void pdrawRectangle(Graphics2D g, int x, int y, int w, int h) {
        outline(g, state(g), new Rectangle(x, y, w - 1, h - 1));
    }

    public void pdrawRoundRectangle(Graphics2D g, int x, int y, int w, int h, int rw, int rh) {
        PGDrawState s = state(g);
        Shape shape = new RoundRectangle2D.Double(x, y, w - 1, h - 1, rw, rh);
        fillShape(g, s, shape);
        outline(g, s, shape);
    }

    public void pdrawShapeFill(Graphics2D g, Shape shape) {
        if (shape != null) {
            fillShape(g, state(g), shape);
        }
    }

    /** The canvas's transform, applied after the graphics' own placement. */
    public void psetTransform(Graphics2D g, double m11, double m12, double m21, double m22, int dx, int dy) {
        AffineTransform t = new AffineTransform(state(g).base);
        t.concatenate(new AffineTransform(m11, m12, m21, m22, dx, dy));
        g.setTransform(t);
    }

    public void prestoreTransform(Graphics2D g) {
        g.setTransform(state(g).base);
    }

    // --- regions ---------------------------------------------------------------------------------------------
    // Rectangles stay rectangles: Java2D clips to a rectangle directly but rasterises a general shape at every
    // clip change, so a region is an Area only where an ellipse or a cut makes one.

    private static Area area(Shape shape) {
        return shape == null ? new Area() : new Area(shape);
    }

    private static Rectangle rectangle(Shape shape) {
        return shape instanceof Rectangle ? (Rectangle) shape : null;
    }

    /** The same region, as a rectangle when it is one of whole pixels; empty ones all as (0, 0, 0, 0), as an
     *  empty Area's bounds. */
    private static Shape simplest(Area area) {
        if (area.isEmpty()) {
            return new Rectangle();
        }
        if (!area.isRectangular()) {
            return area;
        }
        Rectangle bounds = area.getBounds();
        return bounds.equals(area.getBounds2D()) ? bounds : area;
    }

    private static Rectangle copy(Rectangle r) {
        return r.isEmpty() ? new Rectangle() : new Rectangle(r);
    }

    public Shape rANDRegions(Shape a, Shape b) {
        Rectangle ra = rectangle(a), rb = rectangle(b);
        if (ra != null && rb != null) {
            return copy(ra.intersection(rb));
        }
        Area result = area(a);
        result.intersect(area(b));
        return simplest(result);
    }

    public Shape rcreateEllipticRegion(int x, int y, int w, int h) {
        return new Area(new Ellipse2D.Double(x, y, w, h));
    }

    public Rectangle rgetBoundingRect(Shape region) {
        return region == null ? null : region.getBounds();
    }

    public boolean risEmpty(Shape region) {
        Rectangle r = rectangle(region);
        return r != null ? r.isEmpty() : region == null || area(region).isEmpty();
    }

    public boolean risPointInRegion(Shape region, int x, int y) {
        return region != null && region.contains(x, y);
    }

    public boolean risRectInRegion(Shape region, int x, int y, int w, int h) {
        return region != null && region.intersects(x, y, w, h);
    }

    public Shape roffsetRegion(Shape region, int dx, int dy) {
        Rectangle r = rectangle(region);
        if (r != null) {
            Rectangle moved = copy(r);
            if (!moved.isEmpty()) {
                moved.translate(dx, dy);
            }
            return moved;
        }
        return simplest(area(region).createTransformedArea(AffineTransform.getTranslateInstance(dx, dy)));
    }

    public Shape rORRegions(Shape a, Shape b) {
        Rectangle ra = rectangle(a), rb = rectangle(b);
        if (ra != null && rb != null && (rb.isEmpty() || ra.contains(rb))) {
            return copy(ra);
        }
        if (ra != null && rb != null && (ra.isEmpty() || rb.contains(ra))) {
            return copy(rb);
        }
        Area result = area(a);
        result.add(area(b));
        return simplest(result);
    }

    public Shape rcreateRectangleRegion(int x, int y, int w, int h) {
        return copy(new Rectangle(x, y, w, h));
    }

    public Shape rsubtractRegions(Shape a, Shape b) {
        Rectangle ra = rectangle(a), rb = rectangle(b);
        if (ra != null && rb != null && !ra.intersects(rb)) {
            return copy(ra);
        }
        Area result = area(a);
        result.subtract(area(b));
        return simplest(result);
    }

    public Shape rXORRegions(Shape a, Shape b) {
        Area result = area(a);
        result.exclusiveOr(area(b));
        return simplest(result);
    }

    /** Clips to the region within the graphics' own area; no region lifts the canvas's clip. */
    public void setClipArea(Graphics2D g, Shape region) {
        PGDrawState s = state(g);
        AffineTransform current = g.getTransform();
        g.setTransform(s.base);
        g.setClip(s.baseClip);
        if (region != null) {
            g.clip(region);
        }
        g.setTransform(current);
    }

    public void setClipRectangle(Graphics2D g, int x, int y, int w, int h) {
        setClipArea(g, new Rectangle(x, y, w, h));
    }

    // --- cursors -------------------------------------------------------------------------------------------------

    /** The client's cursor numbers: arrow, I-beam, wait, cross, the sizing arrows, the hand. */
    public void setCursor(PGWindow window, int id) {
        if (window == null) {
            return;
        }
        int type;
        switch (id) {
            case 32513: type = Cursor.TEXT_CURSOR; break;
            case 32514: case 32650: type = Cursor.WAIT_CURSOR; break;
            case 32515: type = Cursor.CROSSHAIR_CURSOR; break;
            case 32642: type = Cursor.NW_RESIZE_CURSOR; break;
            case 32643: type = Cursor.NE_RESIZE_CURSOR; break;
            case 32644: type = Cursor.E_RESIZE_CURSOR; break;
            case 32645: type = Cursor.N_RESIZE_CURSOR; break;
            case 32646: type = Cursor.MOVE_CURSOR; break;
            case 32649: type = Cursor.HAND_CURSOR; break;
            default: type = Cursor.DEFAULT_CURSOR; break;
        }
        window.setCursor(Cursor.getPredefinedCursor(type));
    }

    public void setCustomCursor(PGWindow window, int image) {
        BufferedImage source = PGImages.get(image);
        if (window == null || source == null || GraphicsEnvironment.isHeadless()) {
            return;
        }
        window.setCursor(Toolkit.getDefaultToolkit().createCustomCursor(source, new Point(0, 0), "custom"));
    }
}
