package vornkit.portableGUI.utility;

/** The final settings of the interpreter output window, which the client keeps in its ini file. */
public class PGWriteDialogMetrics {
    public boolean captureToFile;
    public boolean alwaysOnTop;
    public int left;
    public int top;
    public int width;
    public int height;
    public float fontSize;
    private final String fontName;
    private final String captureFileName;

    public PGWriteDialogMetrics() {
        this(false, false, 0, 0, 0, 0, "", 0f, "");
    }

    public PGWriteDialogMetrics(boolean captureToFile, boolean alwaysOnTop, int left, int top, int width, int height,
            String fontName, float fontSize, String captureFileName) {
        this.captureToFile = captureToFile;
        this.alwaysOnTop = alwaysOnTop;
        this.left = left;
        this.top = top;
        this.width = width;
        this.height = height;
        this.fontName = fontName == null ? "" : fontName;
        this.fontSize = fontSize;
        this.captureFileName = captureFileName == null ? "" : captureFileName;
    }

    public String getFontName() {
        return fontName;
    }

    public String getCaptureFileName() {
        return captureFileName;
    }
}
