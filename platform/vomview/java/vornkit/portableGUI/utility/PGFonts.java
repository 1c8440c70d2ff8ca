package vornkit.portableGUI.utility;

import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.GraphicsEnvironment;
import java.awt.image.BufferedImage;
import java.util.HashMap;
import java.util.Locale;
import java.util.Map;
import javax.swing.UIManager;

/**
 * The client's fonts on the Java side. Sizes are points at the client's 96 dots per inch, made whole
 * pixels as the system makes them; faces a machine lacks reach an installed face with the same metrics;
 * the metrics are those of the graphics the drawing kit draws into, so measured text matches drawn text.
 */
public final class PGFonts {
    /** The client's resolution: geometry, pictures and fonts are in pixels at 96 dots per inch. */
    public static final int DPI = 96;

    // Faces the server names, mapped to metric-compatible faces when the machine lacks them.
    private static final String[][] DEFAULT_SUBSTITUTIONS = {
        { "Arial", "Liberation Sans" },
        { "Helvetica", "Liberation Sans" },
        { "Microsoft Sans Serif", "Liberation Sans" },
        { "MS Sans Serif", "Liberation Sans" },
        { "MS Shell Dlg", "Liberation Sans" },
        { "MS Shell Dlg 2", "Liberation Sans" },
        { "Tahoma", "Liberation Sans" },
        { "Verdana", "Liberation Sans" },
        { "Segoe UI", "Liberation Sans" },
        { "Times New Roman", "Liberation Serif" },
        { "Times", "Liberation Serif" },
        { "Courier New", "Liberation Mono" },
        { "Courier", "Liberation Mono" },
        { "Lucida Console", "Liberation Mono" },
        { "Consolas", "Liberation Mono" },
    };

    // The client's characters 0x80 to 0x9F (Windows-1252) as the bridge converts them.
    private static final char[] HIGH_CONTROLS = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };

    // Widths of more codes than this are not measured: a range the server asks for is cut here.
    static final int MAX_WIDTHS = 65536;

    private static Map<String, String> installed;
    private static Graphics2D measuring;

    private PGFonts() {
    }

    /** Installed family names by their lower-case form. */
    private static synchronized Map<String, String> installedFamilies() {
        if (installed == null) {
            installed = new HashMap<>();
            for (String family : GraphicsEnvironment.getLocalGraphicsEnvironment().getAvailableFontFamilyNames()) {
                installed.put(family.toLowerCase(Locale.ROOT), family);
            }
        }
        return installed;
    }

    /** The family that draws a face: the face when installed, else its substitute, else the face (Java's Dialog). */
    public static String family(String face) {
        if (face == null || face.trim().isEmpty()) {
            return Font.DIALOG;
        }
        String name = face.trim();
        Map<String, String> families = installedFamilies();
        String found = families.get(name.toLowerCase(Locale.ROOT));
        if (found != null) {
            return found;
        }
        for (String[] substitution : DEFAULT_SUBSTITUTIONS) {
            if (substitution[0].equalsIgnoreCase(name)) {
                String target = families.get(substitution[1].toLowerCase(Locale.ROOT));
                if (target != null) {
                    return target;
                }
            }
        }
        return name;
    }

    /** Whole pixels of a size in points, at least 1. */
    public static int pixels(float points) {
        return Math.max(1, Math.round(points * DPI / 72f));
    }

    /** The font that draws a face at a size in points. */
    public static Font font(String face, float points, boolean bold, boolean italic) {
        int style = (bold ? Font.BOLD : 0) | (italic ? Font.ITALIC : 0);
        return new Font(family(face), style, pixels(points > 0 ? points : 12f));
    }

    /** The metrics of a font in graphics like the drawing kit's back buffers (no transform, default hints). */
    static synchronized FontMetrics metricsOf(Font font) {
        if (measuring == null) {
            measuring = new BufferedImage(1, 1, BufferedImage.TYPE_INT_RGB).createGraphics();
        }
        return measuring.getFontMetrics(font);
    }

    /** The character that a code of the client's character set stands for. */
    public static char character(int code) {
        if (code >= 0x80 && code <= 0x9F) {
            return HIGH_CONTROLS[code - 0x80];
        }
        return (char) code;
    }

    /** One of the standard fonts of the dialogs (1 caption, 2 menu, 3 status, 4 message box), or null. */
    static Font standardFont(int index) {
        String key;
        switch (index) {
            case 1: key = "InternalFrame.titleFont"; break;
            case 2: key = "Menu.font"; break;
            case 3: key = "Label.font"; break;
            case 4: key = "OptionPane.messageFont"; break;
            default: return null;
        }
        Font font = UIManager.getFont(key);
        if (font == null) {
            font = new Font(Font.DIALOG, index == 1 ? Font.BOLD : Font.PLAIN, 12);
        }
        return font;
    }
}
