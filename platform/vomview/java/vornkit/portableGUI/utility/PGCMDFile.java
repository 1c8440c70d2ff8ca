package vornkit.portableGUI.utility;

import java.awt.Dialog;
import java.awt.Window;
import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Pattern;
import javax.swing.JDialog;
import javax.swing.JFileChooser;
import javax.swing.filechooser.FileFilter;

/**
 * The file-open and file-save dialog. It is set up on the application's thread, shown document-modal over
 * its owner's frame while that thread waits in a modal run, and read afterwards: 0 when the user chose, 1
 * when cancelled.
 */
public class PGCMDFile {
    /** The kind that chooses a folder instead of a file. */
    static final int FOLDER = 1;

    private final PGApplication application;
    private final boolean folders;
    private String title = "";
    private String filter = "";
    private String initialDirectory = "";
    private String defaultFileName = "";
    private int filterIndex = 1;
    private boolean multiSelect;
    private boolean mustExist;
    private final List<String> chosen = new ArrayList<>();

    PGCMDFile(PGApplication application, int kind) {
        this.application = application;
        this.folders = kind == FOLDER;
    }

    public void setDialogTitle(String text) { title = text == null ? "" : text; }
    public void setFilter(String text) { filter = text == null ? "" : text; }
    public void setInitDir(String text) { initialDirectory = text == null ? "" : text; }
    public void setDefaultFileName(String text) { defaultFileName = text == null ? "" : text; }
    public void setDefaultFilterIndex(int index) { filterIndex = index; }
    public void setAllowMultiSelect(boolean allow) { multiSelect = allow; }
    public void setFileMustExist(boolean must) { mustExist = must; }
    /** Every file a user may see is offered: Linux files carry no read-only mark to hide them by. */
    public void setHideReadOnly(boolean hide) { }

    /** The first chosen file's path, or null. */
    public String getFileTitle() { return chosen.isEmpty() ? null : chosen.get(0); }
    /** The path of the chosen file at the index, or null. */
    public String getFileTitle(int index) { return index >= 0 && index < chosen.size() ? chosen.get(index) : null; }
    public int getMultiSelectCount() { return chosen.size(); }

    public int showOpenDialog(PGWindow owner) { return show(owner, true); }
    public int showSaveDialog(PGWindow owner) { return show(owner, false); }

    private int show(PGWindow owner, boolean open) {
        chosen.clear();
        Window frame = owner == null ? null : owner.topWindow().frame();
        List<String> answer = application.runDialog(() -> choose(frame, open), null);
        if (answer == null || answer.isEmpty()) {
            return 1;
        }
        chosen.addAll(answer);
        return 0;
    }

    /** On the AWT thread: the chooser in a document-modal dialog; the chosen paths, or null. */
    private List<String> choose(Window frame, boolean open) {
        JFileChooser chooser = new JFileChooser(initialDirectory.isEmpty() ? null : new File(initialDirectory)) {
            @Override
            protected JDialog createDialog(java.awt.Component parent) {
                JDialog dialog = super.createDialog(parent);
                dialog.setModalityType(Dialog.ModalityType.DOCUMENT_MODAL);
                return dialog;
            }

            @Override
            public void approveSelection() {
                File file = getSelectedFile();
                if (open && mustExist && !multiSelect && file != null && !file.exists()) {
                    return;
                }
                super.approveSelection();
            }
        };
        if (!title.isEmpty()) {
            chooser.setDialogTitle(title);
        }
        chooser.setMultiSelectionEnabled(multiSelect && open && !folders);
        if (folders) {
            chooser.setFileSelectionMode(JFileChooser.DIRECTORIES_ONLY);
        }
        // A folder chooser lists folders only, whatever its filter says.
        List<FileFilter> filters = folders ? List.of() : filters(filter);
        if (!filters.isEmpty()) {
            chooser.setAcceptAllFileFilterUsed(false);
            for (FileFilter f : filters) {
                chooser.addChoosableFileFilter(f);
            }
            chooser.setFileFilter(filters.get(Math.max(0, Math.min(filters.size() - 1, filterIndex - 1))));
        }
        if (!defaultFileName.isEmpty()) {
            File name = new File(defaultFileName);
            chooser.setSelectedFile(name.isAbsolute() ? name : new File(chooser.getCurrentDirectory(), defaultFileName));
        }
        int result = open ? chooser.showOpenDialog(frame) : chooser.showSaveDialog(frame);
        if (result != JFileChooser.APPROVE_OPTION) {
            return null;
        }
        List<String> paths = new ArrayList<>();
        File[] files = chooser.isMultiSelectionEnabled() ? chooser.getSelectedFiles() : new File[0];
        if (files.length == 0 && chooser.getSelectedFile() != null) {
            files = new File[] { chooser.getSelectedFile() };
        }
        for (File f : files) {
            paths.add(f.getAbsolutePath());
        }
        return paths;
    }

    /** "Text|*.txt;*.log|All|*.*": pairs of a description and patterns separated by ';'. */
    static List<FileFilter> filters(String text) {
        List<FileFilter> filters = new ArrayList<>();
        String[] parts = text.split("\\|", -1);
        for (int i = 0; i + 1 < parts.length; i += 2) {
            String description = parts[i];
            List<Pattern> patterns = new ArrayList<>();
            for (String glob : parts[i + 1].split(";")) {
                if (!glob.isBlank()) {
                    patterns.add(globPattern(glob.trim()));
                }
            }
            filters.add(new FileFilter() {
                @Override
                public boolean accept(File f) {
                    if (f.isDirectory()) {
                        return true;
                    }
                    for (Pattern p : patterns) {
                        if (p.matcher(f.getName()).matches()) {
                            return true;
                        }
                    }
                    return false;
                }

                @Override
                public String getDescription() {
                    return description;
                }
            });
        }
        return filters;
    }

    private static Pattern globPattern(String glob) {
        if (glob.equals("*.*")) {
            return Pattern.compile(".*");
        }
        StringBuilder regex = new StringBuilder();
        for (char c : glob.toCharArray()) {
            regex.append(c == '*' ? ".*" : c == '?' ? "." : Pattern.quote(String.valueOf(c)));
        }
        return Pattern.compile(regex.toString(), Pattern.CASE_INSENSITIVE);
    }
}
