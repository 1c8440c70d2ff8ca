package vornkit.portableGUI.utility;

/** The final settings of the interpreter output window; its fields come with that window. */
public class PGWriteDialogMetrics {
    public PGWriteDialogMetrics() {
    }
}
