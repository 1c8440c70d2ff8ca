package vornkit.portableGUI.utility;

import java.awt.AWTEvent;

/** A scroll of a window's own scroll bar. */
public class PGScrollEvent extends AWTEvent {
    public static final int ID = 2009;

    private final int orientation;
    private final int value;

    public PGScrollEvent(Object source, int orientation, int value) {
        super(source, ID);
        this.orientation = orientation;
        this.value = value;
    }

    public int getOrientation() {
        return orientation;
    }

    public int getValue() {
        return value;
    }
}
