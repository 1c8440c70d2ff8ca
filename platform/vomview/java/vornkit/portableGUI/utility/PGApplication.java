package vornkit.portableGUI.utility;

import java.awt.AWTEvent;
import java.awt.Color;
import java.awt.Dialog;
import java.awt.EventQueue;
import java.awt.GraphicsEnvironment;
import java.awt.HeadlessException;
import java.awt.Rectangle;
import java.awt.Toolkit;
import java.awt.Window;
import java.awt.datatransfer.Clipboard;
import java.awt.datatransfer.DataFlavor;
import java.awt.datatransfer.StringSelection;
import java.awt.event.KeyEvent;
import java.nio.ByteBuffer;
import java.util.ArrayList;
import java.util.List;
import javax.swing.JColorChooser;
import javax.swing.JDialog;
import vornkit.portableGUI.routines.print.PGPrint;

/**
 * One running application of the client: the factory of its windows and drawing kit, and the owner of
 * its event thread's queue. AWT listeners only queue the application's events; they reach the client on
 * the event thread through the native postThreadEvent.
 */
public class PGApplication {
    /** The client's thread that owns this application's events. */
    public long cppThreadPointer;

    final String name;
    final PGEventThread eventThread;
    private final PGDraw drawKit;
    private final List<PGWindow> windows = new ArrayList<>();
    private String localClipboard;
    private volatile boolean debug;

    public PGApplication() {
        this("application", PGEventThread.current());
    }

    PGApplication(String name, PGEventThread eventThread) {
        this.name = name;
        this.eventThread = eventThread;
        this.drawKit = new PGDraw();
    }

    // Natives the client registers on this class.
    native void vomLog(String text);
    native void vomInfo(String text);
    native void vomInfoDump(byte[] bytes, int count);
    native int postThreadEvent(AWTEvent event, int id);
    native void startAnimationThread(long animation);

    /** Queues an event for the event thread; called on any thread, never waits. */
    void enqueue(AWTEvent event) {
        if (eventThread != null) {
            eventThread.post(() -> deliver(event));
        }
    }

    /** False when the event thread has ended and will run nothing more. */
    boolean enqueueTask(Runnable task) {
        return eventThread != null && eventThread.post(task);
    }

    /** Hands an event to the client; runs on the event thread. */
    int deliver(AWTEvent event) {
        try {
            return postThreadEvent(event, event.getID());
        } catch (UnsatisfiedLinkError e) {
            PGRuntime.log("PGApplication: postThreadEvent is not registered");
            return 0;
        }
    }

    void register(PGWindow window) {
        synchronized (windows) {
            windows.add(window);
        }
    }

    void unregister(PGWindow window) {
        synchronized (windows) {
            windows.remove(window);
        }
    }

    public void closeApplication() {
        List<PGWindow> open;
        synchronized (windows) {
            open = new ArrayList<>(windows);
        }
        for (PGWindow window : open) {
            window.dispose();
        }
    }

    public String copyStringFromClipboard() {
        try {
            Clipboard clipboard = Toolkit.getDefaultToolkit().getSystemClipboard();
            if (clipboard.isDataFlavorAvailable(DataFlavor.stringFlavor)) {
                return (String) clipboard.getData(DataFlavor.stringFlavor);
            }
            return null;
        } catch (HeadlessException e) {
            return localClipboard;
        } catch (Exception e) {
            return null;
        }
    }

    public void copyStringToClipboard(String text) {
        try {
            StringSelection selection = new StringSelection(text);
            Toolkit.getDefaultToolkit().getSystemClipboard().setContents(selection, selection);
        } catch (HeadlessException e) {
            localClipboard = text;
        }
    }

    private static Color color(int colorRef) {
        return PGDraw.toColor(colorRef);
    }

    private PGWindow topLevel(String text, int style1, int style2, int x, int y, int width, int height,
            int backColor, boolean undecorated) {
        PGWindow window = new PGWindow(this);
        window.setBackground(color(backColor));
        window.makeTopLevel(text, undecorated, new Rectangle(x, y, width, height));
        register(window);
        return window;
    }

    private PGWindow child(PGWindow window, PGWindow parent, int x, int y, int width, int height) {
        window.setBounds(x, y, width, height);
        if (parent != null) {
            parent.addChild(window);
        }
        register(window);
        return window;
    }

    public PGWindow createForm(String text, int style1, int style2, int x, int y, int width, int height,
            int backColor, boolean undecorated) {
        return topLevel(text, style1, style2, x, y, width, height, backColor, undecorated);
    }

