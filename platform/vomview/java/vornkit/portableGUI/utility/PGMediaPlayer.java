package vornkit.portableGUI.utility;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.util.Locale;
import javax.sound.sampled.AudioFileFormat;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Clip;
import javax.sound.sampled.LineEvent;
import javax.sound.sampled.TargetDataLine;

/**
 * The media player peer: sound files (WAV, AU, AIFF) play through javax.sound.sampled, record from the
 * default capture line and save as WAV; a clip file (AVI, MPEG) shows the player's own turning animation.
 * Without a sound device playing and recording fail with a log line and the player stays stopped.
 */
public class PGMediaPlayer extends PGWindow {
    /** Answers of open besides 0. */
    public static final int OPEN_NO_FILE = 1;
    public static final int OPEN_NOT_PLAYABLE = 2;

    private static final int MODE_NOT_OPEN = 1;
    private static final int MODE_STOPPED = 2;
    private static final int MODE_PLAYING = 3;
    private static final int MODE_RECORDING = 4;
    private static final int MODE_PAUSED = 5;

    private String mediaName;
    private boolean clipFile;
    private int mode = MODE_NOT_OPEN;
    private Clip clip;
    private long lengthMillis;
    private TargetDataLine recordLine;
    private ByteArrayOutputStream recorded;
    private AudioFormat recordFormat;
    private String newFile;
    private String timeFormat = "ms";
    private boolean autoSize;
    private boolean repeat;
    private boolean showMenu, showMode, showName, showOpenMenu, showPlayBar, showPosition, showRecord;
    private int speed = 1000;
    private int volume = 1000;
    private int zoom = 100;
    private int timerPeriod = 100;
    private int position;
    private volatile int frame;
    private java.util.concurrent.ScheduledExecutorService animation;
    private java.util.List<java.awt.image.BufferedImage> frames = java.util.List.of();
    private int frameDelay;

    public PGMediaPlayer() {
        super();
    }

    PGMediaPlayer(PGApplication application) {
        super(application);
    }

    private void log(String text) {
        try {
            if (application != null) {
                application.vomLog(text);
                return;
            }
        } catch (UnsatisfiedLinkError e) {
            // A player made without the program logs to the console.
        }
        System.err.println(text);
    }

    public PGMediaPlayer cloneMediaPlayer() {
        return null;
    }

    public int open(String name) {
        pgmClose();
        String path = name.startsWith("file:") ? name.substring(5) : name;
        File file = new File(path);
        if (!file.isFile()) {
            log("PGMediaPlayer: no media file " + path);
            return OPEN_NO_FILE;
        }
        String lower = path.toLowerCase(Locale.ROOT);
        if (lower.endsWith(".avi") || lower.endsWith(".mpg") || lower.endsWith(".mpeg")) {
            clipFile = true;
            frames = lower.endsWith(".avi") ? PGAviFrames.read(file) : java.util.List.of();
            frameDelay = PGAviFrames.lastDelayMillis;
            lengthMillis = (long) frames.size() * Math.max(1, frameDelay);
            frame = 0;
            if (autoSize && !frames.isEmpty()) {
                setSize(frames.get(0).getWidth() * zoom / 100, frames.get(0).getHeight() * zoom / 100);
            }
        } else {
            try {
                AudioFileFormat format = AudioSystem.getAudioFileFormat(file);
                float rate = format.getFormat().getFrameRate();
                lengthMillis = rate > 0 && format.getFrameLength() > 0
                        ? (long) (format.getFrameLength() * 1000L / rate) : 0;
            } catch (Exception e) {
                log("PGMediaPlayer: " + path + " is no playable sound: " + e);
                return OPEN_NOT_PLAYABLE;
            }
            clipFile = false;
        }
        mediaName = file.getAbsolutePath();
        mode = MODE_STOPPED;
        position = 0;
        return 0;
    }

    public void pgmClose() {
        pgmStop();
        if (clip != null) {
            clip.close();
            clip = null;
        }
        mediaName = null;
        frames = java.util.List.of();
        mode = MODE_NOT_OPEN;
    }

    public void pgmEject() {
    }

    public boolean getPGMCanEject() {
        return false;
    }

    public boolean getPGMCanPlay() {
        return mediaName != null;
    }

    public boolean getPGMCanRecord() {
        return true;
    }

    public boolean getPGMCanSave() {
        return recorded != null || mediaName != null;
    }

    public int getPGMEndPosition() {
        return (int) lengthMillis;
    }

    public boolean getPGMHasAudio() {
        return mediaName != null && !clipFile;
    }

    public boolean getPGMHasVideo() {
        return mediaName != null && clipFile;
    }

    public int getPGMLength() {
        return (int) lengthMillis;
    }

    public String getPGMMediaName() {
        return mediaName == null ? "" : "file:" + mediaName;
    }

