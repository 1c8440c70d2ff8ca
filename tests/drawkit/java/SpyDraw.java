import java.awt.Graphics2D;
import java.awt.Shape;
import java.nio.ByteBuffer;
import vornkit.portableGUI.utility.PGDraw;

/** A drawing kit that writes down the arguments it receives, so the tests see what crosses. */
public class SpyDraw extends PGDraw {
    public static String last = "";

    @Override
    public void pdrawTextWithRotatedGlyphs(Graphics2D g, String text, int x, int y, int a1, int a2) {
        last = "rotated " + text + " " + x + " " + y + " " + a1 + " " + a2;
    }

    @Override
    public void drawStringBaseLine(Graphics2D g, String text, int x, int y, boolean clipped, boolean opaque,
            int rx, int ry, int rw, int rh) {
        last = "baseline " + text + " " + x + " " + y + " " + clipped + " " + opaque + " " + rx + " " + ry + " " + rw + " " + rh;
    }

    @Override
    public void pdrawBrushFilledRectangle(Graphics2D g, int x, int y, int w, int h, int image, int fore, int back) {
        last = "brushrect " + x + " " + y + " " + w + " " + h + " " + image + " " + fore + " " + back;
    }

    @Override
    public ByteBuffer mcreateByteBufferFromRegion(int left, int top, int right, int bottom) {
        last = "bytes " + left + " " + top + " " + right + " " + bottom;
        ByteBuffer buffer = ByteBuffer.allocateDirect(3);
        buffer.put((byte) 1).put((byte) 2).put((byte) 3);
        return buffer;
    }

    @Override
    public void setClipRectangle(Graphics2D g, int x, int y, int w, int h) {
        last = "cliprect " + x + " " + y + " " + w + " " + h;
    }

    @Override
    public void setClipArea(Graphics2D g, Shape region) {
        last = "cliparea " + (region == null ? "null" : "region");
    }

    @Override
    public void pdrawPolygon(Graphics2D g, int[] xs, int[] ys, int count) {
        StringBuilder text = new StringBuilder("polygon " + count);
        for (int i = 0; i < xs.length; i++) {
            text.append(" ").append(xs[i]).append(",").append(ys[i]);
        }
        last = text.toString();
    }

    @Override
    public void pdrawPoint(Graphics2D g, float x, float y, int color) {
        last = "point " + x + " " + y + " " + color;
    }

    @Override
    public boolean risRectInRegion(Shape region, int x, int y, int w, int h) {
        throw new IllegalStateException("on purpose");
    }

    @Override
    public void setFont(Graphics2D g, String face, float size, boolean bold, boolean italic, boolean underline,
            boolean strikeOut) {
        last = "font " + face + " " + size + " " + bold + " " + italic + " " + underline + " " + strikeOut;
    }
}
