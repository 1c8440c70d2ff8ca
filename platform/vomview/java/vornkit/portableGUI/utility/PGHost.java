package vornkit.portableGUI.utility;

import java.awt.AWTEvent;
import java.awt.Dialog;
import java.awt.Graphics;
import java.awt.Window;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.lang.ref.WeakReference;

/**
 * The native windows that hold a top-level peer: a form's frame, and the owned windows of child forms,
 * popups and floating windows. Each holds one peer and passes its window events on as the peer's.
 */
final class PGHost {
    private PGHost() {
    }

    /** Puts the peer into its native window and forwards the window's events to it. */
    static void attach(Window host, PGWindow window) {
        host.setLayout(null);
        host.add(window);
        WindowAdapter windows = new WindowAdapter() {
            @Override public void windowOpened(WindowEvent e) {
                keepAskedClientArea(window);
                forward(window, e);
            }
            @Override public void windowClosing(WindowEvent e) { forward(window, e); }
            @Override public void windowClosed(WindowEvent e) { forward(window, e); }
            @Override public void windowIconified(WindowEvent e) { forward(window, e); }
            @Override public void windowDeiconified(WindowEvent e) { forward(window, e); }
            @Override public void windowActivated(WindowEvent e) { forward(window, e); }
            @Override public void windowDeactivated(WindowEvent e) { forward(window, e); }
            @Override public void windowStateChanged(WindowEvent e) { forward(window, e); }
            @Override public void windowGainedFocus(WindowEvent e) { forward(window, e); }
            @Override public void windowLostFocus(WindowEvent e) { forward(window, e); }
        };
        host.addWindowListener(windows);
        host.addWindowStateListener(windows);
        host.addWindowFocusListener(windows);
        host.addComponentListener(new ComponentAdapter() {
            // The manager's decoration comes with a resize or move of the frame.
            @Override public void componentResized(ComponentEvent e) {
                window.layoutInFrame();
                keepAskedClientArea(window);
                window.frameEvent(new ComponentEvent(window, e.getID()));
            }
            @Override public void componentMoved(ComponentEvent e) {
                keepAskedClientArea(window);
                window.frameEvent(new ComponentEvent(window, e.getID()));
            }
        });
    }

    /**
     * Checks the frame's client area now and again a little later: a manager's decoration can reach the
     * frame's insets after the event that announced it, with no event of its own.
     */
    private static void keepAskedClientArea(PGWindow window) {
        window.keepAskedClientArea();
        // The timers hold the window weakly: a form unloaded meanwhile, with its buffers, is not kept.
        WeakReference<PGWindow> held = new WeakReference<>(window);
        for (int delayMs : new int[] { 300, 1500 }) {
            javax.swing.Timer later = new javax.swing.Timer(delayMs, e -> {
                PGWindow still = held.get();
                if (still != null) {
                    still.keepAskedClientArea();
                }
            });
            later.setRepeats(false);
            later.start();
        }
    }

    private static void forward(PGWindow window, WindowEvent e) {
        // A copy, so that the AWT thread's own event is never touched later.
        AWTEvent copy = new WindowEvent(e.getWindow(), e.getID(), e.getOppositeWindow(), e.getOldState(),
                e.getNewState());
        window.frameEvent(copy);
    }

    /**
     * An owned top-level window without decoration, since its form draws its own frame: a modeless dialog
     * when it takes keys (an ownerless plain window cannot be focused), a plain window otherwise.
     */
    static Window owned(PGWindow window, Window owner, boolean takesKeys, String title) {
        Window host;
        if (takesKeys) {
            OwnedDialog dialog = new OwnedDialog(window, owner, title);
            dialog.setUndecorated(true);
            host = dialog;
        } else {
            host = new OwnedWindow(window, owner);
        }
        attach(host, window);
        return host;
    }

    private static final class OwnedDialog extends Dialog {
        private final PGWindow window;

        OwnedDialog(PGWindow window, Window owner, String title) {
            super(owner, title, Dialog.ModalityType.MODELESS);
            this.window = window;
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

    private static final class OwnedWindow extends Window {
        private final PGWindow window;

        OwnedWindow(PGWindow window, Window owner) {
            super(owner);
            this.window = window;
            // A popup menu, a bubble or a dropped list takes no activation: its form keeps the focus.
            setFocusableWindowState(false);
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
}
