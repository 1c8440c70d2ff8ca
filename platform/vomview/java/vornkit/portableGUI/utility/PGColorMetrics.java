package vornkit.portableGUI.utility;

/** The result of the colour dialog: the chosen colour and the custom colours. */
public class PGColorMetrics {
    public int selectedColor = -1;
    private final int[] customColors;

    public PGColorMetrics() {
        this(-1, new int[0]);
    }

    public PGColorMetrics(int selectedColor, int[] customColors) {
        this.selectedColor = selectedColor;
        this.customColors = customColors == null ? new int[0] : customColors.clone();
    }

    public int getCustomColor(int index) {
        return index >= 0 && index < customColors.length ? customColors[index] : 0;
    }
}
