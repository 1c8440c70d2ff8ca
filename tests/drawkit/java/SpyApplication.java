import java.nio.ByteBuffer;
import vornkit.portableGUI.utility.PGApplication;
import vornkit.portableGUI.utility.PGColorMetrics;
import vornkit.portableGUI.utility.PGWindow;

/** An application whose operations answer what they were given or throw, so the tests see the defaults. */
public class SpyApplication extends PGApplication {
    /** The size of the buffer the wrapper handed over. */
    @Override
    public int loadImage(ByteBuffer bytes, int transparent) {
        return bytes.capacity();
    }

    @Override
    public int loadBrush(ByteBuffer bytes) {
        throw new IllegalStateException("brush on purpose");
    }

    @Override
    public void copyStringToClipboard(String text) {
        throw new IllegalStateException("clipboard on purpose");
    }

    @Override
    public boolean getLockingKeyState(int virtualKey) {
        throw new IllegalStateException("keys on purpose");
    }

    /** A dialog that was confirmed: the colour 0x123456 and each custom colour plus 10. */
    @Override
    public PGColorMetrics createCMDColor(PGWindow owner, String title, int initial, int[] custom, boolean flag1,
            boolean flag2) {
        int[] changed = new int[custom.length];
        for (int i = 0; i < custom.length; i++) {
            changed[i] = custom[i] + 10;
        }
        return new PGColorMetrics(0x123456, changed);
    }
}
