package vornkit.portableGUI.utility;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The event thread of one application: a daemon thread with its own queue, not the AWT event thread.
 * Every task of the application (its events, internal events, synchronous work) runs here in the order
 * it was queued; nested runs (processAllEvents, modal runs) drain the same queue.
 */
final class PGEventThread extends Thread {
    private static final Runnable WAKE_UP = () -> { };

    private final LinkedBlockingQueue<Runnable> queue = new LinkedBlockingQueue<>();
    private final AtomicInteger stopRequests = new AtomicInteger();
    private final AtomicInteger modalDepth = new AtomicInteger();
    private volatile boolean ended;
    private volatile boolean postingDone;
    final long cppApplication;
    volatile PGApplication application;

    PGEventThread(long cppApplication, String name) {
        super(name + " - app and Java event Thread");
        this.cppApplication = cppApplication;
        setDaemon(true);
    }

    static PGEventThread current() {
        Thread thread = Thread.currentThread();
        return thread instanceof PGEventThread ? (PGEventThread) thread : null;
    }

    boolean isEnded() {
        return ended;
    }

    void setPostingDone() {
        postingDone = true;
    }

    boolean isPostingDone() {
        return postingDone;
    }

    boolean post(Runnable task) {
        if (ended) {
            return false;
        }
        queue.add(task);
        return true;
    }

    /** Runs the task here and returns when it has run; on the thread itself it runs at once. */
    void invokeAndWait(Runnable task) {
        if (Thread.currentThread() == this) {
            runTask(task);
            return;
        }
        CountDownLatch done = new CountDownLatch(1);
        if (!post(() -> {
            try {
                task.run();
            } finally {
                done.countDown();
            }
        })) {
            return;
        }
        boolean interrupted = false;
        while (true) {
            try {
                if (done.await(200, TimeUnit.MILLISECONDS)) {
                    break;
                }
                // A thread that has ended runs nothing more: the caller must not wait for ever.
                if (ended && !isAlive()) {
                    break;
                }
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    @Override
    public void run() {
        while (!ended) {
            Runnable task;
            try {
                task = queue.take();
            } catch (InterruptedException e) {
                continue;
            }
            runTask(task);
        }
    }

    /** Runs what is queued now; what those tasks queue waits for the next run. */
    void processAll() {
        int count = queue.size();
        Runnable task;
        while (count-- > 0 && (task = queue.poll()) != null) {
            runTask(task);
        }
    }

    /** A nested run of the queue until stopModal ends it (the innermost run first). */
    void runModal() {
        modalDepth.incrementAndGet();
        try {
            while (!ended) {
                if (stopRequests.get() > 0) {
                    stopRequests.decrementAndGet();
                    break;
                }
                Runnable task;
                try {
                    task = queue.poll(100, TimeUnit.MILLISECONDS);
                } catch (InterruptedException e) {
                    continue;
                }
                if (task != null) {
                    runTask(task);
                }
            }
        } finally {
            modalDepth.decrementAndGet();
        }
    }

    /** Callable from any thread: ends the innermost modal run, if one runs. */
    void stopModal() {
        while (true) {
            int stops = stopRequests.get();
            if (stops >= modalDepth.get()) {
                return;
            }
            if (stopRequests.compareAndSet(stops, stops + 1)) {
                break;
            }
        }
        queue.add(WAKE_UP);
    }

    void end() {
        ended = true;
        queue.add(WAKE_UP);
    }

    private static void runTask(Runnable task) {
        try {
            task.run();
        } catch (Throwable t) {
            PGRuntime.logThrowable("event thread task", t);
        }
    }
}
