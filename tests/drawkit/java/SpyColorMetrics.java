import vornkit.portableGUI.utility.PGColorMetrics;

/** Colour metrics whose custom colours cannot be read. */
public class SpyColorMetrics extends PGColorMetrics {
    public SpyColorMetrics() {
        super(5, new int[] { 1, 2 });
    }

    @Override
    public int getCustomColor(int index) {
        throw new IllegalStateException("colour on purpose");
    }
}
