package vornkit.portableGUI.utility;

import java.awt.AWTEvent;

/** The user changed the text of a styled peer: the application reports the change to the server. */
public class PGTextChangeEvent extends AWTEvent {
    public static final int ID = 2013;

    public PGTextChangeEvent(Object source) {
        super(source, ID);
    }
}
