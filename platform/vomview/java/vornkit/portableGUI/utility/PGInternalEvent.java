package vornkit.portableGUI.utility;

import java.awt.AWTEvent;

/** An event that a program thread posted to the application's event thread. */
public class PGInternalEvent extends AWTEvent {
    public static final int ID = 2016;

    private final int internalId;
    private final int windowId;
    private final long data1;
    private final long data2;

    public PGInternalEvent(Object source, int internalId, int windowId, long data1, long data2) {
        super(source, ID);
        this.internalId = internalId;
        this.windowId = windowId;
        this.data1 = data1;
        this.data2 = data2;
    }

    public int getInternalId() {
        return internalId;
    }

    public int getWindowId() {
        return windowId;
    }

    public long getData1() {
        return data1;
    }

    public long getData2() {
        return data2;
    }
}
