package vornkit.portableGUI.utility;

import java.awt.Frame;
import java.awt.Graphics;

/** The native frame of a form: it holds the form's peer and passes its window events on as the peer's. */
final class PGFrame extends Frame {
    private final PGWindow window;

    PGFrame(PGWindow window, String title) {
        super(title);
        this.window = window;
        PGHost.attach(this, window);
    }

    @Override
    public void paint(Graphics g) {
        window.paintBuffer(g);
    }

    @Override
    public void update(Graphics g) {
        paint(g);
    }
}
