package vornkit.portableGUI.utility;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.Shape;
import java.awt.Stroke;
import java.awt.geom.AffineTransform;
import java.awt.image.BufferedImage;

/** What the drawing kit keeps for one graphics object: the device-context state of the client's canvas. */
final class PGDrawState {
    Color fill = Color.WHITE;
    Color text = Color.BLACK;
    Color pen = Color.BLACK;
    Stroke stroke = new BasicStroke(1f);
    boolean nullPen;
    int mode = 13;
    int textAlign;
    int fillStyle;
    final AffineTransform base;
    final Shape baseClip;
    final BufferedImage image;
    /** For a cloned buffer: the graphics it was cloned from, where its copies go. */
    final Graphics2D parent;
    /** For graphics on a window's back buffer: the window that shows the buffer, or null. */
    java.awt.Window screen;
    /** For graphics on a window's back buffer: the window's spare image for the buffers cloned from them. */
    PGSpareImage spare;
    /** A cloned buffer that paints on that spare, which is free again once the buffer goes. */
    boolean onSpare;

    PGDrawState(Graphics2D g, BufferedImage image, Graphics2D parent) {
        this.base = g.getTransform();
        this.baseClip = g.getClip();
        this.image = image;
        this.parent = parent;
    }
}
