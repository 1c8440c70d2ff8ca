package vornkit.portableGUI.utility;

import java.awt.Color;
import java.awt.Font;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import javax.swing.JTextPane;
import javax.swing.text.AttributeSet;
import javax.swing.text.BadLocationException;
import javax.swing.text.DefaultStyledDocument;
import javax.swing.text.Document;
import javax.swing.text.Element;
import javax.swing.text.MutableAttributeSet;
import javax.swing.text.SimpleAttributeSet;
import javax.swing.text.StyleConstants;
import javax.swing.text.StyledDocument;
import javax.swing.text.TabSet;
import javax.swing.text.TabStop;
import javax.swing.text.rtf.RTFEditorKit;

/**
 * The text of a text peer with its styles: setting and replacing text (RTF read as styled text in a
 * styled peer), RTF in and out through the JDK's RTF kit, and the character and paragraph formats. A plain
 * peer answers the same operations for its one font. Runs on the AWT thread.
 */
final class PGStyledText {
    static final String BULLET_STYLE = "vorn.bulletStyle";
    static final String BULLET_INDENT = "vorn.bulletIndent";

    private final PGTextComposite peer;
    boolean urlDetect;

    PGStyledText(PGTextComposite peer) {
        this.peer = peer;
    }

    private StyledDocument styledDocument() {
        Document document = peer.text.getDocument();
        return peer.isStyledDocument() ? (StyledDocument) document : null;
    }

    static boolean isRtf(String s) {
        return s != null && s.startsWith("{\\rtf");
    }

    // --- text ----------------------------------------------------------------------------------------

    /** A text that is RTF the kit cannot read leaves the text as it was. */
    void setText(String s) {
        DefaultStyledDocument read = readIfRtf(s);
        if (read != null && peer.isStyledDocument()) {
            dropFinalLineEnd(read);
            peer.adoptDocument(read);
            peer.text.setCaretPosition(0);
            return;
        }
        Document document = peer.text.getDocument();
        try {
            document.remove(0, document.getLength());
        } catch (BadLocationException e) {
            throw new IllegalStateException(e);
        }
        insertAt(s, 0);
        peer.text.setCaretPosition(0);
    }

    /** The RTF kit ends the text with a line end of its own. */
    private static void dropFinalLineEnd(StyledDocument document) {
        int length = document.getLength();
        try {
            if (length > 0 && "\n".equals(document.getText(length - 1, 1))) {
                document.remove(length - 1, 1);
            }
        } catch (BadLocationException e) {
            // The length was just read.
        }
    }

    // The kit knows no tables: a cell ends at a tab and a row at a paragraph's end, so that the cells
    // line up at the tab stops.
    private static final java.util.regex.Pattern CELL_END = java.util.regex.Pattern.compile("\\\\cell(?![a-z])");
    private static final java.util.regex.Pattern ROW_END = java.util.regex.Pattern.compile("\\\\row(?![a-z])");

    static String withTableCells(String rtf) {
        if (!rtf.contains("\\cell")) {
            return rtf;
        }
        String cells = CELL_END.matcher(rtf).replaceAll("\\\\tab ");
        return ROW_END.matcher(cells).replaceAll("\\\\par ");
    }

    /** The RTF read before anything changes, or null for a text that is no RTF of a styled peer. */
    private DefaultStyledDocument readIfRtf(String s) {
        if (!isRtf(s) || peer.kind != PGTextComposite.KIND_STYLED) {
            return null;
        }
        try {
            return read(new ByteArrayInputStream(withTableCells(s).getBytes(StandardCharsets.ISO_8859_1)));
        } catch (IOException e) {
            throw new IllegalArgumentException("the text is no RTF the peer can read", e);
        }
    }

    void replaceSelection(String s) {
        int start = peer.text.getSelectionStart();
        int end = peer.text.getSelectionEnd();
        // RTF the kit cannot read throws here, before the selection goes.
        DefaultStyledDocument read = readIfRtf(s);
        try {
            peer.text.getDocument().remove(start, end - start);
        } catch (BadLocationException e) {
            throw new IllegalStateException(e);
        }
        int before = peer.text.getDocument().getLength();
        if (read != null) {
            copyInto(read, start);
        } else {
            insertAt(s, start);
        }
        int length = peer.text.getDocument().getLength() - before;
        peer.text.setCaretPosition(Math.min(start + length, peer.text.getDocument().getLength()));
    }

