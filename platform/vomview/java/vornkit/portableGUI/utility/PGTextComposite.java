package vornkit.portableGUI.utility;

/** The text and styled-text box peer; its text operations come with the text-box wrapper. */
public class PGTextComposite extends PGWindow {
    public PGTextComposite() {
        super();
    }

    PGTextComposite(PGApplication application) {
        super(application);
    }
}
