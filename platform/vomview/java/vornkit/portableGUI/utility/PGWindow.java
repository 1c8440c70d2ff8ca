package vornkit.portableGUI.utility;

import java.awt.Color;
import java.awt.Component;
import java.awt.Container;
import java.awt.Dialog;
import java.awt.Dimension;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.GraphicsEnvironment;
import java.awt.Insets;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.Window;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.FocusEvent;
import java.awt.event.FocusListener;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.KeyListener;
import java.awt.event.MouseEvent;
import java.awt.event.MouseListener;
import java.awt.event.MouseMotionListener;
import java.awt.event.MouseWheelEvent;
import java.awt.event.MouseWheelListener;
import java.awt.image.BufferedImage;

/**
 * The peer of one window of the client: a form (a top-level window with a frame and a back buffer), an
 * owned top-level window (a child form, popup or floating window, placed relative to its owner) or a child
 * inside another peer. The client paints into the back buffer on the application's event thread;
 * paint on the AWT thread only copies the buffer to the screen, so a busy application still repaints.
 */
public class PGWindow extends Container {
    final PGApplication application;
    // The native window of a top-level peer: a frame for a form, an owned window otherwise.
    private Window frame;
    // The peer whose origin an owned window's coordinates count from; null for a form.
    private PGWindow owner;
    private boolean topLevel;
    private final Rectangle requested = new Rectangle();
    private volatile BufferedImage buffer;
    /** A top-level window's image for the buffers its paints clone from the back buffer, reused by each. */
    final PGSpareImage spare = new PGSpareImage();
    // Guards only the swap of the buffer; AWT's own locks are never taken under it.
    private final Object bufferLock = new Object();
    // The frame's decoration at the last paint; the event thread's.
    private Insets paintedInsets;
    // The area of the paint queued on the event thread and not yet begun, or null; guarded by paintLock.
    private final Object paintLock = new Object();
    private Rectangle pendingPaint;
    // A form's frame size as the client last asked it and the decoration the client counted with then,
    // and the decoration the client last read; guarded by requestLock, under which AWT is never called.
    private final Object requestLock = new Object();
    private final Dimension askedSize = new Dimension();
    private Insets askedInsets;
    private Insets readInsets;

    public PGWindow() {
        this(null);
    }

    PGWindow(PGApplication application) {
        this.application = application;
        setLayout(null);
        setFocusable(true);
        setFocusTraversalKeysEnabled(false);
        installListeners();
    }

    void enqueue(java.awt.AWTEvent event) {
        if (application == null) {
            return;
        }
        // AWT hands a disabled lightweight peer its mouse and keys; the client's disabled windows take none.
        if (event instanceof InputEvent && !isEnabledUpToTop()) {
            return;
        }
        application.enqueue(event);
    }

    private boolean isEnabledUpToTop() {
        Component window = this;
        while (window != null) {
            if (!window.isEnabled()) {
                return false;
            }
            if (window instanceof PGWindow && ((PGWindow) window).topLevel) {
                Window host = ((PGWindow) window).frame;
                return host == null || host.isEnabled();
            }
            window = window.getParent();
        }
        return true;
    }

    // AWT listeners only queue the event for the application's event thread.
    private void installListeners() {
        addMouseListener(new MouseListener() {
            @Override public void mouseClicked(MouseEvent e) { enqueue(e); }
            @Override public void mousePressed(MouseEvent e) { enqueue(e); }
            @Override public void mouseReleased(MouseEvent e) { enqueue(e); }
            @Override public void mouseEntered(MouseEvent e) { enqueue(e); }
            @Override public void mouseExited(MouseEvent e) { enqueue(e); }
        });
        addMouseMotionListener(new MouseMotionListener() {
            @Override public void mouseDragged(MouseEvent e) { enqueue(e); }
            @Override public void mouseMoved(MouseEvent e) { enqueue(e); }
        });
        addMouseWheelListener(new MouseWheelListener() {
            @Override public void mouseWheelMoved(MouseWheelEvent e) { enqueue(e); }
        });
        addKeyListener(new KeyListener() {
            @Override public void keyTyped(KeyEvent e) { enqueue(e); }
            @Override public void keyPressed(KeyEvent e) { enqueue(e); }
            @Override public void keyReleased(KeyEvent e) { enqueue(e); }
        });
        addFocusListener(new FocusListener() {
            @Override public void focusGained(FocusEvent e) { enqueue(e); }
            @Override public void focusLost(FocusEvent e) { enqueue(e); }
        });
        addComponentListener(new ComponentAdapter() {
            @Override public void componentResized(ComponentEvent e) {
                if (topLevel) {
                    resizeBuffer();
                }
            }
        });
    }

