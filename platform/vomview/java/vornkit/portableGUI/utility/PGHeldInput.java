package vornkit.portableGUI.utility;

import java.awt.AWTEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseEvent;
import java.util.ArrayDeque;
import java.util.function.Consumer;

/**
 * The input of one text peer held on the AWT thread: each key waits until the application's event thread
 * has decided about it (1 the component acts on it, 0 it is dropped), and a mouse event that comes while
 * keys wait stays behind them, so that everything reaches the component in the order it arrived. Used on
 * the AWT thread only.
 */
final class PGHeldInput {
    /** One held event and, once known, its decision. */
    static final class Entry {
        final AWTEvent event;
        final Consumer<AWTEvent> release;
        boolean decided;
        int answer;

        Entry(AWTEvent event, Consumer<AWTEvent> release) {
            this.event = event;
            this.release = release;
        }
    }

    private final ArrayDeque<Entry> pending = new ArrayDeque<>();

    boolean isEmpty() {
        return pending.isEmpty();
    }

    /** Holds a key until decide is called for it; release then gets the approved key. */
    Entry holdKey(KeyEvent key, Consumer<AWTEvent> release) {
        Entry entry = new Entry(key, release);
        pending.add(entry);
        return entry;
    }

    /** A mouse event goes on at once unless keys wait, then after them. */
    void mouse(MouseEvent event, Consumer<AWTEvent> release) {
        if (pending.isEmpty()) {
            release.accept(event);
            return;
        }
        Entry entry = new Entry(event, release);
        entry.decided = true;
        entry.answer = 1;
        pending.add(entry);
    }

    void decide(Entry entry, int answer) {
        entry.answer = answer;
        entry.decided = true;
        while (!pending.isEmpty() && pending.peek().decided) {
            Entry next = pending.poll();
            if (next.answer == 1) {
                next.release.accept(next.event);
            }
        }
    }
}
