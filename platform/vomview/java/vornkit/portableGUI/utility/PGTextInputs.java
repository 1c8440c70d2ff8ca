package vornkit.portableGUI.utility;

import java.awt.AWTEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseEvent;
import javax.swing.JPasswordField;
import javax.swing.JTextArea;
import javax.swing.JTextPane;

/**
 * The Swing text components inside a text peer. Each hands its keys and mouse events to the peer, which
 * holds them until the application has decided, and its repaints too: the client paints the peer into its
 * form's buffer, so nothing of it is painted by Swing on the screen directly.
 */
final class PGTextInputs {
    private PGTextInputs() {
    }

    /** Plain text of one or several lines. */
    static final class Plain extends JTextArea {
        private final PGTextComposite owner;

        Plain(PGTextComposite owner) {
            this.owner = owner;
        }

        void deliver(AWTEvent event) {
            if (event instanceof KeyEvent) {
                super.processKeyEvent((KeyEvent) event);
            } else if (event.getID() == MouseEvent.MOUSE_MOVED || event.getID() == MouseEvent.MOUSE_DRAGGED) {
                super.processMouseMotionEvent((MouseEvent) event);
            } else {
                super.processMouseEvent((MouseEvent) event);
            }
        }

        @Override protected void processKeyEvent(KeyEvent e) { owner.keyArrived(e, this::deliver); }
        @Override protected void processMouseEvent(MouseEvent e) { owner.mouseArrived(e, this::deliver); }
        @Override protected void processMouseMotionEvent(MouseEvent e) { owner.mouseArrived(e, this::deliver); }

        @Override
        public void repaint(long when, int x, int y, int width, int height) {
            if (owner != null) {
                owner.textRepainted(x, y, width, height);
            }
        }
    }

    /** A password: the text shows as echo characters. */
    static final class Password extends JPasswordField {
        private final PGTextComposite owner;

        Password(PGTextComposite owner) {
            this.owner = owner;
        }

        void deliver(AWTEvent event) {
            if (event instanceof KeyEvent) {
                super.processKeyEvent((KeyEvent) event);
            } else if (event.getID() == MouseEvent.MOUSE_MOVED || event.getID() == MouseEvent.MOUSE_DRAGGED) {
                super.processMouseMotionEvent((MouseEvent) event);
            } else {
                super.processMouseEvent((MouseEvent) event);
            }
        }

        @Override protected void processKeyEvent(KeyEvent e) { owner.keyArrived(e, this::deliver); }
        @Override protected void processMouseEvent(MouseEvent e) { owner.mouseArrived(e, this::deliver); }
        @Override protected void processMouseMotionEvent(MouseEvent e) { owner.mouseArrived(e, this::deliver); }

        @Override
        public void repaint(long when, int x, int y, int width, int height) {
            if (owner != null) {
                owner.textRepainted(x, y, width, height);
            }
        }
    }

    /** Styled text; without a line width it wraps at the peer's width, with one at that width. */
    static final class Styled extends JTextPane {
        private final PGTextComposite owner;
        private int lineWidth;

        Styled(PGTextComposite owner) {
            this.owner = owner;
        }

        void setLineWidth(int pixels) {
            lineWidth = Math.max(pixels, 0);
            revalidate();
        }

        @Override
        public boolean getScrollableTracksViewportWidth() {
            return lineWidth == 0;
        }

        @Override
        public java.awt.Dimension getPreferredSize() {
            java.awt.Dimension size = super.getPreferredSize();
            if (lineWidth > 0) {
                size.width = lineWidth;
            }
            return size;
        }

        void deliver(AWTEvent event) {
            if (event instanceof KeyEvent) {
                super.processKeyEvent((KeyEvent) event);
            } else if (event.getID() == MouseEvent.MOUSE_MOVED || event.getID() == MouseEvent.MOUSE_DRAGGED) {
                super.processMouseMotionEvent((MouseEvent) event);
            } else {
                super.processMouseEvent((MouseEvent) event);
            }
        }

        @Override protected void processKeyEvent(KeyEvent e) { owner.keyArrived(e, this::deliver); }
        @Override protected void processMouseEvent(MouseEvent e) { owner.mouseArrived(e, this::deliver); }
        @Override protected void processMouseMotionEvent(MouseEvent e) { owner.mouseArrived(e, this::deliver); }

        @Override
        public void repaint(long when, int x, int y, int width, int height) {
            if (owner != null) {
                owner.textRepainted(x, y, width, height);
            }
        }
    }
}