    public int getPGMMode() {
        if (mode == MODE_PLAYING && clip != null && !clip.isRunning() && !repeat) {
            mode = MODE_STOPPED;
        }
        return mode;
    }

    public int getPGMMediaPosition() {
        if (clip != null) {
            return (int) (clip.getMicrosecondPosition() / 1000);
        }
        return position;
    }

    public int getPGMSpeed() {
        return speed;
    }

    public int getPGMStartPosition() {
        return 0;
    }

    public String getPGMTimeFormat() {
        return timeFormat;
    }

    public int getPGMTimerPeriod() {
        return timerPeriod;
    }

    public boolean getPGMUsesFiles() {
        return true;
    }

    public int getPGMVolume() {
        return volume;
    }

    public int getPGMZoom() {
        return zoom;
    }

    public void pgmNewFile(String name) {
        pgmClose();
        newFile = name;
        recorded = null;
    }

    public void pgmPause() {
        if (mode != MODE_PLAYING) {
            return;
        }
        if (clip != null) {
            clip.stop();
        }
        stopAnimation();
        mode = MODE_PAUSED;
    }

    public void pgmPlay() {
        if (mediaName == null) {
            log("PGMediaPlayer::pgmPlay: no media open");
            return;
        }
        if (clipFile) {
            mode = MODE_PLAYING;
            drawFrame();
            startAnimation();
            return;
        }
        if (clip == null) {
            try (AudioInputStream in = AudioSystem.getAudioInputStream(new File(mediaName))) {
                Clip made = AudioSystem.getClip();
                made.open(in);
                clip = made;
            } catch (Exception | LinkageError e) {
                log("PGMediaPlayer::pgmPlay: no sound device plays " + mediaName + ": " + e);
                mode = MODE_STOPPED;
                return;
            }
            clip.addLineListener(event -> {
                if (event.getType() == LineEvent.Type.STOP && mode == MODE_PLAYING) {
                    mode = MODE_STOPPED;
                }
            });
        }
        if (clip.getFramePosition() >= clip.getFrameLength()) {
            clip.setFramePosition(0);
        }
        if (repeat) {
            clip.loop(Clip.LOOP_CONTINUOUSLY);
        } else {
            clip.start();
        }
        mode = MODE_PLAYING;
    }

    public void pgmPlayFromTo(int from, int to) {
        setPGMMediaPosition(from);
        pgmPlay();
    }

    public void pgmPlayReverse() {
        pgmPlay();
    }

    public void pgmRecord() {
        pgmStop();
        AudioFormat format = new AudioFormat(8000f, 16, 1, true, false);
        try {
            TargetDataLine line = AudioSystem.getTargetDataLine(format);
            line.open(format);
            line.start();
            recordLine = line;
        } catch (Exception | LinkageError e) {
            log("PGMediaPlayer::pgmRecord: no sound device records: " + e);
            return;
        }
        recordFormat = format;
        recorded = new ByteArrayOutputStream();
        mode = MODE_RECORDING;
        Thread reader = new Thread(() -> {
            byte[] buffer = new byte[4096];
            TargetDataLine line = recordLine;
            while (line != null && line.isOpen()) {
                int read = line.read(buffer, 0, buffer.length);
                if (read <= 0) {
                    break;
                }
                synchronized (this) {
                    recorded.write(buffer, 0, read);
                }
            }
        }, "PGMediaPlayer record");
        reader.setDaemon(true);
        reader.start();
    }

    public void pgmResume() {
        if (mode == MODE_PAUSED) {
            pgmPlay();
        }
    }

    /** Saves the recording as WAV, or copies the open media. */
    public void pgmSave(String name) {
        try {
            File target = new File(name);
            byte[] bytes;
            synchronized (this) {
                bytes = recorded != null ? recorded.toByteArray() : null;
            }
            if (bytes != null && recordFormat != null) {
                AudioInputStream in = new AudioInputStream(new ByteArrayInputStream(bytes), recordFormat,
                        bytes.length / recordFormat.getFrameSize());
                AudioSystem.write(in, AudioFileFormat.Type.WAVE, target);
            } else if (mediaName != null) {
                java.nio.file.Files.copy(new File(mediaName).toPath(), target.toPath(),
                        java.nio.file.StandardCopyOption.REPLACE_EXISTING);
            } else {
                log("PGMediaPlayer::pgmSave: nothing to save");
            }
        } catch (Exception e) {
            log("PGMediaPlayer::pgmSave: " + name + " cannot be written: " + e);
        }
    }

    public void setPGMAutoSize(boolean on) {
        autoSize = on;
    }

    public void setPGMMediaName(String name) {
        open(name);
    }

