package vornkit.portableGUI.utility;

import java.awt.AWTEvent;
import java.awt.Canvas;
import java.awt.event.KeyEvent;
import java.awt.event.MouseEvent;

/**
 * Drives a text peer's held input as the AWT thread does and answers what reached the text, in order,
 * so that a test sees the order the decisions release the events in.
 */
public final class HeldInputProbe {
    private HeldInputProbe() {
    }

    public static String run() {
        Canvas source = new Canvas();
        StringBuilder reached = new StringBuilder();
        PGHeldInput held = new PGHeldInput();
        java.util.function.Consumer<AWTEvent> text = e -> reached.append(name(e)).append(' ');
        KeyEvent a = new KeyEvent(source, KeyEvent.KEY_TYPED, 0, 0, KeyEvent.VK_UNDEFINED, 'a');
        KeyEvent x = new KeyEvent(source, KeyEvent.KEY_TYPED, 0, 0, KeyEvent.VK_UNDEFINED, 'x');
        KeyEvent b = new KeyEvent(source, KeyEvent.KEY_TYPED, 0, 0, KeyEvent.VK_UNDEFINED, 'b');
        MouseEvent early = new MouseEvent(source, MouseEvent.MOUSE_PRESSED, 0, 0, 1, 1, 1, false);
        MouseEvent late = new MouseEvent(source, MouseEvent.MOUSE_RELEASED, 0, 0, 2, 2, 1, false);

        held.mouse(early, text);                    // nothing waits: at once
        reached.append("| ");
        PGHeldInput.Entry ea = held.holdKey(a, text);
        PGHeldInput.Entry ex = held.holdKey(x, text);
        held.mouse(late, text);                     // behind the waiting keys
        PGHeldInput.Entry eb = held.holdKey(b, text);
        held.decide(eb, 1);                         // decided early, still waits for the keys before it
        reached.append("| ");
        held.decide(ex, 0);                         // refused, and a waits still
        reached.append("| ");
        held.decide(ea, 1);
        reached.append("| ").append(held.isEmpty() ? "empty" : "waiting");
        return reached.toString();
    }

    private static String name(AWTEvent e) {
        if (e instanceof KeyEvent) {
            return String.valueOf(((KeyEvent) e).getKeyChar());
        }
        return e.getID() == MouseEvent.MOUSE_PRESSED ? "press" : "release";
    }
}