    void makeTopLevel(String title, boolean undecorated, Rectangle bounds) {
        topLevel = true;
        requested.setBounds(bounds);
        if (!GraphicsEnvironment.isHeadless()) {
            PGFrame form = new PGFrame(this, title == null ? "" : title);
            form.setUndecorated(undecorated);
            frame = form;
            frame.setBackground(getBackground());
            frame.setBounds(bounds);
            if (!undecorated) {
                // Displayable now, so that the decoration's insets are known before the form is shown.
                form.addNotify();
            }
            recordAsked(bounds.width, bounds.height, frame.getInsets());
            layoutInFrame();
        } else {
            super.setBounds(0, 0, Math.max(bounds.width, 0), Math.max(bounds.height, 0));
        }
        // No back buffer yet: a form made at its outer size often takes its client size at once, and the
        // buffer is made at the size the window has when it is first drawn or painted.
    }

    /**
     * Makes this peer an owned top-level window: on the screen whole, not clipped to its owner, with its
     * position counted from the owner's origin (from the screen's without an owner).
     */
    void makeOwned(String title, PGWindow ownerPeer, boolean takesKeys, Rectangle bounds) {
        topLevel = true;
        owner = ownerPeer;
        requested.setBounds(bounds);
        if (!GraphicsEnvironment.isHeadless()) {
            Window ownerWindow = ownerPeer == null ? null : ownerPeer.topWindow().frame;
            frame = PGHost.owned(this, ownerWindow, takesKeys, title == null ? "" : title);
            frame.setBackground(getBackground());
            Point origin = ownerOrigin();
            frame.setBounds(bounds.x + origin.x, bounds.y + origin.y, bounds.width, bounds.height);
            layoutInFrame();
        } else {
            super.setBounds(0, 0, Math.max(bounds.width, 0), Math.max(bounds.height, 0));
        }
        resizeBuffer();
    }

    /** The screen position of the owner's top-left corner, from which an owned window is placed. */
    private Point ownerOrigin() {
        if (owner == null) {
            return new Point();
        }
        PGWindow top = owner.topWindow();
        if (top.frame == null) {
            return new Point();
        }
        Rectangle inTop = owner.toTop(0, 0, 0, 0);
        return new Point(top.frame.getX() + top.getX() + inTop.x, top.frame.getY() + top.getY() + inTop.y);
    }

    boolean isTopLevel() {
        return topLevel;
    }

    Window frame() {
        return frame;
    }

    void frameEvent(java.awt.AWTEvent event) {
        event.setSource(this);
        enqueue(event);
    }

    /**
     * The peer covers its whole native window, decoration included, so that its coordinates are the form's
     * window coordinates; the client keeps its client area inside the decoration (getFrameInsets).
     */
    void layoutInFrame() {
        if (frame == null) {
            return;
        }
        super.setBounds(0, 0, Math.max(frame.getWidth(), 0), Math.max(frame.getHeight(), 0));
    }

    /** The native decoration on each side, as the corners left, top and right, bottom; none without one. */
    public Rectangle getFrameInsets() {
        if (frame == null) {
            return new Rectangle();
        }
        Insets insets = frame.getInsets();
        synchronized (requestLock) {
            readInsets = insets;
        }
        return new Rectangle(insets.left, insets.top, insets.right - insets.left, insets.bottom - insets.top);
    }

    private void recordAsked(int width, int height, Insets counted) {
        synchronized (requestLock) {
            askedSize.setSize(width, height);
            askedInsets = counted;
        }
    }

