package vornkit.portableGUI.utility;

import java.awt.AWTEvent;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;

/** The native frame of a form: it holds the form's peer and passes its window events on as the peer's. */
final class PGFrame extends Frame {
    private final PGWindow window;

    PGFrame(PGWindow window, String title) {
        super(title);
        this.window = window;
        setLayout(null);
        add(window);
        WindowAdapter windows = new WindowAdapter() {
            @Override public void windowOpened(WindowEvent e) { forward(e); }
            @Override public void windowClosing(WindowEvent e) { forward(e); }
            @Override public void windowClosed(WindowEvent e) { forward(e); }
            @Override public void windowIconified(WindowEvent e) { forward(e); }
            @Override public void windowDeiconified(WindowEvent e) { forward(e); }
            @Override public void windowActivated(WindowEvent e) { forward(e); }
            @Override public void windowDeactivated(WindowEvent e) { forward(e); }
            @Override public void windowStateChanged(WindowEvent e) { forward(e); }
            @Override public void windowGainedFocus(WindowEvent e) { forward(e); }
            @Override public void windowLostFocus(WindowEvent e) { forward(e); }
        };
        addWindowListener(windows);
        addWindowStateListener(windows);
        addWindowFocusListener(windows);
        addComponentListener(new ComponentAdapter() {
            @Override public void componentResized(ComponentEvent e) {
                window.layoutInFrame();
                window.frameEvent(new ComponentEvent(window, e.getID()));
            }
            @Override public void componentMoved(ComponentEvent e) {
                window.frameEvent(new ComponentEvent(window, e.getID()));
            }
        });
    }

    private void forward(WindowEvent e) {
        // A copy, so that the AWT thread's own event is never touched later.
        AWTEvent copy = new WindowEvent(this, e.getID(), e.getOppositeWindow(), e.getOldState(), e.getNewState());
        window.frameEvent(copy);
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
