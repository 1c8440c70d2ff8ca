package vornkit.portableGUI.utility;

/** The character format of styled text at a position: colour, styles, size in points and face. */
public class StyledCharacterMetrics {
    public int color;
    public boolean bold;
    public boolean italic;
    public boolean underline;
    public boolean strikethru;
    public int size;
    private final String faceName;

    public StyledCharacterMetrics() {
        this("", 0, false, false, false, false, 0);
    }

    public StyledCharacterMetrics(String faceName, int size, boolean bold, boolean italic, boolean underline,
            boolean strikethru, int color) {
        this.faceName = faceName == null ? "" : faceName;
        this.size = size;
        this.bold = bold;
        this.italic = italic;
        this.underline = underline;
        this.strikethru = strikethru;
        this.color = color;
    }

    public String getFaceName() {
        return faceName;
    }
}