    /**
     * The client sizes a form's frame by the decoration it knows, which before the window manager frames
     * the form is only the toolkit's guess. When the frame, still at the size asked, gets another
     * decoration, it grows or shrinks by the difference so that its client area keeps the size asked; its
     * resize reaches the client as any other. A size the user or the manager gave it stays. AWT thread.
     */
    void keepAskedClientArea() {
        if (!(frame instanceof Frame)) {
            return;
        }
        Frame form = (Frame) frame;
        if (form.isUndecorated() || form.getExtendedState() != Frame.NORMAL || !form.isShowing()) {
            return;
        }
        Insets now = form.getInsets();
        Dimension asked;
        Insets counted;
        synchronized (requestLock) {
            asked = new Dimension(askedSize);
            counted = askedInsets;
        }
        if (counted == null || counted.equals(now) || form.getWidth() != asked.width
                || form.getHeight() != asked.height) {
            return;
        }
        int width = asked.width + now.left + now.right - counted.left - counted.right;
        int height = asked.height + now.top + now.bottom - counted.top - counted.bottom;
        synchronized (requestLock) {
            // The client asked again meanwhile: its own size holds.
            if (!askedSize.equals(asked) || askedInsets != counted) {
                return;
            }
            askedSize.setSize(width, height);
            askedInsets = now;
        }
        form.setSize(width, height);
    }

    void addChild(PGWindow child) {
        add(child);
    }

    PGWindow topWindow() {
        PGWindow window = this;
        while (!window.topLevel && window.getParent() instanceof PGWindow) {
            window = (PGWindow) window.getParent();
        }
        return window;
    }

    private Rectangle toTop(int x, int y, int width, int height) {
        Rectangle r = new Rectangle(x, y, width, height);
        PGWindow window = this;
        while (!window.topLevel && window.getParent() instanceof PGWindow) {
            r.translate(window.getX(), window.getY());
            window = (PGWindow) window.getParent();
        }
        return r;
    }

    /** Makes the back buffer fit the window, keeping what it showed, and asks the client to paint. */
    private void resizeBuffer() {
        if (fitBuffer()) {
            requestPaint(new Rectangle(0, 0, Math.max(getWidth(), 1), Math.max(getHeight(), 1)));
        }
    }

    /** Makes the back buffer fit the window, keeping what it showed; false when it fitted already. */
    private boolean fitBuffer() {
        int width = Math.max(getWidth(), 1);
        int height = Math.max(getHeight(), 1);
        synchronized (bufferLock) {
            BufferedImage old = buffer;
            if (old != null && old.getWidth() == width && old.getHeight() == height) {
                return false;
            }
            BufferedImage created = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
            Graphics2D g = created.createGraphics();
            g.setColor(getBackground() == null ? Color.WHITE : getBackground());
            g.fillRect(0, 0, width, height);
            if (old != null) {
                g.drawImage(old, 0, 0, null);
            }
            g.dispose();
            buffer = created;
            return true;
        }
    }

    private BufferedImage buffer() {
        BufferedImage current = buffer;
        if (current == null) {
            resizeBuffer();
            current = buffer;
        }
        return current;
    }

    /**
     * Asks for one paint of the area. Requests that come before the queued paint runs join it, so that a
     * form built by one request, all its controls invalidating, is painted once.
     */
    private void requestPaint(Rectangle area) {
        // An empty area paints nothing; joined to another it would stretch that one to its corner.
        if (application == null || area.isEmpty()) {
            return;
        }
        synchronized (paintLock) {
            if (pendingPaint != null) {
                pendingPaint.add(area);
                return;
            }
            pendingPaint = new Rectangle(area);
        }
        if (!application.enqueueTask(this::deliverPendingPaint)) {
            synchronized (paintLock) {
                pendingPaint = null;
            }
        }
    }

    private void deliverPendingPaint() {
        Rectangle area;
        synchronized (paintLock) {
            area = pendingPaint;
            pendingPaint = null;
        }
        if (area != null) {
            deliverPaint(area);
        }
    }

    /** Runs on the event thread: the client paints the area into the buffer, then the screen is refreshed. */
    void deliverPaint(Rectangle area) {
        if (!isDisplayableForPaint()) {
            return;
        }
        if (buffer == null && topLevel) {
            fitBuffer();
        }
        BufferedImage current = buffer;
        if (current == null) {
            return;
        }
        Rectangle r = area.intersection(new Rectangle(0, 0, current.getWidth(), current.getHeight()));
        if (r.isEmpty()) {
            return;
        }
        PGPaintEvent event = new PGPaintEvent(this, paintId(), r);
        try {
            application.deliver(event);
        } finally {
            event.disposeGraphics();
        }
        if (frame != null) {
            frame.repaint(r.x + getX(), r.y + getY(), r.width, r.height);
        }
    }

