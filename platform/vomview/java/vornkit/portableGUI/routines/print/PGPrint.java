package vornkit.portableGUI.routines.print;

/** The print dialog; its operations come with the print-dialog wrapper. */
public class PGPrint {
    public PGPrint() {
    }
}
