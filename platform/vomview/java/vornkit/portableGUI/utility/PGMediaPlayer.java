package vornkit.portableGUI.utility;

/** The media player peer; its operations come with the media-player wrapper. */
public class PGMediaPlayer extends PGWindow {
    public PGMediaPlayer() {
        super();
    }

    PGMediaPlayer(PGApplication application) {
        super(application);
    }

    public PGMediaPlayer cloneMediaPlayer() {
        return null;
    }
}
