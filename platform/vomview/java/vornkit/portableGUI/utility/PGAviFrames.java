package vornkit.portableGUI.utility;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;

/**
 * The frames of an AVI whose video stream holds uncompressed DIB frames (8-bit with a palette, 24 or 32
 * bits). Any other clip answers no frames. Every size is checked against the bytes that are there.
 */
final class PGAviFrames {
    /** The frame time of the last clip read, in milliseconds (0 when unknown). */
    static int lastDelayMillis;

    private static final long MAX_CLIP_BYTES = 64L << 20;
    private static final int MAX_SIDE = 4096;

    private PGAviFrames() {
    }

    static List<BufferedImage> read(File file) {
        lastDelayMillis = 0;
        try {
            if (file.length() > MAX_CLIP_BYTES) {
                return List.of();
            }
            ByteBuffer in = ByteBuffer.wrap(Files.readAllBytes(file.toPath())).order(ByteOrder.LITTLE_ENDIAN);
            if (in.remaining() < 12 || in.getInt(0) != tag("RIFF") || in.getInt(8) != tag("AVI ")) {
                return List.of();
            }
            Reader reader = new Reader(in);
            reader.walk(12, in.limit());
            return reader.frames;
        } catch (IOException | RuntimeException e) {
            return List.of();
        }
    }

    private static int tag(String text) {
        return (text.charAt(0)) | (text.charAt(1) << 8) | (text.charAt(2) << 16) | (text.charAt(3) << 24);
    }

    private static final class Reader {
        final ByteBuffer in;
        final List<BufferedImage> frames = new ArrayList<>();
        int width, height, bits;
        boolean bottomUp = true;
        int[] palette;

        Reader(ByteBuffer in) {
            this.in = in;
        }

        void walk(int at, int end) {
            while (at + 8 <= end) {
                int id = in.getInt(at);
                long size = in.getInt(at + 4) & 0xFFFFFFFFL;
                int body = at + 8;
                if (size > end - body) {
                    return;
                }
                if (id == tag("LIST") && size >= 4) {
                    walk(body + 4, body + (int) size);
                } else if (id == tag("avih") && size >= 4) {
                    lastDelayMillis = (int) Math.min(10000, (in.getInt(body) & 0xFFFFFFFFL) / 1000);
                } else if (id == tag("strf") && size >= 40 && palette == null && width == 0) {
                    format(body, (int) size);
                } else if ((id & 0xFFFF0000) == (tag("00db") & 0xFFFF0000) && width > 0) {
                    frame(body, (int) size);
                }
                at = body + (int) ((size + 1) & ~1L);
            }
        }

        void format(int at, int size) {
            int w = in.getInt(at + 4);
            int h = in.getInt(at + 8);
            int bitCount = in.getShort(at + 14) & 0xFFFF;
            int compression = in.getInt(at + 16);
            if (compression != 0 || w <= 0 || w > MAX_SIDE || h == 0 || Math.abs(h) > MAX_SIDE) {
                return;
            }
            if (bitCount == 8) {
                int headerSize = in.getInt(at);
                int colours = in.getInt(at + 32);
                if (colours <= 0 || colours > 256) {
                    colours = 256;
                }
                int first = at + headerSize;
                if (headerSize < 40 || first + colours * 4L > at + (long) size) {
                    return;
                }
                palette = new int[256];
                for (int i = 0; i < colours; i++) {
                    palette[i] = 0xFF000000 | (in.getInt(first + i * 4) & 0xFFFFFF);
                }
            } else if (bitCount != 24 && bitCount != 32) {
                return;
            }
            width = w;
            bottomUp = h > 0;
            height = Math.abs(h);
            bits = bitCount;
        }

        void frame(int at, int size) {
            int stride = ((width * bits + 31) / 32) * 4;
            if ((long) stride * height > size) {
                return;
            }
            BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
            int bytesPerPixel = bits / 8;
            for (int y = 0; y < height; y++) {
                int row = at + (bottomUp ? height - 1 - y : y) * stride;
                for (int x = 0; x < width; x++) {
                    int rgb;
                    if (bits == 8) {
                        rgb = palette[in.get(row + x) & 0xFF];
                    } else {
                        int p = row + x * bytesPerPixel;
                        rgb = (in.get(p) & 0xFF) | ((in.get(p + 1) & 0xFF) << 8) | ((in.get(p + 2) & 0xFF) << 16);
                    }
                    image.setRGB(x, y, rgb);
                }
            }
            frames.add(image);
        }
    }
}