    public void setPGMMediaPosition(int value) {
        position = Math.max(0, value);
        if (clip != null) {
            clip.setMicrosecondPosition(position * 1000L);
        }
    }

    public void setPGMRepeat(boolean on) {
        repeat = on;
    }

    public void setPGMShowMenu(boolean on) {
        showMenu = on;
    }

    public void setPGMShowMode(boolean on) {
        showMode = on;
    }

    public void setPGMShowName(boolean on) {
        showName = on;
    }

    public void setPGMShowOpenMenu(boolean on) {
        showOpenMenu = on;
    }

    public void setPGMShowPlayBar(boolean on) {
        showPlayBar = on;
    }

    public void setPGMShowPosition(boolean on) {
        showPosition = on;
    }

    public void setPGMShowRecord(boolean on) {
        showRecord = on;
    }

    public void setPGMSpeed(int value) {
        speed = value;
    }

    public void setPGMTimeFormat(String text) {
        timeFormat = text;
    }

    public void setPGMTimerPeriod(int value) {
        timerPeriod = Math.max(1, value);
        if (animation != null) {
            stopAnimation();
            startAnimation();
        }
    }

    public void setPGMVolume(int value) {
        volume = value;
    }

    public void setPGMZoom(int value) {
        zoom = value;
    }

    public void pgmStepRelative(int value) {
        setPGMMediaPosition(getPGMMediaPosition() + value);
        frame += value;
        drawFrame();
    }

    public void pgmStop() {
        if (clip != null) {
            clip.stop();
        }
        if (recordLine != null) {
            recordLine.stop();
            recordLine.close();
            recordLine = null;
        }
        stopAnimation();
        if (mode != MODE_NOT_OPEN) {
            mode = MODE_STOPPED;
        }
    }

    // The frames are drawn into the form's back buffer by a thread of the player's own, as the picture
    // animations do: the application's thread may wait for the server meanwhile (the start-up spinner
    // turns while the client signs on).
    private void startAnimation() {
        if (animation != null) {
            return;
        }
        int delay = Math.max(10, frameDelay > 0 ? frameDelay : timerPeriod);
        java.util.concurrent.ScheduledExecutorService ticker =
                java.util.concurrent.Executors.newSingleThreadScheduledExecutor(r -> {
                    Thread thread = new Thread(r, "PGMediaPlayer frames");
                    thread.setDaemon(true);
                    return thread;
                });
        ticker.scheduleAtFixedRate(this::nextFrame, delay, delay, java.util.concurrent.TimeUnit.MILLISECONDS);
        animation = ticker;
    }

    private void stopAnimation() {
        if (animation != null) {
            animation.shutdownNow();
            animation = null;
        }
    }

    private void nextFrame() {
        if (animation == null || !isDisplayable() && getParent() == null) {
            return;
        }
        frame++;
        try {
            drawFrame();
        } catch (RuntimeException e) {
            // A frame that cannot be drawn (the form going away) is skipped; the next one tries again.
        }
    }

    /** Draws the shown frame into the form's buffer; a player that is not shown draws nothing. */
    void drawFrame() {
        if (!clipFile || mediaName == null) {
            return;
        }
        Graphics2D g = getGraphics2D();
        try {
            paintFrame(g);
        } finally {
            PGDraw.forget(g);
            g.dispose();
        }
    }

    /** The frame shown now, counted from 0 while the clip plays. */
    public int getShownFrame() {
        return frame;
    }

    /** A clip without frames of its own shows twelve spokes, the brightest turning one step a tick. */
    private void paintFrame(Graphics2D target) {
        if (!frames.isEmpty()) {
            java.awt.image.BufferedImage shown = frames.get(Math.floorMod(frame, frames.size()));
            target.drawImage(shown, 0, 0, getWidth(), getHeight(), null);
            return;
        }
        Graphics2D g2 = (Graphics2D) target.create();
        g2.setColor(getBackground() == null ? Color.WHITE : getBackground());
        g2.fillRect(0, 0, getWidth(), getHeight());
        g2.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        int size = Math.min(getWidth(), getHeight());
        double cx = getWidth() / 2.0;
        double cy = getHeight() / 2.0;
        g2.setStroke(new BasicStroke(Math.max(2f, size / 10f), BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        for (int i = 0; i < 12; i++) {
            int age = Math.floorMod(frame - i, 12);
            int shade = 60 + age * 15;
            g2.setColor(new Color(shade, shade, shade));
            double angle = Math.PI * 2 * i / 12;
            double inner = size * 0.22;
            double outer = size * 0.45;
            g2.drawLine((int) (cx + Math.cos(angle) * inner), (int) (cy + Math.sin(angle) * inner),
                    (int) (cx + Math.cos(angle) * outer), (int) (cy + Math.sin(angle) * outer));
        }
        g2.dispose();
    }
}
