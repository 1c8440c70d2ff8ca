package vornkit.portableGUI.utility;

/** The file dialog; its operations come with the file-dialog wrapper. */
public class PGCMDFile {
    public PGCMDFile() {
    }
}
