package vornkit.portableGUI.utility;

import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.OutputStream;
import javax.imageio.ImageIO;

/** Image files read and written in memory: ImageIO keeps no cache file on disk for them. */
public final class PGImageIO {
    static {
        ImageIO.setUseCache(false);
    }

    private PGImageIO() {
    }

    /** The image in the bytes, or null when they hold none that the JDK reads. */
    public static BufferedImage read(byte[] bytes, int offset, int length) throws IOException {
        return ImageIO.read(new ByteArrayInputStream(bytes, offset, length));
    }

    static void write(BufferedImage image, String format, OutputStream out) throws IOException {
        ImageIO.write(image, format, out);
    }
}