    /** Puts text in at a position (clamped to the text); answers how many characters went in. */
    int insertAt(String s, int position) {
        Document document = peer.text.getDocument();
        int at = Math.max(0, Math.min(position, document.getLength()));
        int before = document.getLength();
        if (s == null || s.isEmpty()) {
            return 0;
        }
        // Only a styled peer reads RTF; a text box holds such a text as it is.
        if (!isRtf(s) || peer.kind != PGTextComposite.KIND_STYLED) {
            peer.insert(at, s);
            return document.getLength() - before;
        }
        try {
            copyInto(read(new ByteArrayInputStream(withTableCells(s).getBytes(StandardCharsets.ISO_8859_1))), at);
        } catch (IOException e) {
            throw new IllegalArgumentException("the text is no RTF the peer can read", e);
        }
        return document.getLength() - before;
    }

    private static DefaultStyledDocument read(InputStream in) throws IOException {
        DefaultStyledDocument read = new DefaultStyledDocument();
        try {
            new RTFEditorKit().read(in, read, 0);
        } catch (BadLocationException | RuntimeException e) {
            // The kit's parser throws on some malformed input instead of reporting it.
            throw new IOException(e);
        }
        return read;
    }

    /** Copies a styled text in at a position, with its character and paragraph formats where it can. */
    private void copyInto(StyledDocument from, int at) {
        StyledDocument target = styledDocument();
        String content;
        try {
            content = from.getText(0, from.getLength());
        } catch (BadLocationException e) {
            return;
        }
        // The RTF kit ends the text with a line end of its own.
        if (content.endsWith("\n")) {
            content = content.substring(0, content.length() - 1);
        }
        if (target == null) {
            peer.insert(at, content);
            return;
        }
        try {
            int offset = 0;
            while (offset < content.length()) {
                Element run = from.getCharacterElement(offset);
                int end = Math.min(run.getEndOffset(), content.length());
                target.insertString(at + offset, content.substring(offset, end), run.getAttributes().copyAttributes());
                offset = end;
            }
            offset = 0;
            while (offset < content.length()) {
                Element paragraph = from.getParagraphElement(offset);
                int end = Math.min(paragraph.getEndOffset(), content.length());
                target.setParagraphAttributes(at + offset, Math.max(end - offset, 1), paragraph.getAttributes(), false);
                offset = Math.max(end, offset + 1);
            }
        } catch (BadLocationException e) {
            throw new IllegalStateException(e);
        }
    }

    // --- RTF out and files ------------------------------------------------------------------------------

