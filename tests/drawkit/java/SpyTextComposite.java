import vornkit.portableGUI.utility.PGTextComposite;

/** A text peer whose operations throw, so the tests see what the wrapper answers then. */
public class SpyTextComposite extends PGTextComposite {
    private static IllegalStateException thrown(String what) {
        return new IllegalStateException(what + " on purpose");
    }

    @Override public int find(String s, int start, int end, int flags) { throw thrown("find"); }
    @Override public int getLineCount() { throw thrown("getLineCount"); }
    @Override public int getSelectionStart() { throw thrown("getSelectionStart"); }
    @Override public String getText() { throw thrown("getText"); }
    @Override public boolean rtfSave(String file, int start, int count, boolean plain) { throw thrown("rtfSave"); }
    @Override public boolean setAndTestText(String s) { throw thrown("setAndTestText"); }
    @Override public void setText(String s) { throw thrown("setText"); }
    @Override public void styleUndo() { throw thrown("styleUndo"); }
    @Override public float styleGetParagraphLeftIndent() { throw thrown("styleGetParagraphLeftIndent"); }
    @Override public int styleReplace(String s, String with, int start, int end, int flags) { throw thrown("styleReplace"); }
}
