package vornkit.portableGUI.utility;

import java.awt.Font;
import java.awt.FontMetrics;

/**
 * The text metrics of a font in the Windows vocabulary the client keeps (tm*), the size and weight it was
 * asked with (sm*) and, from a font dialog, its colour. Measured in the graphics the drawing kit draws
 * into: widths are the advances Java2D draws with.
 */
public class PGFontMetrics {
    public float tmHeight;
    public float tmHeightTextBox;
    public float tmAscent;
    public float tmDescent;
    public float tmInternalLeading;
    public float tmExternalLeading;
    public float tmAveCharWidth;
    public float tmMaxCharWidth;
    public float tmWeight;
    public float tmOverhang;
    public float tmDigitizedAspectX;
    public float tmDigitizedAspectY;
    public int tmFirstChar;
    public int tmLastChar;
    public int tmDefaultChar;
    public int tmBreakChar;
    public boolean tmItalic;
    public boolean tmUnderlined;
    public boolean tmStruckOut;
    public byte tmPitchAndFamily;
    public byte tmCharSet;
    /** The widths of the codes tmFirstChar to tmLastChar of the client's character set. */
    public int[] tmCharWidths = new int[0];
    public float smFontSize;
    public boolean smIsBold;
    public int xcolor;

    private String fontName = "";

    public PGFontMetrics() {
    }

    /** The metrics of a face at a size in points, with the widths of the codes first to last. */
    public PGFontMetrics(String face, float points, boolean bold, boolean italic, int first, int last) {
        this(PGFonts.font(face, points, bold, italic), points, first, last);
    }

    PGFontMetrics(Font font, float points, int first, int last) {
        FontMetrics fm = PGFonts.metricsOf(font);
        fontName = font.getFamily();
        tmAscent = fm.getAscent();
        tmDescent = fm.getDescent();
        tmHeight = tmAscent + tmDescent;
        tmHeightTextBox = fm.getHeight();
        // The em is the font's size in pixels; what the cell holds above it is the internal leading.
        tmInternalLeading = Math.max(0f, tmHeight - font.getSize());
        tmExternalLeading = fm.getLeading();
        tmAveCharWidth = fm.charWidth('x');
        tmMaxCharWidth = fm.getMaxAdvance() > 0 ? fm.getMaxAdvance() : fm.charWidth('W');
        tmWeight = font.isBold() ? 700f : 400f;
        tmOverhang = 0f;
        tmDigitizedAspectX = PGFonts.DPI;
        tmDigitizedAspectY = PGFonts.DPI;
        tmFirstChar = first;
        tmLastChar = last;
        tmDefaultChar = '?';
        tmBreakChar = ' ';
        tmItalic = font.isItalic();
        tmUnderlined = false;
        tmStruckOut = false;
        tmCharSet = 0;  // the client's single-byte set
        smFontSize = points;
        smIsBold = font.isBold();
        int count = first < 0 || last < first ? 0 : (int) Math.min((long) last - first + 1, PGFonts.MAX_WIDTHS);
        tmCharWidths = new int[count];
        for (int i = 0; i < count; i++) {
            tmCharWidths[i] = fm.charWidth(PGFonts.character(first + i));
        }
        tmPitchAndFamily = pitchAndFamily(fm, font.getFamily());
    }

    // Windows' bits: 1 variable pitch, 4 TrueType; the family in the high nibble (0x10 roman, 0x20 swiss,
    // 0x30 modern).
    private static byte pitchAndFamily(FontMetrics fm, String family) {
        boolean fixed = fm.charWidth('i') == fm.charWidth('W');
        String name = family.toLowerCase(java.util.Locale.ROOT);
        int kind = fixed || name.contains("mono") ? 0x30 : name.contains("serif") && !name.contains("sans") ? 0x10 : 0x20;
        return (byte) (kind | 4 | (fixed ? 0 : 1));
    }

    /** The family that draws the font. */
    public String getFontName() {
        return fontName;
    }

    void setFontName(String name) {
        fontName = name == null ? "" : name;
    }
}
