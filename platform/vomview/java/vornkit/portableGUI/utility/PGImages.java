package vornkit.portableGUI.utility;

import java.awt.image.BufferedImage;
import java.nio.ByteBuffer;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicInteger;

/** Images loaded from bytes, known to the client by number (above 0). */
final class PGImages {
    private static final ConcurrentHashMap<Integer, BufferedImage> IMAGES = new ConcurrentHashMap<>();
    private static final AtomicInteger NEXT = new AtomicInteger(1);

    private PGImages() {
    }

    /** Reads an image file from the bytes; answers its number, or -1 when the bytes hold no image. */
    static int load(ByteBuffer bytes, int transparentColorRef, boolean transparent) {
        if (bytes == null) {
            return -1;
        }
        ByteBuffer view = bytes.duplicate();
        byte[] copy = new byte[view.remaining()];
        view.get(copy);
        BufferedImage read;
        try {
            read = PGIconImages.isIconFile(copy) ? PGIconImages.read(copy)
                    : PGImageIO.read(copy, 0, copy.length);
        } catch (Exception | OutOfMemoryError e) {
            // A picture that declares more than there is room for gives no image, never a failed client.
            return -1;
        }
        if (read == null) {
            return -1;
        }
        BufferedImage image = new BufferedImage(read.getWidth(), read.getHeight(), BufferedImage.TYPE_INT_ARGB);
        image.getGraphics().drawImage(read, 0, 0, null);
        if (transparent && transparentColorRef != -1) {
            int rgb = PGDraw.toColor(transparentColorRef).getRGB() & 0xFFFFFF;
            for (int y = 0; y < image.getHeight(); y++) {
                for (int x = 0; x < image.getWidth(); x++) {
                    if ((image.getRGB(x, y) & 0xFFFFFF) == rgb) {
                        image.setRGB(x, y, 0);
                    }
                }
            }
        }
        int id = NEXT.getAndIncrement();
        IMAGES.put(id, image);
        return id;
    }

    static BufferedImage get(int id) {
        return IMAGES.get(id);
    }

    static void remove(int id) {
        IMAGES.remove(id);
    }
}
