package vornkit.portableGUI.utility;

import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.Shape;
import java.awt.geom.AffineTransform;
import java.util.ArrayList;
import java.util.List;

/** Text in a rectangle with the client's format flags (the DT_* values), and text with rotated glyphs. */
final class PGDrawText {
    static final int CENTER = 0x1;
    static final int RIGHT = 0x2;
    static final int VCENTER = 0x4;
    static final int BOTTOM = 0x8;
    static final int WORDBREAK = 0x10;
    static final int SINGLELINE = 0x20;
    static final int EXPANDTABS = 0x40;
    static final int NOCLIP = 0x100;
    static final int CALCRECT = 0x400;
    static final int NOPREFIX = 0x800;
    static final int PATH_ELLIPSIS = 0x4000;
    static final int END_ELLIPSIS = 0x8000;
    static final int WORD_ELLIPSIS = 0x40000;
    static final int HIDEPREFIX = 0x100000;
    static final int PREFIXONLY = 0x200000;
    private static final String ELLIPSIS = "...";

    private PGDrawText() {
    }

    /** One line to draw: its text and the index of its underlined mnemonic, or -1. */
    private static final class Line {
        String text;
        int mnemonic = -1;

        Line(String text) {
            this.text = text;
        }
    }

    static void draw(Graphics2D g, PGDrawState s, String text, int x, int y, int w, int h, int flags) {
        if ((flags & CALCRECT) != 0) {
            return;
        }
        FontMetrics fm = g.getFontMetrics();
        List<Line> lines = layout(fm, text, w, flags);
        int lineHeight = fm.getHeight();
        int top = y;
        if ((flags & SINGLELINE) != 0 && (flags & VCENTER) != 0) {
            top = y + (h - lineHeight) / 2;
        } else if ((flags & SINGLELINE) != 0 && (flags & BOTTOM) != 0) {
            top = y + h - lineHeight;
        }
        Shape clip = g.getClip();
        if ((flags & NOCLIP) == 0) {
            g.clipRect(x, y, w, h);
        }
        g.setColor(s.text);
        for (int i = 0; i < lines.size(); i++) {
            Line line = lines.get(i);
            int width = fm.stringWidth(line.text);
            int left = (flags & CENTER) != 0 ? x + (w - width) / 2 : (flags & RIGHT) != 0 ? x + w - width : x;
            int base = top + i * lineHeight + fm.getAscent();
            if ((flags & PREFIXONLY) == 0) {
                g.drawString(line.text, left, base);
            }
            if (line.mnemonic >= 0 && (flags & HIDEPREFIX) == 0) {
                int from = left + fm.stringWidth(line.text.substring(0, line.mnemonic));
                int to = from + fm.charWidth(line.text.charAt(line.mnemonic));
                g.fillRect(from, base + 1, Math.max(to - from, 1), 1);
            }
        }
        g.setClip(clip);
    }

    private static List<Line> layout(FontMetrics fm, String text, int width, int flags) {
        String plain = text.replace("\r\n", "\n").replace('\r', '\n');
        String[] parts = (flags & SINGLELINE) != 0 ? new String[] { plain.replace('\n', ' ') } : plain.split("\n", -1);
        List<Line> lines = new ArrayList<>();
        for (String part : parts) {
            Line line = (flags & NOPREFIX) != 0 ? new Line(part) : prefixed(part);
            line.text = tabs(fm, line.text, flags);
            if ((flags & WORDBREAK) != 0 && (flags & SINGLELINE) == 0) {
                wrap(fm, line, width, lines);
            } else {
                lines.add(line);
            }
        }
        if ((flags & (END_ELLIPSIS | WORD_ELLIPSIS | PATH_ELLIPSIS)) != 0) {
            for (Line line : lines) {
                shorten(fm, line, width, (flags & PATH_ELLIPSIS) != 0);
            }
        }
        return lines;
    }

