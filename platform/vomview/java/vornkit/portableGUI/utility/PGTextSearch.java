package vornkit.portableGUI.utility;

import java.util.Locale;

/** Finding a text in a peer's text: forwards, or backwards when the end lies before the start. */
final class PGTextSearch {
    static final int WHOLE_WORD = 2;
    static final int MATCH_CASE = 4;

    private PGTextSearch() {
    }

    /** The position of s within start .. end (end -1: the end of the text), or -1. */
    static int find(String text, String s, int start, int end, int flags) {
        if (s == null || s.isEmpty() || text == null) {
            return -1;
        }
        int length = text.length();
        int from = Math.max(0, Math.min(start, length));
        int to = end < 0 ? length : Math.min(end, length);
        boolean backwards = end >= 0 && to < from;
        String haystack = (flags & MATCH_CASE) != 0 ? text : text.toLowerCase(Locale.ROOT);
        String needle = (flags & MATCH_CASE) != 0 ? s : s.toLowerCase(Locale.ROOT);
        int low = backwards ? to : from;
        int high = backwards ? from : to;
        int at = backwards ? haystack.lastIndexOf(needle, high - needle.length()) : haystack.indexOf(needle, low);
        while (at >= 0 && at >= low && at + needle.length() <= high) {
            if ((flags & WHOLE_WORD) == 0 || isWord(text, at, needle.length())) {
                return at;
            }
            at = backwards ? haystack.lastIndexOf(needle, at - 1) : haystack.indexOf(needle, at + 1);
        }
        return -1;
    }

    private static boolean isWord(String text, int at, int length) {
        boolean before = at == 0 || !Character.isLetterOrDigit(text.charAt(at - 1));
        int end = at + length;
        boolean after = end >= text.length() || !Character.isLetterOrDigit(text.charAt(end));
        return before && after;
    }
}
