package vornkit.portableGUI.utility;

import java.awt.AWTEvent;
import java.awt.Color;
import java.awt.Component;
import java.awt.EventQueue;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.event.FocusEvent;
import java.awt.event.FocusListener;
import java.awt.event.KeyEvent;
import java.awt.event.MouseEvent;
import java.awt.font.TextAttribute;
import java.awt.geom.Rectangle2D;
import java.lang.reflect.InvocationTargetException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.Consumer;
import java.util.function.Supplier;
import javax.swing.BorderFactory;
import javax.swing.JPasswordField;
import javax.swing.JTextArea;
import javax.swing.JViewport;
import javax.swing.SwingUtilities;
import javax.swing.event.DocumentEvent;
import javax.swing.event.DocumentListener;
import javax.swing.text.AbstractDocument;
import javax.swing.text.AttributeSet;
import javax.swing.text.BadLocationException;
import javax.swing.text.DefaultCaret;
import javax.swing.text.Document;
import javax.swing.text.DocumentFilter;
import javax.swing.text.JTextComponent;
import javax.swing.text.SimpleAttributeSet;
import javax.swing.text.StyleConstants;
import javax.swing.text.StyledDocument;
import javax.swing.undo.UndoManager;
import javax.swing.undo.UndoableEdit;

/**
 * The peer of a text box (kind 1 plain, 3 password) and of a rich-text control (kind 2 styled). A Swing
 * text component sits in a viewport without scroll bars of its own: the client draws the scroll bars and
 * scrolls the text through this peer, which tells it of every scroll the text makes itself (event 2009).
 * The client's calls come on the application's event thread and run on the AWT thread, as Swing wants.
 * Keys wait on the AWT thread until the application has decided about each one (PGHeldInput).
 */
public class PGTextComposite extends PGWindow {
    static final int KIND_PLAIN = 1;
    static final int KIND_STYLED = 2;
    static final int KIND_PASSWORD = 3;
    // The edit-control style bits the peer reads when it is made.
    private static final int ES_CENTER = 0x1;
    private static final int ES_RIGHT = 0x2;
    private static final int ES_AUTOHSCROLL = 0x80;
    private static final int ES_READONLY = 0x800;

    final int kind;
    final JTextComponent text;
    // The viewport bounds the text's own layout, as a scroll pane would: without it Swing looks for the
    // layout's root up to the frame, which is no Swing component, and fails there.
    final JViewport viewport = new JViewport() {
        @Override
        public boolean isValidateRoot() {
            return true;
        }
    };
    final PGUndo undo = new PGUndo();
    private final PGHeldInput held = new PGHeldInput();
    private final PGStyledText styled;
    private int maxLength;
    // True while the client changes the text: the maximum length bounds only what the user enters.
    private boolean clientEdit;
    private boolean keepSelection = true;
    private boolean ignoreTab;
    private int zoom = 100;
    private int lastScrollX;
    private int lastFirstLine;
    private Rectangle dirty;
    // The AWT thread's: no change of the text since its last layout.
    private boolean laidOut;
    // The text and the selection (start in the high half, end in the low; -1 unknown) as last read on the
    // AWT thread, forgotten there on every change: the application's thread reads them without a round
    // trip while the AWT thread owes it no work on the text.
    private volatile String knownText;
    private volatile long knownSelection = -1;
    // Work the AWT thread owes the application's thread: key decisions on their way back, and a mouse
    // event the application has been given but the text not yet.
    private final AtomicInteger owed = new AtomicInteger();

    public PGTextComposite() {
        this(null, KIND_PLAIN, 0, "");
    }

    PGTextComposite(PGApplication application) {
        this(application, KIND_PLAIN, 0, "");
    }

    PGTextComposite(PGApplication application, int kind, int style, String initial) {
        super(application);
        this.kind = kind;
        boolean aligned = (style & (ES_CENTER | ES_RIGHT)) != 0;
        if (kind == KIND_PASSWORD) {
            PGTextInputs.Password password = new PGTextInputs.Password(this);
            password.setEchoChar('*');
            text = password;
        } else if (kind == KIND_STYLED || aligned) {
            text = new PGTextInputs.Styled(this);
        } else {
            PGTextInputs.Plain plain = new PGTextInputs.Plain(this);
            plain.setLineWrap((style & ES_AUTOHSCROLL) == 0);
            plain.setWrapStyleWord(true);
            text = plain;
        }
        styled = new PGStyledText(this);
        if (aligned && kind != KIND_STYLED) {
            styled.alignAll((style & ES_CENTER) != 0 ? 2 : 1);
        }
        text.setBorder(BorderFactory.createEmptyBorder());
        text.setMargin(new java.awt.Insets(0, 0, 0, 0));
        text.setFocusTraversalKeysEnabled(false);
        text.setEditable((style & ES_READONLY) == 0);
        text.setCaret(new Caret());
        text.getCaret().setBlinkRate(0);
        setFocusable(false);
        watchDocument(text.getDocument());
        text.addCaretListener(e -> knownSelection = -1);
        text.addFocusListener(new FocusListener() {
            @Override public void focusGained(FocusEvent e) { forwardFocus(e); }
            @Override public void focusLost(FocusEvent e) { forwardFocus(e); }
        });
        viewport.setScrollMode(JViewport.SIMPLE_SCROLL_MODE);
        viewport.setView(text);
        viewport.addChangeListener(e -> reportScroll());
        add(viewport);
        if (initial != null && !initial.isEmpty()) {
            setText(initial);
            undo.discardAllEdits();
        }
    }