    /** "&&" stands for "&"; "&x" underlines x (the last one wins, as a menu shows it). */
    private static Line prefixed(String text) {
        StringBuilder out = new StringBuilder();
        int mnemonic = -1;
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c == '&' && i + 1 < text.length()) {
                i++;
                if (text.charAt(i) != '&') {
                    mnemonic = out.length();
                }
                out.append(text.charAt(i));
            } else if (c != '&') {
                out.append(c);
            }
        }
        Line line = new Line(out.toString());
        line.mnemonic = mnemonic;
        return line;
    }

    /** Tabs stop every eight average characters when expanded; otherwise they count as a blank. */
    private static String tabs(FontMetrics fm, String text, int flags) {
        if (text.indexOf('\t') < 0) {
            return text;
        }
        if ((flags & EXPANDTABS) == 0) {
            return text.replace('\t', ' ');
        }
        int stop = Math.max(fm.charWidth('x') * 8, 1);
        int space = Math.max(fm.charWidth(' '), 1);
        StringBuilder out = new StringBuilder();
        for (char c : text.toCharArray()) {
            if (c != '\t') {
                out.append(c);
                continue;
            }
            int at = fm.stringWidth(out.toString());
            int next = (at / stop + 1) * stop;
            do {
                out.append(' ');
            } while (fm.stringWidth(out.toString()) + space / 2 < next);
        }
        return out.toString();
    }

    private static void wrap(FontMetrics fm, Line line, int width, List<Line> out) {
        String[] words = line.text.split(" ", -1);
        StringBuilder current = new StringBuilder();
        int consumed = 0;
        int mnemonic = line.mnemonic;
        for (String word : words) {
            String candidate = current.length() == 0 ? word : current + " " + word;
            if (current.length() > 0 && fm.stringWidth(candidate) > width) {
                out.add(piece(current.toString(), consumed, mnemonic));
                consumed += current.length() + 1;
                current.setLength(0);
                current.append(word);
            } else {
                current.setLength(0);
                current.append(candidate);
            }
        }
        out.add(piece(current.toString(), consumed, mnemonic));
    }

    private static Line piece(String text, int start, int mnemonic) {
        Line line = new Line(text);
        if (mnemonic >= start && mnemonic < start + text.length()) {
            line.mnemonic = mnemonic - start;
        }
        return line;
    }

    /** A line wider than the rectangle loses characters at its end (or middle, for a path) for "...". */
    private static void shorten(FontMetrics fm, Line line, int width, boolean middle) {
        if (fm.stringWidth(line.text) <= width) {
            return;
        }
        String text = line.text;
        int keep = text.length();
        String shown = ELLIPSIS;
        while (keep > 0) {
            keep--;
            shown = middle ? text.substring(0, (keep + 1) / 2) + ELLIPSIS + text.substring(text.length() - keep / 2)
                    : text.substring(0, keep) + ELLIPSIS;
            if (fm.stringWidth(shown) <= width) {
                break;
            }
        }
        if (line.mnemonic >= (middle ? (keep + 1) / 2 : keep)) {
            line.mnemonic = -1;
        }
        line.text = shown;
    }

    /**
     * Text whose base line runs at the first angle's complement: the canvas passes (text angle - glyph
     * angle, -text angle) in degrees, counter-clockwise. The point is the top-left corner of the first
     * glyph's cell; each glyph stands at the glyph angle, advancing along the text angle.
     */
    static void drawRotated(Graphics2D g, PGDrawState s, String text, int x, int y, int angle1, int angle2) {
        double textAngle = -angle2;
        double glyphAngle = textAngle - angle1;
        AffineTransform saved = g.getTransform();
        FontMetrics fm = g.getFontMetrics();
        g.setColor(s.text);
        if (angle1 == 0) {
            g.rotate(-Math.toRadians(textAngle), x, y);
            g.drawString(text, x, y + fm.getAscent());
            g.setTransform(saved);
            return;
        }
        double along = -Math.toRadians(textAngle);
        double advance = 0;
        for (int i = 0; i < text.length(); i++) {
            String glyph = text.substring(i, i + 1);
            double gx = x + advance * Math.cos(along);
            double gy = y + advance * Math.sin(along);
            g.rotate(-Math.toRadians(glyphAngle), gx, gy);
            g.drawString(glyph, (float) gx, (float) (gy + fm.getAscent()));
            g.setTransform(saved);
            advance += fm.stringWidth(glyph);
        }
    }
}
