package vornkit.portableGUI.utility;

import java.awt.Component;
import java.awt.GraphicsConfiguration;
import java.awt.GraphicsDevice;
import java.awt.GraphicsEnvironment;
import java.awt.Insets;
import java.awt.Rectangle;
import java.awt.Toolkit;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The process-wide side of the windowing library: starts each application's event thread and posting
 * thread, runs work synchronously on an application's event thread, and answers screen and system
 * information.
 */
public final class PGRuntime {
    private static final PGRuntime INSTANCE = new PGRuntime();

    private final ConcurrentHashMap<Long, PGEventThread> threads = new ConcurrentHashMap<>();
    private final StringBuilder outputText = new StringBuilder();
    // The output window's settings from its opening; none while it is closed.
    private PGWriteDialogMetrics outputSettings;

    private PGRuntime() {
        PGDesktopWarmUp.start();
    }

    public static PGRuntime getInstance() {
        return INSTANCE;
    }

    // Natives the client registers on this class.
    static native void callOnEventThread(long application, int value1, int value2, int kind, long data1,
            long data2, long result);
    static native void vomLog(String text);
    static native void vomInfo(String text);
    static native void vomInfoDump(byte[] bytes, int count);
    static native void startAppThread(long application);

    static void log(String text) {
        try {
            vomLog(text);
        } catch (UnsatisfiedLinkError e) {
            System.err.println(text);
        }
    }

    static void logThrowable(String where, Throwable t) {
        StringBuilder text = new StringBuilder("PGRuntime: ").append(where).append(": ").append(t);
        StackTraceElement[] frames = t.getStackTrace();
        for (int i = 0; i < frames.length && i < 8; i++) {
            text.append("\n    at ").append(frames[i]);
        }
        log(text.toString());
    }

    /** Starts the application's event thread and a posting thread that runs the native startAppThread. */
    public void startNewApplication(long application, String name) {
        String label = name == null ? "application" : name;
        PGEventThread eventThread = new PGEventThread(application, label);
        PGEventThread previous = threads.put(application, eventThread);
        if (previous != null) {
            previous.end();
        }
        eventThread.start();
        Thread posting = new Thread(() -> {
            try {
                startAppThread(application);
            } catch (Throwable t) {
                logThrowable("startAppThread", t);
            } finally {
                eventThread.setPostingDone();
            }
        }, label + " - helper & msg posting thread");
        posting.setDaemon(true);
        posting.start();
    }

    /**
     * Starts only the application's event thread: its posting thread is a thread of the client's own, so
     * the event thread ends at the next cleanup once the application has closed.
     */
    public void startEventThread(long application, String name) {
        PGEventThread eventThread = new PGEventThread(application, name == null ? "application" : name);
        PGEventThread previous = threads.put(application, eventThread);
        if (previous != null) {
            previous.end();
        }
        eventThread.setPostingDone();
        eventThread.start();
    }

    /** Runs the native callOnEventThread on the application's event thread and returns when it has run. */
    public void callInvokeAndWait(long application, int value1, int value2, int kind, long data1, long data2,
            long result) {
        PGEventThread eventThread = threads.get(application);
        if (eventThread == null || eventThread.isEnded()) {
            log("PGRuntime.callInvokeAndWait: no event thread for the application (kind " + kind + ")");
            return;
        }
        eventThread.invokeAndWait(() -> callOnEventThread(application, value1, value2, kind, data1, data2, result));
    }

    /** Makes the application object of the calling event thread. */
    public PGApplication createApplication(String name) {
        PGEventThread eventThread = PGEventThread.current();
        PGApplication application = new PGApplication(name, eventThread);
        if (eventThread != null) {
            eventThread.application = application;
        }
        return application;
    }

    /** Ends the event threads of applications whose posting thread has finished. */
    public void cleanupAfterAppClosed() {
        threads.entrySet().removeIf(entry -> {
            PGEventThread eventThread = entry.getValue();
            if (!eventThread.isPostingDone()) {
                return false;
            }
            eventThread.end();
            return true;
        });
    }

    public void clearImage(int image) {
        PGImages.remove(image);
    }

    public boolean isHeadless() {
        return GraphicsEnvironment.isHeadless();
    }

    /** The alert sound of refused input; nothing without a display. */
    public static void beep() {
        if (!GraphicsEnvironment.isHeadless()) {
            java.awt.Toolkit.getDefaultToolkit().beep();
        }
    }

    private static GraphicsConfiguration monitor(int index) {
        if (GraphicsEnvironment.isHeadless()) {
            return null;
        }
        GraphicsDevice[] devices = GraphicsEnvironment.getLocalGraphicsEnvironment().getScreenDevices();
        if (index < 0 || index >= devices.length) {
            return null;
        }
        return devices[index].getDefaultConfiguration();
    }

    public static Rectangle getMonitorBounds(int index) {
        GraphicsConfiguration config = monitor(index);
        return config == null ? new Rectangle(0, 0, 800, 600) : config.getBounds();
    }

    public static Rectangle getMonitorWorkBounds(int index) {
        GraphicsConfiguration config = monitor(index);
        if (config == null) {
            return new Rectangle(0, 0, 800, 600);
        }
        Rectangle bounds = config.getBounds();
        Insets insets = Toolkit.getDefaultToolkit().getScreenInsets(config);
        return new Rectangle(bounds.x + insets.left, bounds.y + insets.top,
                bounds.width - insets.left - insets.right, bounds.height - insets.top - insets.bottom);
    }

    public static int getNumberOfMonitors() {
        if (GraphicsEnvironment.isHeadless()) {
            return 1;
        }
        return GraphicsEnvironment.getLocalGraphicsEnvironment().getScreenDevices().length;
    }

    public static int getScreenResolution() {
        if (GraphicsEnvironment.isHeadless()) {
            return 96;
        }
        return Toolkit.getDefaultToolkit().getScreenResolution();
    }

    public static int getSystemColor(int index) {
        return PGSystemInfo.systemColor(index);
    }

    public static String getSystemMenu(int position, Component component) {
        return PGSystemInfo.systemMenuText(position);
    }

    public static int getSystemMetrics(int index) {
        return PGSystemInfo.systemMetric(index);
    }

    // The interpreter output window keeps its text for now; its window comes with the output viewer.
    public void outputWindowClear() {
        synchronized (outputText) {
            outputText.setLength(0);
        }
    }

    // The window's settings at its closing go back to the client, which keeps them for the next opening.
    public PGWriteDialogMetrics outputWindowClose() {
        synchronized (outputText) {
            PGWriteDialogMetrics settings = outputSettings;
            outputSettings = null;
            return settings;
        }
    }

    public void outputWindowInitialise(boolean captureToFile, boolean onTop, String fontName, float fontSize,
            boolean flag1, boolean flag2, int number, String captureFile, int left, int top, int width,
            int height) {
        outputWindowClear();
        synchronized (outputText) {
            outputSettings = new PGWriteDialogMetrics(captureToFile, onTop, left, top, width, height, fontName,
                    fontSize, captureFile);
        }
    }

    public void outputWindowWrite(String text) {
        synchronized (outputText) {
            outputText.append(text);
        }
    }
}