    /**
     * A paint is PAINT_RESIZED only when the frame's decoration changed since the last paint (a window
     * manager framed the window, or its theme changed): the client then re-reads the system's metrics,
     * which it must not do for every resize or show.
     */
    private int paintId() {
        Insets now = frame == null ? new Insets(0, 0, 0, 0) : frame.getInsets();
        Insets before = paintedInsets;
        paintedInsets = now;
        return before == null || before.equals(now) ? PGPaintEvent.PAINT : PGPaintEvent.PAINT_RESIZED;
    }

    /** A hidden window is not painted: its show asks for the paint of all of it. */
    private boolean isDisplayableForPaint() {
        return frame == null || (frame.isDisplayable() && frame.isVisible());
    }

    /**
     * Graphics on the top-level window's back buffer, placed at this window and clipped to it and to every
     * peer it lies in; nothing of a hidden child peer reaches the buffer.
     */
    public Graphics2D getGraphics2D() {
        PGWindow top = topWindow();
        BufferedImage image = top.buffer();
        Graphics2D g = image.createGraphics();
        Rectangle visible = new Rectangle(0, 0, getWidth(), getHeight());
        int x = 0;
        int y = 0;
        PGWindow window = this;
        while (!window.topLevel && window.getParent() instanceof PGWindow) {
            if (!window.isVisible()) {
                visible.setBounds(0, 0, 0, 0);
            }
            x += window.getX();
            y += window.getY();
            PGWindow parent = (PGWindow) window.getParent();
            visible = visible.intersection(new Rectangle(-x, -y, parent.getWidth(), parent.getHeight()));
            window = parent;
        }
        g.translate(x, y);
        g.clipRect(visible.x, visible.y, Math.max(visible.width, 0), Math.max(visible.height, 0));
        PGDraw.attach(g, image, null, top.frame);
        PGDraw.offerSpare(g, top.spare);
        PGScreenFlush.drawnOn(top.frame);
        return g;
    }

    BufferedImage bufferImage() {
        return topWindow().buffer();
    }

    /** Copies the back buffer to the screen; called by the frame, which paints no child itself. */
    void paintBuffer(Graphics g) {
        BufferedImage current = buffer;
        if (topLevel && current != null) {
            g.drawImage(current, getX(), getY(), null);
        }
    }

    // Children are painted by the client into their form's buffer, never by AWT.
    @Override
    public void paint(Graphics g) {
    }

    @Override
    public void update(Graphics g) {
    }

    /** A form's bounds are its frame's, on the screen; an owned window's count from its owner's origin. */
    @Override
    public Rectangle getBounds() {
        if (frame != null) {
            Rectangle bounds = frame.getBounds();
            Point origin = ownerOrigin();
            bounds.translate(-origin.x, -origin.y);
            return bounds;
        }
        if (topLevel) {
            return new Rectangle(requested);
        }
        return super.getBounds();
    }

    public void dispose() {
        if (application != null) {
            application.unregister(this);
        }
        if (frame != null) {
            frame.dispose();
        } else if (getParent() != null) {
            getParent().remove(this);
        }
    }

    @Override
    @SuppressWarnings("deprecation")
    public void hide() {
        if (frame != null) {
            frame.setVisible(false);
            return;
        }
        boolean was = isVisible();
        super.hide();
        if (was && !topLevel) {
            repaintInTop();
        }
    }

    @Override
    @SuppressWarnings("deprecation")
    public void show() {
        if (frame != null) {
            frame.setVisible(true);
            layoutInFrame();
            requestPaint(new Rectangle(0, 0, getWidth(), getHeight()));
            return;
        }
        boolean was = isVisible();
        super.show();
        if (topLevel) {
            requestPaint(new Rectangle(0, 0, getWidth(), getHeight()));
        } else if (!was) {
            repaintInTop();
        }
    }

    /** A child peer that appears, goes or changes its place in the z-order: its form paints the area again. */
    private void repaintInTop() {
        if (getParent() instanceof PGWindow) {
            invalidate(0, 0, 0, 0);
        }
    }

    /** A form's frame takes no input while disabled; a child peer passes none to its children. */
    @Override
    public void setEnabled(boolean enabled) {
        super.setEnabled(enabled);
        if (frame != null) {
            frame.setEnabled(enabled);
        }
    }