    /** Keeps the selection shown without the focus when the selection style asks for it. */
    private final class Caret extends DefaultCaret {
        @Override
        public void focusLost(FocusEvent e) {
            super.focusLost(e);
            if (keepSelection) {
                setSelectionVisible(true);
            }
        }
    }

    private void watchDocument(Document document) {
        document.addUndoableEditListener(undo);
        document.addDocumentListener(new DocumentListener() {
            @Override public void insertUpdate(DocumentEvent e) { changed(); }
            @Override public void removeUpdate(DocumentEvent e) { changed(); }
            @Override public void changedUpdate(DocumentEvent e) { changed(); }
        });
        if (document instanceof AbstractDocument) {
            ((AbstractDocument) document).setDocumentFilter(new LengthLimit());
        }
    }

    /**
     * A styled text read whole takes the place of the text's document: copying a large text run by run
     * into the old document costs one change report and one edit for every run.
     */
    void adoptDocument(StyledDocument document) {
        undo.discardAllEdits();
        watchDocument(document);
        text.setDocument(document);
        undo.discardAllEdits();
        changed();
    }

    /** The user may not type beyond the maximum length; the client may. */
    private final class LengthLimit extends DocumentFilter {
        @Override
        public void insertString(FilterBypass fb, int offset, String string, AttributeSet attrs)
                throws BadLocationException {
            replace(fb, offset, 0, string, attrs);
        }

        @Override
        public void replace(FilterBypass fb, int offset, int length, String string, AttributeSet attrs)
                throws BadLocationException {
            String added = string == null ? "" : string;
            if (!clientEdit && maxLength > 0) {
                int room = maxLength - (fb.getDocument().getLength() - length);
                if (room < added.length()) {
                    added = added.substring(0, Math.max(room, 0));
                }
            }
            fb.replace(offset, length, added, attrs);
        }
    }

    private void changed() {
        cachedRows = null;
        knownText = null;
        knownSelection = -1;
        // Only the user's edits are news to the application; its own calls it knows of.
        if (kind == KIND_STYLED && !clientEdit) {
            enqueue(new PGTextChangeEvent(this));
        }
        laidOut = false;
        EventQueue.invokeLater(this::layoutIfChanged);
    }

    // --- running on the AWT thread ------------------------------------------------------------------

    /** Runs the client's call on the AWT thread and answers its result; what it throws is the call's. */
    <T> T swing(Supplier<T> work) {
        if (EventQueue.isDispatchThread()) {
            return settled(work);
        }
        Object[] answer = new Object[1];
        try {
            EventQueue.invokeAndWait(() -> answer[0] = settled(work));
        } catch (InvocationTargetException e) {
            Throwable cause = e.getCause();
            throw cause instanceof RuntimeException ? (RuntimeException) cause : new IllegalStateException(cause);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return null;
        }
        @SuppressWarnings("unchecked")
        T result = (T) answer[0];
        return result;
    }

    void swingRun(Runnable work) {
        swing(() -> {
            work.run();
            return null;
        });
    }

    /**
     * Runs a client's call that answers nothing and cannot fail on the AWT thread without waiting for it;
     * a later call or query runs after it, as the AWT thread owes it until it has run.
     */
    void swingLater(Runnable work) {
        if (EventQueue.isDispatchThread()) {
            swingRun(work);
            return;
        }
        owed.incrementAndGet();
        EventQueue.invokeLater(() -> {
            try {
                swingRun(work);
            } finally {
                owed.decrementAndGet();
            }
        });
    }

    private <T> T settled(Supplier<T> work) {
        boolean was = clientEdit;
        clientEdit = true;
        try {
            layoutIfChanged();
            return work.get();
        } finally {
            clientEdit = was;
            layoutText();
            remember();
        }
    }

    /** AWT thread: keeps the text and the selection for the application's queries. */
    private void remember() {
        if (knownText == null) {
            knownText = allText();
        }
        if (knownSelection == -1) {
            knownSelection = selectionNow();
        }
    }

    private long selectionNow() {
        return (long) text.getSelectionStart() << 32 | (text.getSelectionEnd() & 0xFFFFFFFFL);
    }

    /** The selection packed as knownSelection keeps it, without a round trip when it is known. */
    private long selection() {
        long known = owed.get() == 0 ? knownSelection : -1;
        if (known != -1) {
            return known;
        }
        return swing(this::selectionNow);
    }

