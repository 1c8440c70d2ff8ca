package vornkit.portableGUI.utility;

import java.awt.image.BufferedImage;

/**
 * Icon and cursor files, which the image readers of the JDK do not read: the image nearest the system
 * icon size (the last one within reach, as the client measures it), a PNG or a bitmap with its AND mask.
 * Every field is checked against the bytes; a file that does not hold what it declares gives no image.
 */
final class PGIconImages {
    private static final int SYSTEM_ICON_SIZE = 32;
    private static final int MAX_SIDE = 1024;

    private PGIconImages() {
    }

    static boolean isIconFile(byte[] b) {
        return b.length >= 22 && b[0] == 0 && b[1] == 0 && (b[2] == 1 || b[2] == 2) && b[3] == 0;
    }

    private static int u8(byte[] b, int at) {
        return b[at] & 0xFF;
    }

    private static int u16(byte[] b, int at) {
        return u8(b, at) | (u8(b, at + 1) << 8);
    }

    private static long u32(byte[] b, int at) {
        return (u16(b, at) | ((long) u16(b, at + 2) << 16)) & 0xFFFFFFFFL;
    }

    /** The chosen image of the file, or null. */
    static BufferedImage read(byte[] b) {
        int count = u16(b, 4);
        if (count < 1 || 6L + 16L * count > b.length) {
            return null;
        }
        int chosen = -1;
        for (int i = 0; i < count; i++) {
            int e = 6 + 16 * i;
            int w = u8(b, e) == 0 ? 256 : u8(b, e);
            int h = u8(b, e + 1) == 0 ? 256 : u8(b, e + 1);
            long dw = w - SYSTEM_ICON_SIZE;
            long dh = h - SYSTEM_ICON_SIZE;
            if (chosen < 0 || dw * dw + dh * dh < 1_000_000L) {
                chosen = i;
            }
        }
        int e = 6 + 16 * chosen;
        long size = u32(b, e + 8);
        long offset = u32(b, e + 12);
        if (size < 40 || offset > b.length || size > b.length - offset) {
            return null;
        }
        int start = (int) offset;
        int end = (int) (offset + size);
        if (size >= 8 && u8(b, start) == 0x89 && b[start + 1] == 'P' && b[start + 2] == 'N' && b[start + 3] == 'G') {
            try {
                return PGImageIO.read(b, start, end - start);
            } catch (Exception ex) {
                return null;
            }
        }
        return readBitmap(b, start, end);
    }

    /** A device-independent bitmap of twice the image's height: the colours, then the AND mask. */
    private static BufferedImage readBitmap(byte[] b, int start, int end) {
        long headerSize = u32(b, start);
        if (headerSize < 40 || headerSize > end - start) {
            return null;
        }
        int width = (int) u32(b, start + 4);
        int doubled = (int) u32(b, start + 8);
        int bits = u16(b, start + 14);
        long compression = u32(b, start + 16);
        long used = u32(b, start + 32);
        int height = doubled / 2;
        if (width < 1 || width > MAX_SIDE || height < 1 || height > MAX_SIDE || (compression != 0 && compression != 3)) {
            return null;
        }
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
            return null;
        }
        long colours = bits <= 8 ? (used != 0 ? used : 1L << bits) : 0;
        if (colours > 256) {
            return null;
        }
        long palette = start + headerSize;
        long pixels = palette + 4 * colours;
        long stride = ((long) width * bits + 31) / 32 * 4;
        long maskStride = ((long) width + 31) / 32 * 4;
        long mask = pixels + stride * height;
        boolean hasMask = mask + maskStride * height <= end;
        if (mask > end) {
            return null;
        }
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        boolean anyAlpha = false;
        for (int y = 0; y < height && bits == 32; y++) {
            int row = (int) (pixels + stride * (height - 1 - y));
            for (int x = 0; x < width && !anyAlpha; x++) {
                anyAlpha = u8(b, row + 4 * x + 3) != 0;
            }
        }
        for (int y = 0; y < height; y++) {
            int row = (int) (pixels + stride * (height - 1 - y));
            int maskRow = (int) (mask + maskStride * (height - 1 - y));
            for (int x = 0; x < width; x++) {
                int argb;
                if (bits == 32) {
                    int at = row + 4 * x;
                    int alpha = anyAlpha ? u8(b, at + 3) : 0xFF;
                    argb = (alpha << 24) | (u8(b, at + 2) << 16) | (u8(b, at + 1) << 8) | u8(b, at);
                } else if (bits == 24) {
                    int at = row + 3 * x;
                    argb = 0xFF000000 | (u8(b, at + 2) << 16) | (u8(b, at + 1) << 8) | u8(b, at);
                } else {
                    int index;
                    if (bits == 8) {
                        index = u8(b, row + x);
                    } else if (bits == 4) {
                        int v = u8(b, row + x / 2);
                        index = (x % 2 == 0) ? v >> 4 : v & 0x0F;
                    } else {
                        index = (u8(b, row + x / 8) >> (7 - x % 8)) & 1;
                    }
                    if (index >= colours) {
                        return null;
                    }
                    int at = (int) (palette + 4L * index);
                    argb = 0xFF000000 | (u8(b, at + 2) << 16) | (u8(b, at + 1) << 8) | u8(b, at);
                }
                if (hasMask && !anyAlpha && ((u8(b, maskRow + x / 8) >> (7 - x % 8)) & 1) != 0) {
                    argb = 0;
                }
                image.setRGB(x, y, argb);
            }
        }
        return image;
    }
}
