package vornkit.portableGUI.utility;

import java.awt.AWTEvent;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.Rectangle;

/**
 * A request to paint part of a top-level window. Its graphics draw into the window's back buffer; the
 * window's paint on the AWT thread only copies that buffer to the screen.
 */
public class PGPaintEvent extends AWTEvent {
    public static final int PAINT = 2000;
    /**
     * A paint after the window's frame metrics (its decoration's insets) changed since its last paint: the
     * client takes it as a change of the system's window metrics. A paint after a resize or a show alone
     * is a PAINT.
     */
    public static final int PAINT_RESIZED = 2001;

    private final PGWindow window;
    private final Rectangle rectangle;
    private Graphics2D graphics;

    public PGPaintEvent(PGWindow window, int id, Rectangle rectangle) {
        super(window, id);
        this.window = window;
        this.rectangle = new Rectangle(rectangle);
    }

    public Graphics getGraphics() {
        if (graphics == null) {
            graphics = window.getGraphics2D();
            graphics.clipRect(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
        }
        return graphics;
    }

    public Rectangle getRectangle() {
        return new Rectangle(rectangle);
    }

    void disposeGraphics() {
        if (graphics != null) {
            PGDraw.forget(graphics);
            graphics.dispose();
            graphics = null;
        }
    }
}