    /** A range of the text as RTF; a plain peer's in its one font. */
    String rtf(int start, int length) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try {
            writeRtf(out, start, length);
        } catch (IOException e) {
            return "";
        }
        return new String(out.toByteArray(), StandardCharsets.ISO_8859_1);
    }

    private void writeRtf(OutputStream out, int start, int length) throws IOException {
        int textLength = peer.text.getDocument().getLength();
        int from = Math.max(0, Math.min(start, textLength));
        int count = Math.max(0, Math.min(length, textLength - from));
        StyledDocument source = styledDocument();
        if (source == null) {
            source = new DefaultStyledDocument();
            SimpleAttributeSet font = fontAttributes(peer.text.getFont(), peer.text.getForeground());
            try {
                source.insertString(0, peer.textRange(from, count), font);
            } catch (BadLocationException e) {
                throw new IOException(e);
            }
            from = 0;
        }
        try {
            new RTFEditorKit().write(out, source, from, count);
        } catch (BadLocationException e) {
            throw new IOException(e);
        }
    }

    private static SimpleAttributeSet fontAttributes(Font font, Color color) {
        SimpleAttributeSet a = new SimpleAttributeSet();
        StyleConstants.setFontFamily(a, font.getFamily());
        StyleConstants.setFontSize(a, font.getSize());
        StyleConstants.setBold(a, font.isBold());
        StyleConstants.setItalic(a, font.isItalic());
        if (color != null) {
            StyleConstants.setForeground(a, color);
        }
        return a;
    }

    void open(String file, boolean atSelection) {
        try (InputStream in = new FileInputStream(file)) {
            DefaultStyledDocument read = read(in);
            if (!atSelection) {
                setText("");
            }
            int start = peer.text.getSelectionStart();
            peer.text.getDocument().remove(start, peer.text.getSelectionEnd() - start);
            copyInto(read, start);
        } catch (IOException | BadLocationException e) {
            throw new IllegalArgumentException("cannot read " + file, e);
        }
    }

    /** count counts one more than the characters saved; -1 saves to the end. */
    boolean save(String file, int start, int count, boolean plain) {
        int textLength = peer.text.getDocument().getLength();
        int from = Math.max(0, Math.min(start, textLength));
        int length = count < 0 ? textLength - from : Math.max(0, Math.min(count - 1, textLength - from));
        try (OutputStream out = new FileOutputStream(file)) {
            if (plain) {
                out.write(peer.textRange(from, length).getBytes(StandardCharsets.ISO_8859_1));
            } else {
                writeRtf(out, from, length);
            }
            return true;
        } catch (IOException e) {
            return false;
        }
    }

    // --- character formats ------------------------------------------------------------------------------

    StyledCharacterMetrics characterFormat(boolean selection) {
        StyledDocument document = styledDocument();
        if (document == null) {
            Font font = peer.text.getFont();
            return new StyledCharacterMetrics(font.getFamily(), points(font.getSize()), font.isBold(), font.isItalic(),
                    false, false, PGDraw.toColorRef(peer.text.getForeground().getRGB()));
        }
        int start = peer.text.getSelectionStart();
        AttributeSet a = selection && start != peer.text.getSelectionEnd()
                ? document.getCharacterElement(start).getAttributes()
                : ((JTextPane) peer.text).getInputAttributes();
        Font font = document.getFont(a);
        Color color = document.getForeground(a);
        return new StyledCharacterMetrics(font.getFamily(), points(font.getSize()), StyleConstants.isBold(a),
                StyleConstants.isItalic(a), StyleConstants.isUnderline(a), StyleConstants.isStrikeThrough(a),
                PGDraw.toColorRef(color.getRGB()));
    }

    private static int points(int pixels) {
        return Math.round(pixels * 72f / PGFonts.DPI);
    }

    void applyCharacter(Object key, Object value) {
        SimpleAttributeSet a = new SimpleAttributeSet();
        a.addAttribute(key, value);
        applyCharacter(a, true);
    }

    /** To the selection, or to what is typed next at the caret; with selection false to the whole text. A
     *  plain peer changes its one font. */
    void applyCharacter(AttributeSet a, boolean selection) {
        StyledDocument document = styledDocument();
        if (document == null) {
            applyToFont(a);
            return;
        }
        int start = selection ? peer.text.getSelectionStart() : 0;
        int end = selection ? peer.text.getSelectionEnd() : document.getLength();
        if (start != end) {
            document.setCharacterAttributes(start, end - start, a, false);
        }
        if (start == end || !selection) {
            ((JTextPane) peer.text).getInputAttributes().addAttributes(a);
        }
    }

    private void applyToFont(AttributeSet a) {
        Font font = peer.text.getFont();
        int style = font.getStyle();
        if (a.isDefined(StyleConstants.Bold)) {
            style = StyleConstants.isBold(a) ? style | Font.BOLD : style & ~Font.BOLD;
        }
        if (a.isDefined(StyleConstants.Italic)) {
            style = StyleConstants.isItalic(a) ? style | Font.ITALIC : style & ~Font.ITALIC;
        }
        String family = a.isDefined(StyleConstants.FontFamily) ? StyleConstants.getFontFamily(a) : font.getFamily();
        int size = a.isDefined(StyleConstants.FontSize) ? StyleConstants.getFontSize(a) : font.getSize();
        peer.text.setFont(new Font(family, style, size));
        if (a.isDefined(StyleConstants.Foreground)) {
            peer.text.setForeground(StyleConstants.getForeground(a));
        }
    }

    // --- paragraph formats ------------------------------------------------------------------------------

    private AttributeSet paragraph() {
        StyledDocument document = styledDocument();
        return document == null ? SimpleAttributeSet.EMPTY
                : document.getParagraphElement(peer.text.getSelectionStart()).getAttributes();
    }

    /** To the paragraphs of the selection. */
    void applyParagraph(Object key, Object value) {
        StyledDocument document = styledDocument();
        if (document == null) {
            return;
        }
        SimpleAttributeSet a = new SimpleAttributeSet();
        a.addAttribute(key, value);
        int start = peer.text.getSelectionStart();
        document.setParagraphAttributes(start, Math.max(peer.text.getSelectionEnd() - start, 0), a, false);
    }

    /** An aligned plain peer: every paragraph alike. */
    void alignAll(int alignment) {
        StyledDocument document = styledDocument();
        if (document == null) {
            return;
        }
        SimpleAttributeSet a = new SimpleAttributeSet();
        StyleConstants.setAlignment(a, swingAlignment(alignment));
        document.setParagraphAttributes(0, document.getLength() + 1, a, false);
        ((MutableAttributeSet) document.getStyle(javax.swing.text.StyleContext.DEFAULT_STYLE)).addAttributes(a);
    }

    /** 0 left, 1 right, 2 centre, 3 justified. */
    static int swingAlignment(int alignment) {
        switch (alignment) {
            case 1: return StyleConstants.ALIGN_RIGHT;
            case 2: return StyleConstants.ALIGN_CENTER;
            case 3: return StyleConstants.ALIGN_JUSTIFIED;
            default: return StyleConstants.ALIGN_LEFT;
        }
    }

    int alignment() {
        switch (StyleConstants.getAlignment(paragraph())) {
            case StyleConstants.ALIGN_RIGHT: return 1;
            case StyleConstants.ALIGN_CENTER: return 2;
            case StyleConstants.ALIGN_JUSTIFIED: return 3;
            default: return 0;
        }
    }

    /** In points. */
    float indent(Object key) {
        Object value = paragraph().getAttribute(key);
        return value instanceof Float ? (Float) value * 72f / PGFonts.DPI : 0f;
    }

    int bulletStyle() {
        Object value = paragraph().getAttribute(BULLET_STYLE);
        return value instanceof Integer ? (Integer) value : 0;
    }

    float bulletIndent() {
        Object value = paragraph().getAttribute(BULLET_INDENT);
        return value instanceof Float ? (Float) value : 0f;
    }

    void setTabStops(int[] points) {
        TabStop[] stops = new TabStop[points.length];
        for (int i = 0; i < points.length; ++i) {
            stops[i] = new TabStop(points[i] * PGFonts.DPI / 72f);
        }
        applyParagraph(StyleConstants.TabSet, new TabSet(stops));
    }

    int tabStopCount() {
        TabSet tabs = StyleConstants.getTabSet(paragraph());
        return tabs == null ? 0 : tabs.getTabCount();
    }

    /** In points; 0 beyond the tab stops. */
    int tabStop(int index) {
        TabSet tabs = StyleConstants.getTabSet(paragraph());
        if (tabs == null || index < 0 || index >= tabs.getTabCount()) {
            return 0;
        }
        return Math.round(tabs.getTab(index).getPosition() * 72f / PGFonts.DPI);
    }

    // --- replacing ------------------------------------------------------------------------------------

    int replaceAll(String s, String replacement, int start, int end, int flags) {
        if (s == null || s.isEmpty()) {
            return 0;
        }
        String with = replacement == null ? "" : replacement;
        Document document = peer.text.getDocument();
        int count = 0;
        int from = Math.max(start, 0);
        int limit = end < 0 ? document.getLength() : end;
        while (true) {
            int found = PGTextSearch.find(peer.allText(), s, from, limit, flags);
            if (found < 0 || found + s.length() > limit) {
                return count;
            }
            try {
                AttributeSet a = styledDocument() == null ? null
                        : styledDocument().getCharacterElement(found).getAttributes().copyAttributes();
                document.remove(found, s.length());
                document.insertString(found, with, a);
            } catch (BadLocationException e) {
                return count;
            }
            ++count;
            from = found + with.length();
            limit += with.length() - s.length();
        }
    }
}
