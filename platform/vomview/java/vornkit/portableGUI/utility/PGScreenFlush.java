package vornkit.portableGUI.utility;

import java.awt.Window;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * Brings what the client draws outside a paint (animation frames, immediate drawing, outlines) from a
 * back buffer to the screen: for a short while after graphics on a buffer were handed out, its window is
 * repainted from the buffer at a steady rate. Only asks AWT to repaint; never waits and calls no native.
 */
final class PGScreenFlush {
    private static final long PERIOD_MS = 20;
    private static final long KEEP_MS = 250;
    private static final Map<Window, Long> PENDING = new ConcurrentHashMap<>();
    private static ScheduledExecutorService timer;

    private PGScreenFlush() {
    }

    static void drawnOn(Window window) {
        if (window == null) {
            return;
        }
        PENDING.put(window, System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(KEEP_MS));
        start();
    }

    private static synchronized void start() {
        if (timer != null) {
            return;
        }
        timer = Executors.newSingleThreadScheduledExecutor(r -> {
            Thread thread = new Thread(r, "PGScreenFlush");
            thread.setDaemon(true);
            return thread;
        });
        timer.scheduleAtFixedRate(PGScreenFlush::flush, PERIOD_MS, PERIOD_MS, TimeUnit.MILLISECONDS);
    }

    private static void flush() {
        long now = System.nanoTime();
        PENDING.forEach((window, until) -> {
            if (window.isDisplayable()) {
                window.repaint();
            }
            if (now - until > 0 || !window.isDisplayable()) {
                PENDING.remove(window, until);
            }
        });
    }
}