    /** Gives the text its size in the viewport now, so that lines and extents are those it shows. */
    void layoutText() {
        viewport.doLayout();
        text.doLayout();
        laidOut = true;
        reportScroll();
    }

    /**
     * The layout again only when the text changed since the last one: a long line is measured whole by
     * each layout. A call's work is always followed by a layout, as it may change the font or the size.
     */
    private void layoutIfChanged() {
        if (laidOut) {
            reportScroll();
            return;
        }
        layoutText();
    }

    // --- geometry and painting ----------------------------------------------------------------------

    private final Point textOffset = new Point();

    @Override
    public void setBounds(int x, int y, int width, int height) {
        super.setBounds(x, y, width, height);
        if (text != null) {
            swingRun(this::placeViewport);
        }
    }

    private void placeViewport() {
        viewport.setBounds(textOffset.x, textOffset.y, Math.max(getWidth() - textOffset.x, 0),
                Math.max(getHeight() - textOffset.y, 0));
        layoutText();
    }

    /** Paints the peer into a form's buffer at x, y (the drawing kit's pdrawSwingControl). */
    void paintInto(Graphics2D g, int x, int y) {
        Runnable paint = () -> {
            Graphics2D child = (Graphics2D) g.create();
            try {
                child.translate(x, y);
                child.clipRect(0, 0, getWidth(), getHeight());
                child.setColor(text.getBackground());
                child.fillRect(0, 0, getWidth(), getHeight());
                child.translate(viewport.getX(), viewport.getY());
                layoutIfChanged();
                viewport.paint(child);
            } finally {
                child.dispose();
            }
        };
        if (EventQueue.isDispatchThread()) {
            paint.run();
            return;
        }
        try {
            EventQueue.invokeAndWait(paint);
        } catch (InvocationTargetException e) {
            PGRuntime.logThrowable("PGTextComposite.paintInto", e.getCause());
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** A repaint the text asks for becomes a paint of that area of the form, several at once in one. */
    void textRepainted(int x, int y, int width, int height) {
        // Swing may ask for a repaint on any thread; the areas are gathered on the AWT thread.
        if (!EventQueue.isDispatchThread()) {
            EventQueue.invokeLater(() -> textRepainted(x, y, width, height));
            return;
        }
        Rectangle area = new Rectangle(x, y, Math.max(width, 1), Math.max(height, 1));
        Point view = viewport.getViewPosition();
        area.translate(viewport.getX() - view.x, viewport.getY() - view.y);
        boolean first = dirty == null;
        dirty = first ? area : dirty.union(area);
        if (first) {
            EventQueue.invokeLater(() -> {
                Rectangle r = dirty.intersection(new Rectangle(0, 0, getWidth(), getHeight()));
                dirty = null;
                if (!r.isEmpty()) {
                    invalidate(r.x, r.y, r.width, r.height);
                }
            });
        }
    }

    @Override
    public void setBackground(Color color) {
        super.setBackground(color);
        if (text != null) {
            text.setBackground(color);
            viewport.setBackground(color);
        }
    }

    @Override
    public void setForeground(Color color) {
        super.setForeground(color);
        if (text != null) {
            text.setForeground(color);
            text.setCaretColor(color);
        }
    }

    @Override
    public void setEnabled(boolean enabled) {
        super.setEnabled(enabled);
        if (text != null) {
            text.setEnabled(enabled);
        }
    }

    @Override
    public boolean requestFocusInWindow() {
        return swing(text::requestFocusInWindow);
    }

    // --- input held until the application has decided ------------------------------------------------

    /** AWT thread: a key of the text; it goes to the application and waits for its answer. */
    void keyArrived(KeyEvent e, Consumer<AWTEvent> deliver) {
        if (application == null) {
            deliver.accept(e);
            return;
        }
        e.consume();
        KeyEvent copy = new KeyEvent(this, e.getID(), e.getWhen(), e.getModifiersEx(), e.getKeyCode(),
                e.getKeyChar(), e.getKeyLocation());
        PGHeldInput.Entry entry = held.holdKey(copy, approved -> releaseKey((KeyEvent) approved, deliver));
        boolean posted = application.enqueueTask(() -> {
            int answer = application.deliver(copy);
            // A decision that lets nothing act on the text leaves the known text and selection true, so
            // that the typed character after its press is checked without a round trip.
            boolean acts = answer == 1 && !isInert(copy);
            if (acts) {
                owed.incrementAndGet();
            }
            EventQueue.invokeLater(() -> {
                try {
                    held.decide(entry, answer);
                } finally {
                    if (acts) {
                        owed.decrementAndGet();
                    }
                }
            });
        });
        if (!posted) {
            held.decide(entry, 0);
        }
    }

    /** A press or release of a printable key without Ctrl, Alt or Meta: the text has no binding for it. */
    private static boolean isInert(KeyEvent key) {
        if (key.getID() != KeyEvent.KEY_PRESSED && key.getID() != KeyEvent.KEY_RELEASED) {
            return false;
        }
        int commands = KeyEvent.CTRL_DOWN_MASK | KeyEvent.ALT_DOWN_MASK | KeyEvent.META_DOWN_MASK
                | KeyEvent.ALT_GRAPH_DOWN_MASK;
        char c = key.getKeyChar();
        return (key.getModifiersEx() & commands) == 0 && c != KeyEvent.CHAR_UNDEFINED && c >= ' ' && c != 0x7F;
    }

    /** The approved key, with the character the application may have changed, reaches the text itself. */
    private void releaseKey(KeyEvent approved, Consumer<AWTEvent> deliver) {
        char c = approved.getKeyChar();
        if (approved.getID() == KeyEvent.KEY_TYPED && c == KeyEvent.CHAR_UNDEFINED) {
            return;
        }
        if (ignoreTab && (c == '\t' || approved.getKeyCode() == KeyEvent.VK_TAB)) {
            return;
        }
        deliver.accept(new KeyEvent(text, approved.getID(), approved.getWhen(), approved.getModifiersEx(),
                approved.getKeyCode(), c, approved.getKeyLocation()));
    }

    /** AWT thread: a mouse event of the text goes to the application as the peer's, and to the text after
     *  the keys that wait. */
    void mouseArrived(MouseEvent e, Consumer<AWTEvent> deliver) {
        owed.incrementAndGet();
        // Held behind keys, the event stays owed until it reaches the text: a key decided as inert does
        // not cover it.
        boolean waits = !held.isEmpty();
        if (waits) {
            owed.incrementAndGet();
        }
        try {
            if (application != null) {
                enqueue(SwingUtilities.convertMouseEvent(text, e, this));
            }
            held.mouse(e, waits ? released -> {
                try {
                    deliver.accept(released);
                } finally {
                    owed.decrementAndGet();
                }
            } : deliver);
        } finally {
            owed.decrementAndGet();
        }
    }

    private void forwardFocus(FocusEvent e) {
        Component opposite = e.getOppositeComponent();
        if (opposite != null && opposite.getParent() instanceof JViewport
                && opposite.getParent().getParent() instanceof PGTextComposite) {
            opposite = opposite.getParent().getParent();
        }
        enqueue(new FocusEvent(this, e.getID(), e.isTemporary(), opposite));
    }

    // --- scrolling --------------------------------------------------------------------------------

    /** Tells the application when the text has scrolled: 0 with the horizontal position in pixels, 1 with
     *  the first visible line. */
    private void reportScroll() {
        if (text == null) {
            return;
        }
        int x = viewport.getViewPosition().x;
        int line = getFirstLineNow();
        if (x != lastScrollX) {
            lastScrollX = x;
            enqueue(new PGScrollEvent(this, 0, x));
        }
        if (line != lastFirstLine) {
            lastFirstLine = line;
            enqueue(new PGScrollEvent(this, 1, line));
        }
    }

    private void scrollTo(int x, int y) {
        Rectangle2D size = new Rectangle(text.getSize());
        int maxX = Math.max((int) size.getWidth() - viewport.getWidth(), 0);
        int maxY = Math.max((int) size.getHeight() - viewport.getHeight(), 0);
        viewport.setViewPosition(new Point(Math.max(0, Math.min(x, maxX)), Math.max(0, Math.min(y, maxY))));
    }

    // --- lines ------------------------------------------------------------------------------------

    /** The rows the text shows: their first offsets, tops and heights. Without a layout, its lines. */
    static final class Rows {
        final List<Integer> starts = new ArrayList<>();
        final List<Integer> tops = new ArrayList<>();
        final List<Integer> heights = new ArrayList<>();

        int lineOf(int offset) {
            int line = 0;
            for (int i = 0; i < starts.size() && starts.get(i) <= offset; ++i) {
                line = i;
            }
            return line;
        }

        int count() {
            return starts.size();
        }
    }

    // The rows of the text as last laid out, until the text, its width or its font changes.
    private Rows cachedRows;
    private int cachedWidth;
    private Font cachedFont;

    Rows rows() {
        if (cachedRows == null || cachedWidth != text.getWidth() || cachedFont != text.getFont()) {
            cachedRows = measureRows();
            cachedWidth = text.getWidth();
            cachedFont = text.getFont();
        }
        return cachedRows;
    }

    /**
     * Each line's rows, the next row's first offset found by halving: a position's place costs as much
     * as the line before it, so a walk over every offset would grow with the square of a long line.
     */
    private Rows measureRows() {
        Rows rows = new Rows();
        Document document = text.getDocument();
        javax.swing.text.Element root = document.getDefaultRootElement();
        int lastTop = Integer.MIN_VALUE;
        for (int i = 0; i < root.getElementCount(); ++i) {
            javax.swing.text.Element line = root.getElement(i);
            int start = line.getStartOffset();
            int last = Math.min(line.getEndOffset() - 1, document.getLength());
            Rectangle2D end = placeOf(last);
            if (end == null) {
                return logicalLines(document);
            }
            int endTop = (int) Math.round(end.getY());
            while (true) {
                Rectangle2D r = placeOf(start);
                if (r == null) {
                    return logicalLines(document);
                }
                int top = (int) Math.round(r.getY());
                if (top > lastTop) {
                    rows.starts.add(start);
                    rows.tops.add(top);
                    rows.heights.add((int) Math.round(r.getHeight()));
                    lastTop = top;
                }
                if (endTop <= top || start >= last) {
                    break;
                }
                int low = start + 1;
                int high = last;
                while (low < high) {
                    int middle = (low + high) >>> 1;
                    Rectangle2D m = placeOf(middle);
                    if (m == null) {
                        return logicalLines(document);
                    }
                    if ((int) Math.round(m.getY()) > top) {
                        high = middle;
                    } else {
                        low = middle + 1;
                    }
                }
                start = low;
            }
        }
        return rows;
    }

    private Rectangle2D placeOf(int offset) {
        try {
            return text.modelToView2D(offset);
        } catch (BadLocationException e) {
            return null;
        }
    }

    private static Rows logicalLines(Document document) {
        Rows rows = new Rows();
        javax.swing.text.Element root = document.getDefaultRootElement();
        for (int i = 0; i < root.getElementCount(); ++i) {
            rows.starts.add(root.getElement(i).getStartOffset());
            rows.tops.add(i);
            rows.heights.add(0);
        }
        return rows;
    }

    private int getFirstLineNow() {
        Rows rows = rows();
        int top = viewport.getViewPosition().y;
        int line = 0;
        for (int i = 0; i < rows.count(); ++i) {
            if (rows.tops.get(i) <= top) {
                line = i;
            }
        }
        return line;
    }

    /** The text of a row without its line end; empty beyond the rows. */
    String rowText(Rows rows, int line) {
        if (line < 0 || line >= rows.count()) {
            return "";
        }
        int start = rows.starts.get(line);
        int end = line + 1 < rows.count() ? rows.starts.get(line + 1) : text.getDocument().getLength();
        String row = textRange(start, end - start);
        return row.endsWith("\n") ? row.substring(0, row.length() - 1) : row;
    }

    String textRange(int start, int length) {
        try {
            return text.getDocument().getText(start, length);
        } catch (BadLocationException e) {
            return "";
        }
    }

    String allText() {
        return textRange(0, text.getDocument().getLength());
    }

    // --- the plain-text operations -------------------------------------------------------------------

    public void append(String s) {
        swingRun(() -> insert(text.getDocument().getLength(), s));
    }

    void insert(int offset, String s) {
        try {
            text.getDocument().insertString(offset, s == null ? "" : s, null);
        } catch (BadLocationException e) {
            throw new IllegalArgumentException(e);
        }
    }

    /** A password's text is never copied out. */
    public void copy() {
        swingRun(() -> {
            if (!PGTextClipboard.isLocal()) {
                text.copy();
            } else if (!isPassword() && text.getSelectionStart() != text.getSelectionEnd()) {
                PGTextClipboard.put(textRange(text.getSelectionStart(), text.getSelectionEnd() - text.getSelectionStart()));
            }
        });
    }

    public void cut() {
        swingRun(() -> {
            if (!PGTextClipboard.isLocal()) {
                text.cut();
            } else if (!isPassword() && text.isEditable() && text.getSelectionStart() != text.getSelectionEnd()) {
                copy();
                styled.replaceSelection("");
            }
        });
    }

    /** Clipboard text the user pastes keeps to the maximum length. */
    public void paste() {
        swingRun(() -> {
            clientEdit = false;
            if (!PGTextClipboard.isLocal()) {
                text.paste();
                return;
            }
            String pasted = PGTextClipboard.take();
            if (text.isEditable() && pasted != null) {
                styled.replaceSelection(pasted);
            }
        });
    }

    /**
     * The position of s between start and end (end -1: the end of the text; an end before the start
     * searches backwards), or -1. Flags: 2 whole words only, 4 case as given.
     */
    public int find(String s, int start, int end, int flags) {
        return swing(() -> PGTextSearch.find(allText(), s, start, end, flags));
    }

    public StyledCharacterMetrics styleGetCharacterFormat(boolean selection) {
        return swing(() -> styled.characterFormat(selection));
    }

    public int getCurrentLine() {
        return swing(() -> rows().lineOf(text.getCaretPosition()));
    }

    public int getFirstLine() {
        return swing(this::getFirstLineNow);
    }

    public int getLineCount() {
        return swing(() -> Math.max(rows().count(), 1));
    }

    /** Axis: false horizontal, true vertical; which: 0 minimum, 1 position, 2 visible extent, 3 total. */
    public int getScrollExtent(boolean vertical, int which) {
        return swing(() -> {
            Point view = viewport.getViewPosition();
            switch (which) {
                case 1: return vertical ? view.y : view.x;
                case 2: return vertical ? viewport.getHeight() : viewport.getWidth();
                case 3: return vertical ? text.getHeight() : text.getWidth();
                default: return 0;
            }
        });
    }

    public int getSelectionEnd() {
        return (int) selection();
    }

    public int getSelectionStart() {
        return (int) (selection() >> 32);
    }

    public String getSelectedText() {
        return swing(() -> textRange(text.getSelectionStart(), text.getSelectionEnd() - text.getSelectionStart()));
    }

    public String getText() {
        String known = owed.get() == 0 ? knownText : null;
        return known != null ? known : swing(this::allText);
    }

    public void rtfOpen(String file) {
        swingRun(() -> styled.open(file, false));
    }

    public void rtfOpenSelection(String file) {
        swingRun(() -> styled.open(file, true));
    }

    /** Writes count - 1 characters from start (count -1: to the end) as RTF, or as plain text. */
    public boolean rtfSave(String file, int start, int count, boolean plain) {
        return swing(() -> styled.save(file, start, count, plain));
    }

    public void styleRedo() {
        swingRun(() -> {
            if (undo.canRedo()) {
                undo.redo();
            }
        });
    }

    /** RTF in a styled peer is read as styled text; the caret goes after what was put in. */
    public void replaceSelection(String s) {
        swingRun(() -> styled.replaceSelection(s));
    }

    public void scrollCaretIntoView(boolean flag) {
        swingRun(() -> {
            try {
                Rectangle2D r = text.modelToView2D(text.getCaretPosition());
                if (r != null) {
                    text.scrollRectToVisible(r.getBounds());
                }
            } catch (BadLocationException e) {
                // A caret is always inside the text.
            }
        });
    }

    /** Bar 1 sideways by pixels, bar 2 up or down by lines. */
    public void scrollText(int bar, int difference) {
        swingRun(() -> {
            Point view = viewport.getViewPosition();
            if (bar == 1) {
                scrollTo(view.x + difference, view.y);
                return;
            }
            Rows rows = rows();
            int target = Math.max(0, Math.min(getFirstLineNow() + difference, rows.count() - 1));
            scrollTo(view.x, rows.tops.get(target));
        });
    }

    /** Bar 1 sideways, bar 2 up or down, by pixels. */
    public void scrollTextPage(int bar, int difference) {
        swingRun(() -> {
            Point view = viewport.getViewPosition();
            if (bar == 1) {
                scrollTo(view.x + difference, view.y);
            } else {
                scrollTo(view.x, view.y + difference);
            }
        });
    }

    /** Selects start to end, either way round; equal positions put the caret there. */
    public void select(int start, int end) {
        swingLater(() -> {
            int length = text.getDocument().getLength();
            int from = start < 0 ? length : Math.min(start, length);
            int to = end < 0 ? length : Math.min(end, length);
            text.setCaretPosition(from);
            text.moveCaretPosition(to);
        });
    }

    public void selectAll() {
        swingRun(text::selectAll);
    }

    /** Puts the caret at the character under a point of the peer. */
    public void selectAtPosition(int x, int y) {
        swingRun(() -> {
            Point view = viewport.getViewPosition();
            int offset = text.viewToModel2D(new Point(x - viewport.getX() + view.x, y - viewport.getY() + view.y));
            if (offset >= 0) {
                text.setCaretPosition(offset);
            }
        });
    }

    /** Sets the text and answers whether the peer holds exactly that text now. */
    public boolean setAndTestText(String s) {
        return swing(() -> {
            styled.setText(s);
            return allText().equals(s == null ? "" : s);
        });
    }

    public void setDisabledTextColor(int colorRef) {
        swingRun(() -> text.setDisabledTextColor(PGDraw.toColor(colorRef)));
    }

    public void setEditable(boolean editable) {
        swingRun(() -> text.setEditable(editable));
    }

    public void setFont(String face, float points, boolean bold, boolean italic, boolean underline,
            boolean strikeOut) {
        swingRun(() -> {
            Font font = PGFonts.font(face, points, bold, italic);
            Map<TextAttribute, Object> lines = new HashMap<>();
            if (underline) {
                lines.put(TextAttribute.UNDERLINE, TextAttribute.UNDERLINE_ON);
            }
            if (strikeOut) {
                lines.put(TextAttribute.STRIKETHROUGH, TextAttribute.STRIKETHROUGH_ON);
            }
            text.setFont(lines.isEmpty() ? font : font.deriveFont(lines));
        });
    }

    /** 0 or less: no limit. */
    public void setMaxLength(int length) {
        swingRun(() -> maxLength = length);
    }

    /** 0 keeps the selection shown without the focus; the others hide it then. */
    public void setSelectionStyle(int style) {
        swingRun(() -> keepSelection = style == 0);
    }

    /** Sets the whole text (RTF in a styled peer is read as such) with the caret at the start. */
    public void setText(String s) {
        swingRun(() -> styled.setText(s));
    }

    /** Moves the text within the peer, by x to the right and y down. */
    public void setTextOffset(int x, int y) {
        swingRun(() -> {
            textOffset.setLocation(Math.max(x, 0), Math.max(y, 0));
            placeViewport();
        });
    }

    // --- the styled-text operations ------------------------------------------------------------------

    public boolean styleCanRedo() {
        return swing(undo::canRedo);
    }

    public boolean styleCanUndo() {
        return swing(undo::canUndo);
    }

    public boolean styleCanPasteFromClipboard() {
        return swing(() -> text.isEditable() && PGTextClipboard.hasText());
    }

    public String styleGetLine(int line) {
        return swing(() -> rowText(rows(), line));
    }

    public int styleGetLineFromCharacterIndex(int index) {
        return swing(() -> rows().lineOf(Math.max(index, 0)));
    }

    /** In points; 0 beyond the rows. */
    public int styleGetLineHeight(int line) {
        return swing(() -> {
            Rows rows = rows();
            if (line < 0 || line >= rows.count()) {
                return 0;
            }
            int pixels = rows.heights.get(line);
            return Math.round(pixels * 72f / PGFonts.DPI);
        });
    }

    /** The offset where a row begins, or -1 beyond the rows. */
    public int styleGetLineIndex(int line) {
        return swing(() -> {
            Rows rows = rows();
            return line < 0 || line >= rows.count() ? -1 : rows.starts.get(line);
        });
    }

    public int styleGetLineLength(int line) {
        return swing(() -> rowText(rows(), line).length());
    }

    public String styleGetLineRTF(int line) {
        return swing(() -> {
            Rows rows = rows();
            if (line < 0 || line >= rows.count()) {
                return "";
            }
            int start = rows.starts.get(line);
            return styled.rtf(start, rowText(rows, line).length());
        });
    }

    public int styleGetParagraphAlignment() {
        return swing(styled::alignment);
    }

    public float styleGetParagraphBulletIndent() {
        return swing(styled::bulletIndent);
    }

    public int styleGetParagraphBulletStyle() {
        return swing(styled::bulletStyle);
    }

    public float styleGetParagraphFirstLineIndent() {
        return swing(() -> styled.indent(StyleConstants.FirstLineIndent));
    }

    public float styleGetParagraphLeftIndent() {
        return swing(() -> styled.indent(StyleConstants.LeftIndent));
    }

    public float styleGetParagraphRightIndent() {
        return swing(() -> styled.indent(StyleConstants.RightIndent));
    }

    public int styleGetParagraphTabStop(int index) {
        return swing(() -> styled.tabStop(index));
    }

    public int styleGetParagraphTabStopCount() {
        return swing(styled::tabStopCount);
    }

    public String styleGetSelectedText() {
        return getSelectedText();
    }

    public String styleGetSelectedTextRTF() {
        return swing(() -> styled.rtf(text.getSelectionStart(), text.getSelectionEnd() - text.getSelectionStart()));
    }

    public String styleGetText() {
        return getText();
    }

    public String styleGetTextInRTF() {
        return swing(() -> styled.rtf(0, text.getDocument().getLength()));
    }

    /** In percent; 100 shows the text at its own size. */
    public int styleGetZoom() {
        return swing(() -> zoom);
    }

    public int styleRedoActionInt() {
        return swing(() -> PGUndo.actionOf(undo.nextRedo()));
    }

    /** Replaces every s between start and end (flags as find's) and answers how many were replaced. */
    public int styleReplace(String s, String replacement, int start, int end, int flags) {
        return swing(() -> styled.replaceAll(s, replacement, start, end, flags));
    }

    public void styleReplaceSelectionRTF(String rtf) {
        swingRun(() -> styled.replaceSelection(rtf));
    }

    /**
     * The character format of the selection (or, with the flag false, of the whole text): a face (null
     * keeps it), a size in points (0 keeps it), a colour and the four styles as 0 or 1.
     */
    public void styleSetCharacterFormat(boolean selection, String face, int points, int colorRef, int bold,
            int italic, int underline, int strikeThrough) {
        swingRun(() -> {
            SimpleAttributeSet a = new SimpleAttributeSet();
            if (face != null && !face.isEmpty()) {
                StyleConstants.setFontFamily(a, PGFonts.family(face));
            }
            if (points > 0) {
                StyleConstants.setFontSize(a, PGFonts.pixels(points));
            }
            StyleConstants.setForeground(a, PGDraw.toColor(colorRef));
            StyleConstants.setBold(a, bold != 0);
            StyleConstants.setItalic(a, italic != 0);
            StyleConstants.setUnderline(a, underline != 0);
            StyleConstants.setStrikeThrough(a, strikeThrough != 0);
            styled.applyCharacter(a, selection);
        });
    }

    public void styleSetFontBold(boolean on) {
        swingRun(() -> styled.applyCharacter(StyleConstants.Bold, on));
    }

    public void styleSetFontColor(int colorRef) {
        swingRun(() -> styled.applyCharacter(StyleConstants.Foreground, PGDraw.toColor(colorRef)));
    }

    public void styleSetFontFamily(String face) {
        swingRun(() -> styled.applyCharacter(StyleConstants.FontFamily, PGFonts.family(face)));
    }

    public void styleSetFontItalic(boolean on) {
        swingRun(() -> styled.applyCharacter(StyleConstants.Italic, on));
    }

    /** In points. */
    public void styleSetFontSize(int points) {
        swingRun(() -> styled.applyCharacter(StyleConstants.FontSize, PGFonts.pixels(points)));
    }

    public void styleSetFontStrikeThru(boolean on) {
        swingRun(() -> styled.applyCharacter(StyleConstants.StrikeThrough, on));
    }

    public void styleSetFontUnderline(boolean on) {
        swingRun(() -> styled.applyCharacter(StyleConstants.Underline, on));
    }

    /** While set, the Tab key the application lets through does not reach the text. */
    public void styleSetIgnoreTab(boolean on) {
        swingRun(() -> ignoreTab = on);
    }

    /** The width in points the styled text wraps at; 0 wraps at the peer's width. */
    public void styleSetLineWidth(float points) {
        swingRun(() -> {
            if (text instanceof PGTextInputs.Styled) {
                ((PGTextInputs.Styled) text).setLineWidth(points > 0 ? PGFonts.pixels(points) : 0);
            }
        });
    }

    /** 0 left, 1 right, 2 centre, 3 justified. */
    public void styleSetParagraphAlignment(int alignment) {
        swingRun(() -> styled.applyParagraph(StyleConstants.Alignment, PGStyledText.swingAlignment(alignment)));
    }

    public void styleSetParagraphBulletIndent(float points) {
        swingRun(() -> styled.applyParagraph(PGStyledText.BULLET_INDENT, points));
    }

    /** 0 none, any other number a bullet of that style. */
    public void styleSetParagraphBulletStyle(int style) {
        swingRun(() -> styled.applyParagraph(PGStyledText.BULLET_STYLE, style));
    }

    public void styleSetParagraphFirstLineIndent(float points) {
        swingRun(() -> styled.applyParagraph(StyleConstants.FirstLineIndent, points * PGFonts.DPI / 72f));
    }

    public void styleSetParagraphLeftIndent(float points) {
        swingRun(() -> styled.applyParagraph(StyleConstants.LeftIndent, points * PGFonts.DPI / 72f));
    }

    public void styleSetParagraphRightIndent(float points) {
        swingRun(() -> styled.applyParagraph(StyleConstants.RightIndent, points * PGFonts.DPI / 72f));
    }

    /** Tab stops in points. */
    public void styleSetParagraphTabStops(int[] positions) {
        swingRun(() -> styled.setTabStops(positions == null ? new int[0] : positions));
    }

    /** Puts text (RTF read as styled text) in at a position. */
    public void styleSetTextFromString(String s, int position) {
        swingRun(() -> styled.insertAt(s, position));
    }

    /** Kept; links are not marked. */
    public void styleSetURLDetect(boolean on) {
        swingRun(() -> styled.urlDetect = on);
    }

    public void styleSetZoom(int percent) {
        swingRun(() -> zoom = percent > 0 ? percent : 100);
    }

    public int styleUndoActionInt() {
        return swing(() -> PGUndo.actionOf(undo.nextUndo()));
    }

    public void styleUndo() {
        swingRun(() -> {
            if (undo.canUndo()) {
                undo.undo();
            }
        });
    }

    public void styleClearUndoBuffer() {
        swingLater(undo::discardAllEdits);
    }

    /** The undo manager, with the next edits to undo and redo in view. */
    static final class PGUndo extends UndoManager {
        UndoableEdit nextUndo() {
            return canUndo() ? editToBeUndone() : null;
        }

        UndoableEdit nextRedo() {
            return canRedo() ? editToBeRedone() : null;
        }

        /** 0 none or unknown, 1 typing, 2 deletion. */
        static int actionOf(UndoableEdit edit) {
            if (!(edit instanceof AbstractDocument.DefaultDocumentEvent)) {
                return 0;
            }
            DocumentEvent.EventType type = ((AbstractDocument.DefaultDocumentEvent) edit).getType();
            if (type == DocumentEvent.EventType.INSERT) {
                return 1;
            }
            return type == DocumentEvent.EventType.REMOVE ? 2 : 0;
        }
    }

    boolean isPassword() {
        return text instanceof JPasswordField;
    }

    boolean isStyledDocument() {
        return text.getDocument() instanceof StyledDocument && !(text instanceof JTextArea);
    }
}
