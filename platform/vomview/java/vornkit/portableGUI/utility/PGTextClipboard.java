package vornkit.portableGUI.utility;

import java.awt.GraphicsEnvironment;
import java.awt.Toolkit;
import java.awt.datatransfer.Clipboard;
import java.awt.datatransfer.DataFlavor;
import java.awt.datatransfer.StringSelection;
import java.awt.datatransfer.UnsupportedFlavorException;
import java.io.IOException;

/**
 * The clipboard of the text peers: the system's, or without a display one of the process's own, so that
 * cut, copy and paste work the same in both.
 */
final class PGTextClipboard {
    private static final Clipboard LOCAL = new Clipboard("vorn text");

    private PGTextClipboard() {
    }

    static boolean isLocal() {
        return GraphicsEnvironment.isHeadless();
    }

    private static Clipboard clipboard() {
        return isLocal() ? LOCAL : Toolkit.getDefaultToolkit().getSystemClipboard();
    }

    static boolean hasText() {
        try {
            return clipboard().isDataFlavorAvailable(DataFlavor.stringFlavor);
        } catch (IllegalStateException e) {
            return false;
        }
    }

    static void put(String text) {
        StringSelection selection = new StringSelection(text);
        clipboard().setContents(selection, selection);
    }

    /** The text on the clipboard, or null. */
    static String take() {
        try {
            return (String) clipboard().getData(DataFlavor.stringFlavor);
        } catch (UnsupportedFlavorException | IOException | IllegalStateException e) {
            return null;
        }
    }
}
