package vornkit.portableGUI.utility;

import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import javax.imageio.ImageIO;

/**
 * Loads and sets up the desktop classes that the first form needs (the image readers, the installed fonts
 * and the text rasteriser) on a thread of its own, while the client goes on with its start-up and its
 * connection: the first form then finds them ready.
 */
final class PGDesktopWarmUp implements Runnable {
    private PGDesktopWarmUp() {
    }

    static void start() {
        Thread thread = new Thread(new PGDesktopWarmUp(), "Desktop class loading");
        thread.setDaemon(true);
        thread.start();
    }

    @Override
    public void run() {
        try {
            ImageIO.getImageReadersByFormatName("png").hasNext();
            // The client's default font: its first lookup lists the installed families, which loads every
            // font the machine has.
            Font font = PGFonts.font("Arial", 8.25f, false, false);
            PGFonts.metricsOf(font).stringWidth("Ag");
            BufferedImage image = new BufferedImage(8, 8, BufferedImage.TYPE_INT_ARGB);
            Graphics2D g = image.createGraphics();
            g.setFont(font);
            g.drawString("Ag", 0, 7);
            g.dispose();
        } catch (Throwable ignored) {
            // Only a head start: whatever fails here the client meets, and reports, where it needs it.
        }
    }
}