    /**
     * A window of its own owned by the owner's window (child forms, popups, floating windows), never a
     * component inside the owner, which would clip it. A form frame takes keys; a plain window does not
     * need to.
     */
    public PGWindow createChildForm(String text, int style1, int style2, int x, int y, int width, int height,
            int backColor, PGWindow owner, boolean formFrame) {
        PGWindow window = new PGWindow(this);
        window.setBackground(color(backColor));
        window.makeOwned(text, owner, formFrame, new Rectangle(x, y, width, height));
        register(window);
        return window;
    }

    /** A child peer is visible from the start only when its style says so (WS_VISIBLE). */
    private static final int WS_VISIBLE = 0x10000000;

    public PGWindow createControlClippingCanvas(int style, int x, int y, int width, int height, PGWindow parent) {
        PGWindow window = new PGWindow(this);
        window.setVisible((style & WS_VISIBLE) != 0);
        return child(window, parent, x, y, width, height);
    }

    public PGWindow createSwingControl(int kind, String text, int number, int style, int x, int y, int width,
            int height, PGWindow parent) {
        PGWindow window = kind >= 1 && kind <= 3 ? new PGTextComposite(this, kind, style, text) : new PGWindow(this);
        window.setVisible((style & WS_VISIBLE) != 0);
        return child(window, parent, x, y, width, height);
    }

    /**
     * The colour dialog: shown document-modal on the AWT thread while this event thread runs a modal run of
     * its own queue, until the answer comes back as a task; null when cancelled or without a display.
     */
    public PGColorMetrics createCMDColor(PGWindow owner, String title, int initial, int[] custom, boolean flag1,
            boolean flag2) {
        if (GraphicsEnvironment.isHeadless() || eventThread == null || Thread.currentThread() != eventThread) {
            return null;
        }
        int[] customColors = custom == null ? new int[0] : custom.clone();
        PGColorMetrics[] answer = new PGColorMetrics[1];
        Window frame = owner == null ? null : owner.topWindow().frame();
        EventQueue.invokeLater(() -> {
            int selected = -1;
            try {
                JColorChooser chooser = new JColorChooser(color(initial));
                boolean[] chosen = { false };
                JDialog dialog = JColorChooser.createDialog(frame, title, true, chooser, e -> chosen[0] = true, null);
                dialog.setModalityType(Dialog.ModalityType.DOCUMENT_MODAL);
                dialog.setVisible(true);
                dialog.dispose();
                if (chosen[0]) {
                    selected = PGDraw.toColorRef(chooser.getColor().getRGB());
                }
            } catch (RuntimeException e) {
                // The AWT thread calls no native: the log line is written on the event thread.
                enqueueTask(() -> PGRuntime.logThrowable("createCMDColor", e));
            }
            int result = selected;
            enqueueTask(() -> {
                answer[0] = result == -1 ? null : new PGColorMetrics(result, customColors);
                eventThread.stopModal();
            });
        });
        eventThread.runModal();
        return answer[0];
    }

    /**
     * Shows a dialog as the common dialogs are shown: show runs on the AWT thread (where it builds and shows
     * the dialog document-modal and answers when it closes) while this thread runs a modal run of its own
     * queue until the answer comes back. Without a display, or off the application's thread, cancelled.
     */
    public <T> T runDialog(java.util.function.Supplier<T> show, T cancelled) {
        if (GraphicsEnvironment.isHeadless() || eventThread == null || Thread.currentThread() != eventThread) {
            return cancelled;
        }
        java.util.concurrent.atomic.AtomicReference<T> answer = new java.util.concurrent.atomic.AtomicReference<>(cancelled);
        EventQueue.invokeLater(() -> {
            T result = cancelled;
            try {
                result = show.get();
            } catch (RuntimeException e) {
                // The AWT thread calls no native: the log line is written on the event thread.
                enqueueTask(() -> PGRuntime.logThrowable("runDialog", e));
            }
            T chosen = result;
            enqueueTask(() -> {
                answer.set(chosen);
                eventThread.stopModal();
            });
        });
        eventThread.runModal();
        return answer.get();
    }

    /** The frame of the owner's top-level window, which owns its dialogs; null without an owner. */
    public static Window frameOf(PGWindow owner) {
        return owner == null ? null : owner.topWindow().frame();
    }

    /** The file dialog object; kind 0 chooses files, kind 1 a folder. */
    public PGCMDFile createCMDFile(int kind) {
        return new PGCMDFile(this, kind);
    }

    /** The print dialog object. */
    public PGPrint createCMDPrint() {
        return new PGPrint(this);
    }

