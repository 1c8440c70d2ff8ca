package vornkit.portableGUI.routines.print;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.awt.Shape;
import java.awt.TexturePaint;
import java.awt.image.BufferedImage;
import java.awt.print.PageFormat;
import java.awt.print.Printable;
import java.awt.print.PrinterJob;
import java.io.FileOutputStream;
import java.io.OutputStream;
import java.util.HashMap;
import java.util.Map;
import javax.print.DocFlavor;
import javax.print.PrintService;
import javax.print.PrintServiceLookup;
import javax.print.StreamPrintService;
import javax.print.StreamPrintServiceFactory;
import vornkit.portableGUI.utility.PGImageIO;

/**
 * Prints the pages a print job recorded: each page is a run of operations (kind, then eight integers) with
 * their texts, drawn in pixels at the form resolution onto the page's imageable area; the job's images are
 * image files by index, decoded once. A job to a file goes
 * through the stream print service for PostScript; a job to a printer through the service of that name.
 * print answers 0, or 14010 when the destination has no service, 14001 when printing failed.
 */
public final class PGPrintJob implements Printable {
    // The operation kinds, as the client records them.
    private static final int LINE = 0, RECTANGLE = 1, FILL_RECT = 2, ELLIPSE = 3, TEXT = 4, PEN = 5, BRUSH = 6,
            FONT = 7, TEXT_COLOR = 8, CLIP = 9, IMAGE = 10;
    private static final int VALUES = 9;
    private static final int STRETCHED = 1, TILED = 2;

    private final int[][] pages;
    private final String[][] texts;
    private final double scale;
    private final Map<Integer, BufferedImage> images = new HashMap<>();

    private PGPrintJob(int[][] pages, String[][] texts, int[] imageIds, byte[][] imageBytes, int dpi) {
        this.pages = pages;
        this.texts = texts;
        this.scale = 72.0 / (dpi > 0 ? dpi : 96);
        for (int i = 0; imageIds != null && imageBytes != null && i < imageIds.length && i < imageBytes.length; ++i) {
            BufferedImage image = decode(imageBytes[i]);
            if (image != null)
                images.put(imageIds[i], image);
        }
    }

    // An image file's bytes as an image, or null when they hold none the JDK reads.
    private static BufferedImage decode(byte[] bytes) {
        if (bytes == null)
            return null;
        try {
            return PGImageIO.read(bytes, 0, bytes.length);
        } catch (Exception | OutOfMemoryError unreadable) {
            return null;
        }
    }

    private void drawImage(Graphics2D g, int[] ops, int i) {
        BufferedImage image = images.get(ops[i + 5]);
        int x = ops[i + 1], y = ops[i + 2], w = ops[i + 3] - x, h = ops[i + 4] - y;
        if (image == null || w <= 0 || h <= 0)
            return;
        int mode = ops[i + 6], dx = ops[i + 7], dy = ops[i + 8];
        if (mode == STRETCHED) {
            g.drawImage(image, x, y, w, h, null);
            return;
        }
        if (mode == TILED) {
            if (image.getWidth() == 0 || image.getHeight() == 0)
                return;
            g.setPaint(new TexturePaint(image, new Rectangle(x + dx, y + dy, image.getWidth(), image.getHeight())));
            g.fillRect(x, y, w, h);
            return;
        }
        Shape clip = g.getClip();
        g.clipRect(x, y, w, h);
        g.drawImage(image, x + dx, y + dy, null);
        g.setClip(clip);
    }

    private static Color color(int colorref) {
        return new Color(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
    }

    @Override
    public int print(Graphics graphics, PageFormat format, int pageIndex) {
        if (pageIndex >= pages.length)
            return NO_SUCH_PAGE;
        Graphics2D g = (Graphics2D) graphics.create();
        g.translate(format.getImageableX(), format.getImageableY());
        g.scale(scale, scale);
        Color pen = Color.BLACK;
        Color text = Color.BLACK;
        Font font = new Font(Font.SANS_SERIF, Font.PLAIN, 11);
        int[] ops = pages[pageIndex];
        String[] strings = texts[pageIndex];
        for (int i = 0, n = 0; i + VALUES <= ops.length; i += VALUES, ++n) {
            int a = ops[i + 1], b = ops[i + 2], c = ops[i + 3], d = ops[i + 4], e = ops[i + 5];
            switch (ops[i]) {
            case LINE:
                g.setColor(pen);
                g.drawLine(a, b, c, d);
                break;
            case RECTANGLE:
                g.setColor(pen);
                g.drawRect(a, b, c - a - 1, d - b - 1);
                break;
            case FILL_RECT:
                g.setColor(color(e));
                g.fillRect(a, b, c - a, d - b);
                break;
            case ELLIPSE:
                g.setColor(pen);
                g.drawOval(a, b, c - a - 1, d - b - 1);
                break;
            case TEXT:
                if (n < strings.length && strings[n] != null) {
                    g.setColor(text);
                    g.setFont(font);
                    int ascent = g.getFontMetrics().getAscent();
                    g.drawString(strings[n], a, e == -1 ? b : b + ascent);
                }
                break;
            case PEN:
                pen = color(a);
                g.setStroke(new BasicStroke(Math.max(1, c)));
                break;
            case FONT: {
                String face = n < strings.length && strings[n] != null ? strings[n] : Font.SANS_SERIF;
                int style = (b != 0 ? Font.BOLD : 0) | (c != 0 ? Font.ITALIC : 0);
                // Points at the form resolution become pixels of the page.
                float pixels = a / 100f * 96f / 72f;
                font = new Font(face, style, 1).deriveFont(pixels);
                break;
            }
            case TEXT_COLOR:
                text = color(a);
                break;
            case IMAGE:
                drawImage(g, ops, i);
                break;
            case CLIP:
                g.setClip(null);
                if (e != 0)
                    g.clipRect(a, b, c - a, d - b);
                break;
            default:
                break;
            }
        }
        g.dispose();
        return PAGE_EXISTS;
    }

    /** Prints the pages to the named printer, or to the file at the path when toFile is set. */
    public static int print(int[][] pages, String[][] texts, int[] imageIds, byte[][] imageBytes, String destination,
            boolean toFile, int dpi) {
        PGPrintJob job = new PGPrintJob(pages, texts, imageIds, imageBytes, dpi);
        try {
            PrinterJob printer = PrinterJob.getPrinterJob();
            printer.setPrintable(job);
            if (toFile) {
                StreamPrintServiceFactory[] factories = StreamPrintServiceFactory.lookupStreamPrintServiceFactories(
                        DocFlavor.SERVICE_FORMATTED.PRINTABLE, DocFlavor.BYTE_ARRAY.POSTSCRIPT.getMimeType());
                if (factories.length == 0)
                    return 14010;
                try (OutputStream out = new FileOutputStream(destination)) {
                    StreamPrintService service = factories[0].getPrintService(out);
                    printer.setPrintService(service);
                    printer.print();
                    service.dispose();
                }
                return 0;
            }
            for (PrintService service : PrintServiceLookup.lookupPrintServices(null, null)) {
                if (service.getName().equals(destination)) {
                    printer.setPrintService(service);
                    printer.print();
                    return 0;
                }
            }
            return 14010;
        } catch (Exception failed) {
            return 14001;
        }
    }
}
