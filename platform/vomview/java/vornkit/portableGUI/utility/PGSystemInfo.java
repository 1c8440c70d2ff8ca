package vornkit.portableGUI.utility;

import java.awt.Dimension;
import java.awt.GraphicsEnvironment;
import java.awt.Toolkit;

/** The system colours and metrics the client asks for, in the numbering of its own vocabulary. */
final class PGSystemInfo {
    // Red, green, blue of system colours 0 to 30.
    private static final int[] COLORS = {
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
        0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
        0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
        0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
    };
    // The window code asks positions 4, 3, 2 and 1 for its Restore, Minimize, Maximize and Close entries;
    // the answer replaces its own caption, shortcut text included.
    private static final String[] SYSTEM_MENU = { null, "&Close\tCtrl+F4", "Ma&ximize", "Mi&nimize", "&Restore" };

    private PGSystemInfo() {
    }

    /** A colour as the client keeps it: red in the low byte. */
    static int toColorRef(int rgb) {
        return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }

    static int systemColor(int index) {
        if (index < 0 || index >= COLORS.length) {
            return 0;
        }
        return toColorRef(COLORS[index]);
    }

    static String systemMenuText(int position) {
        return position >= 0 && position < SYSTEM_MENU.length ? SYSTEM_MENU[position] : null;
    }

    private static Dimension screen() {
        if (GraphicsEnvironment.isHeadless()) {
            return new Dimension(800, 600);
        }
        return Toolkit.getDefaultToolkit().getScreenSize();
    }

    static int systemMetric(int index) {
        switch (index) {
            case 0: case 16: case 61: case 78: return screen().width;
            case 1: case 17: case 62: case 79: return screen().height;
            case 2: case 3: case 9: case 10: case 20: case 21: return 17;
            case 4: return 23;
            case 5: case 6: return 1;
            case 7: case 8: return 3;
            case 11: case 12: case 13: case 14: return 32;
            case 15: return 19;
            case 28: return 132;
            case 29: return 38;
            case 30: case 31: return 18;
            case 32: case 33: return 4;
            case 36: case 37: return 4;
            case 43: return 3;
            case 45: case 46: return 2;
            case 49: case 50: return 16;
            case 51: return 17;
            case 52: case 53: case 54: case 55: return 18;
            case 75: return 1;
            case 80: return PGRuntime.getNumberOfMonitors();
            default: return 0;
        }
    }
}