    /**
     * The font dialog, shown like the colour dialog; the metrics of the chosen font with its styles and the
     * given colour, or null when cancelled or without a display.
     */
    public PGFontMetrics createCMDFont(PGWindow owner, String title, String face, int size, boolean bold,
            boolean italic, boolean strikeOut, boolean underline, int color) {
        if (GraphicsEnvironment.isHeadless() || eventThread == null || Thread.currentThread() != eventThread) {
            return null;
        }
        PGFontMetrics[] answer = new PGFontMetrics[1];
        Window frame = owner == null ? null : owner.topWindow().frame();
        EventQueue.invokeLater(() -> {
            PGFontDialog.Choice choice = null;
            try {
                choice = PGFontDialog.show(frame, title, face, size, bold, italic, strikeOut, underline);
            } catch (RuntimeException e) {
                enqueueTask(() -> PGRuntime.logThrowable("createCMDFont", e));
            }
            PGFontDialog.Choice result = choice;
            enqueueTask(() -> {
                answer[0] = result == null ? null : PGFontDialog.metrics(result, color);
                eventThread.stopModal();
            });
        });
        eventThread.runModal();
        return answer[0];
    }

    /** The metrics of a face at a size in points, with the widths of the codes first to last. */
    public PGFontMetrics createFontMetrics(String face, int size, boolean bold, boolean italic, int first,
            int last, int number) {
        return new PGFontMetrics(face, size, bold, italic, first, last);
    }

    /** The metrics of a standard font of the dialogs (1 caption, 2 menu, 3 status, 4 message box), or null. */
    public PGFontMetrics createFontMetrics(int number) {
        java.awt.Font font = PGFonts.standardFont(number);
        if (font == null) {
            return null;
        }
        return new PGFontMetrics(font, font.getSize2D() * 72f / PGFonts.DPI, 0, 255);
    }

    /** The media player's window; what it plays comes with the media-player wrapper. */
    public PGMediaPlayer createMediaPlayer(int x, int y, int width, int height, int style, PGWindow parent) {
        PGMediaPlayer player = new PGMediaPlayer(this);
        player.setVisible((style & WS_VISIBLE) != 0);
        child(player, parent, x, y, width, height);
        return player;
    }

    public String getAllFonts() {
        String[] families = GraphicsEnvironment.getLocalGraphicsEnvironment().getAvailableFontFamilyNames();
        return String.join(";", families);
    }

    public PGDraw getDrawKit() {
        return drawKit;
    }

    public boolean getLockingKeyState(int virtualKey) {
        int key;
        switch (virtualKey) {
            case 20: key = KeyEvent.VK_CAPS_LOCK; break;
            case 144: key = KeyEvent.VK_NUM_LOCK; break;
            case 145: key = KeyEvent.VK_SCROLL_LOCK; break;
            default: return false;
        }
        try {
            return Toolkit.getDefaultToolkit().getLockingKeyState(key);
        } catch (UnsupportedOperationException e) {
            return false;
        }
    }

    public int loadBrush(ByteBuffer bytes) {
        return PGImages.load(bytes, -1, false);
    }

    public int loadImage(ByteBuffer bytes, int transparent) {
        return PGImages.load(bytes, transparent, false);
    }

    public int loadImageWithTransparentColor(ByteBuffer bytes, int unused, int transparent, boolean flag) {
        return PGImages.load(bytes, transparent, true);
    }

    /** Queues an internal event; it comes back on the event thread as event 2016, in posting order. */
    public void postInternalEvent(int id, int windowId, long data1, long data2) {
        if (eventThread == null) {
            return;
        }
        PGInternalEvent event = new PGInternalEvent(this, id, windowId, data1, data2);
        eventThread.post(() -> deliver(event));
    }

    public void processAllEvents() {
        if (eventThread != null && Thread.currentThread() == eventThread) {
            eventThread.processAll();
        }
    }

    public void setDebugApplication(boolean on) {
        debug = on;
    }

    boolean isDebug() {
        return debug;
    }

    public void startModal() {
        if (eventThread != null && Thread.currentThread() == eventThread) {
            eventThread.runModal();
        }
    }

    public void stopModal() {
        if (eventThread != null) {
            eventThread.stopModal();
        }
    }

    public void startNewAnimationThread(long animation) {
        Thread thread = new Thread(() -> {
            try {
                startAnimationThread(animation);
            } catch (Throwable t) {
                PGRuntime.logThrowable("startAnimationThread", t);
            }
        }, "animation");
        thread.setDaemon(true);
        thread.start();
    }
}
