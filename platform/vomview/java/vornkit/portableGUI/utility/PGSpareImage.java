package vornkit.portableGUI.utility;

import java.awt.image.BufferedImage;

/**
 * A top-level window's spare image, which the buffers cloned from its back buffer paint on in turn, so
 * that a paint allocates no image; it goes with the window.
 */
final class PGSpareImage {
    private BufferedImage image;
    private boolean inUse;

    /** The image, at least of the size asked and of the window's, for one buffer at a time; else null. */
    synchronized BufferedImage take(int width, int height, int windowWidth, int windowHeight) {
        if (inUse) {
            return null;
        }
        if (image == null || image.getWidth() < width || image.getHeight() < height) {
            image = new BufferedImage(Math.max(width, windowWidth), Math.max(height, windowHeight),
                    BufferedImage.TYPE_INT_RGB);
        }
        inUse = true;
        return image;
    }

    synchronized void release() {
        inUse = false;
    }
}
