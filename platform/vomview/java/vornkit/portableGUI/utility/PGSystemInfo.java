package vornkit.portableGUI.utility;

import java.awt.Rectangle;

/**
 * The system colours and metrics the client asks for, in the numbering of its own vocabulary. Frame and
 * layout values come from fixed tables of the classic desktop, so that the window code's arithmetic gives
 * the same numbers on every machine; only the sizes of the screen and its work areas are the real ones.
 */
final class PGSystemInfo {
    // Red, green, blue of system colours 0 to 30.
    private static final int[] COLORS = {
        0xD4D0C8, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x0A246A, 0xFFFFFF, 0xD4D0C8,
        0x808080, 0x808080, 0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000,
        0xFFFFE1, 0xB5B5B5, 0x000080, 0xA6CAF0, 0xC0C0C0, 0x0A246A, 0xD4D0C8,
    };

    // Metrics 0 to 84; -1 marks the ones measured on the screen.
    private static final int SCREEN = -1;
    private static final int[] METRICS = {
        SCREEN, SCREEN, 16, 16, 19, 1, 1, 3, 3, 16,         // 0-9: screen, scroll bars, caption, borders
        16, 32, 32, 32, 32, 19, SCREEN, SCREEN, 0, 1,       // 10-19: icons, cursors, menu, full screen
        16, 16, 0, 0, 0, 0, 0, 0, 112, 27,                  // 20-29: scroll arrows, minimum window
        18, 18, 4, 4, 112, 27, 4, 4, 75, 75,                // 30-39: caption buttons, sizing frame
        0, 0, 0, 3, 0, 2, 2, 160, 24, 16,                   // 40-49: mouse buttons, edges, small icon
        16, 16, 12, 15, 18, 18, 8, 160, 24, SCREEN,         // 50-59: small caption, menu buttons
        SCREEN, SCREEN, SCREEN, 3, 0, 0, 0, 0, 4, 4,        // 60-69: maximised, network, drag
        0, 13, 13, 0, 0, 1, SCREEN, SCREEN, SCREEN, SCREEN, // 70-79: menu check, wheel, virtual screen
        SCREEN, 1, 0, 1, 1,                                 // 80-84: monitors, focus border
    };
    private static final int CAPTION = 4;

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

    static int systemMetric(int index) {
        if (index < 0 || index >= METRICS.length) {
            return 0;
        }
        if (METRICS[index] != SCREEN) {
            return METRICS[index];
        }
        Rectangle screen = PGRuntime.getMonitorBounds(0);
        Rectangle work = PGRuntime.getMonitorWorkBounds(0);
        switch (index) {
            case 0: return screen.width;
            case 1: return screen.height;
            case 16: return work.width;
            case 17: return work.height - METRICS[CAPTION];
            case 59: return virtualScreen().width + 12;
            case 60: return virtualScreen().height + 12;
            case 61: return work.width + 8;
            case 62: return work.height + 8;
            case 76: return virtualScreen().x;
            case 77: return virtualScreen().y;
            case 78: return virtualScreen().width;
            case 79: return virtualScreen().height;
            default: return PGRuntime.getNumberOfMonitors();
        }
    }

    private static Rectangle virtualScreen() {
        Rectangle all = PGRuntime.getMonitorBounds(0);
        for (int i = 1; i < PGRuntime.getNumberOfMonitors(); i++) {
            all = all.union(PGRuntime.getMonitorBounds(i));
        }
        return all;
    }
}
