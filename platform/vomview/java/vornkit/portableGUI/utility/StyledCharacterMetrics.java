package vornkit.portableGUI.utility;

/** The metrics of a styled character of the styled-text box; its fields come with that box. */
public class StyledCharacterMetrics {
    public StyledCharacterMetrics() {
    }
}
