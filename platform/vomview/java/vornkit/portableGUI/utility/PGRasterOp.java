package vornkit.portableGUI.utility;

import java.awt.Composite;
import java.awt.CompositeContext;
import java.awt.RenderingHints;
import java.awt.image.ColorModel;
import java.awt.image.Raster;
import java.awt.image.WritableRaster;

/**
 * The client's raster operations (R2_BLACK 1 to R2_WHITE 16) that Java2D has no mode for: each pixel
 * becomes a bitwise function of the pen's colour and the pixel already there. Copy and exclusive or use
 * Java2D's own modes, which are faster.
 */
final class PGRasterOp implements Composite {
    private static final PGRasterOp[] OPS = new PGRasterOp[17];

    private final int code;

    private PGRasterOp(int code) {
        this.code = code;
    }

    /** The composite of a raster code, or null for one Java2D draws itself (copy, exclusive or, unknown). */
    static synchronized PGRasterOp of(int code) {
        if (code < 1 || code > 16 || code == 7 || code == 13) {
            return null;
        }
        if (OPS[code] == null) {
            OPS[code] = new PGRasterOp(code);
        }
        return OPS[code];
    }

    static int combine(int code, int pen, int pixel) {
        switch (code) {
            case 1: return 0;
            case 2: return ~(pen | pixel);
            case 3: return ~pen & pixel;
            case 4: return ~pen;
            case 5: return pen & ~pixel;
            case 6: return ~pixel;
            case 7: return pen ^ pixel;
            case 8: return ~(pen & pixel);
            case 9: return pen & pixel;
            case 10: return ~(pen ^ pixel);
            case 11: return pixel;
            case 12: return ~pen | pixel;
            case 14: return pen | ~pixel;
            case 15: return pen | pixel;
            case 16: return 0xFFFFFF;
            default: return pen;
        }
    }

    @Override
    public CompositeContext createContext(ColorModel srcModel, ColorModel dstModel, RenderingHints hints) {
        return new CompositeContext() {
            @Override
            public void compose(Raster src, Raster dstIn, WritableRaster dstOut) {
                int width = Math.min(src.getWidth(), dstIn.getWidth());
                int height = Math.min(src.getHeight(), dstIn.getHeight());
                Object srcPixel = null;
                Object dstPixel = null;
                for (int y = 0; y < height; y++) {
                    for (int x = 0; x < width; x++) {
                        srcPixel = src.getDataElements(src.getMinX() + x, src.getMinY() + y, srcPixel);
                        dstPixel = dstIn.getDataElements(dstIn.getMinX() + x, dstIn.getMinY() + y, dstPixel);
                        int pen = srcModel.getRGB(srcPixel);
                        int pixel = dstModel.getRGB(dstPixel);
                        int rgb = 0xFF000000 | (combine(code, pen, pixel) & 0xFFFFFF);
                        dstPixel = dstModel.getDataElements(rgb, dstPixel);
                        dstOut.setDataElements(dstOut.getMinX() + x, dstOut.getMinY() + y, dstPixel);
                    }
                }
            }

            @Override
            public void dispose() {
            }
        };
    }
}
