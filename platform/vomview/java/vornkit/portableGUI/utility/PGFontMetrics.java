package vornkit.portableGUI.utility;

/** The metrics of a font as the client reads them; its fields come with the font services. */
public class PGFontMetrics {
    public PGFontMetrics() {
    }
}