    /** Asks for a paint of an area of this window (all of it when the area is empty). */
    public void invalidate(int x, int y, int width, int height) {
        PGWindow top = topWindow();
        Rectangle r = width <= 0 || height <= 0 ? toTop(0, 0, getWidth(), getHeight()) : toTop(x, y, width, height);
        top.requestPaint(r);
    }

    public void reparent(PGWindow parent) {
        if (topLevel) {
            return;
        }
        Container old = getParent();
        if (old != null) {
            old.remove(this);
        }
        if (parent != null) {
            parent.addChild(this);
        }
    }

    public void setBackground(int colorRef) {
        Color color = PGDraw.toColor(colorRef);
        setBackground(color);
        if (frame != null) {
            frame.setBackground(color);
        }
    }

    public void setForeground(int colorRef) {
        setForeground(PGDraw.toColor(colorRef));
    }

    public void setBoundsFromVorn(int x, int y, int width, int height) {
        if (frame != null) {
            Insets counted;
            synchronized (requestLock) {
                counted = readInsets;
            }
            recordAsked(width, height, counted != null ? counted : frame.getInsets());
            Point origin = ownerOrigin();
            frame.setBounds(x + origin.x, y + origin.y, width, height);
            layoutInFrame();
            return;
        }
        if (topLevel) {
            requested.setBounds(x, y, width, height);
            super.setBounds(0, 0, Math.max(width, 0), Math.max(height, 0));
            resizeBuffer();
            return;
        }
        setBounds(x, y, width, height);
    }

    public void setFrameIcon(int image) {
        BufferedImage icon = PGImages.get(image);
        if (frame != null && icon != null) {
            frame.setIconImage(icon);
        }
    }

    public void setResizable(boolean resizable) {
        if (frame instanceof Frame) {
            ((Frame) frame).setResizable(resizable);
        } else if (frame instanceof Dialog) {
            ((Dialog) frame).setResizable(resizable);
        }
    }

    public void setTitle(String title) {
        String text = title == null ? "" : title;
        if (frame instanceof Frame) {
            ((Frame) frame).setTitle(text);
        } else if (frame instanceof Dialog) {
            ((Dialog) frame).setTitle(text);
        }
    }

    /** Only a form's frame takes decoration; owned windows draw their own frame. */
    public void setUndecorated(boolean undecorated) {
        if (!(frame instanceof Frame)) {
            return;
        }
        Frame form = (Frame) frame;
        if (form.isUndecorated() == undecorated) {
            return;
        }
        // A frame's decoration can only change while it has no native window.
        boolean wasVisible = form.isVisible();
        form.dispose();
        form.setUndecorated(undecorated);
        if (wasVisible) {
            form.setVisible(true);
        } else if (!undecorated) {
            form.addNotify();
        }
        layoutInFrame();
    }

    /**
     * Shows the window in a state: 0 normal, 1 minimised, 2 maximised. The window code shows a form this
     * way alone, so a hidden window is shown first.
     */
    public void setWindowState(int state) {
        if (!isShownAtTop()) {
            show();
        }
        if (!(frame instanceof Frame)) {
            return;
        }
        Frame form = (Frame) frame;
        switch (state) {
            case 1: form.setExtendedState(Frame.ICONIFIED); break;
            case 2: form.setExtendedState(Frame.MAXIMIZED_BOTH); break;
            default: form.setExtendedState(Frame.NORMAL); break;
        }
    }

    private boolean isShownAtTop() {
        return frame != null ? frame.isVisible() : isVisible();
    }

    /** Top-level peers go behind or before the other windows; a child peer within its parent's children,
     *  which decides which of overlapping children the mouse reaches. */
    public void toBack() {
        if (frame != null) {
            frame.toBack();
            return;
        }
        Container parent = getParent();
        if (!topLevel && parent != null && parent.getComponentCount() > 1) {
            parent.setComponentZOrder(this, parent.getComponentCount() - 1);
            repaintInTop();
        }
    }

    public void toFront() {
        if (frame != null) {
            frame.toFront();
            return;
        }
        Container parent = getParent();
        if (!topLevel && parent != null && parent.getComponentCount() > 1) {
            parent.setComponentZOrder(this, 0);
            repaintInTop();
        }
    }
}
