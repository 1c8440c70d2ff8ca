package vornkit.portableGUI.utility;

import java.awt.BorderLayout;
import java.awt.Dialog;
import java.awt.FlowLayout;
import java.awt.Font;
import java.awt.GraphicsEnvironment;
import java.awt.GridLayout;
import java.awt.Window;
import javax.swing.JButton;
import javax.swing.JCheckBox;
import javax.swing.JDialog;
import javax.swing.JLabel;
import javax.swing.JList;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.JSpinner;
import javax.swing.ListSelectionModel;
import javax.swing.SpinnerNumberModel;

/** The font dialog: face, size in points and the four styles; the colour it was given comes back unchanged. */
final class PGFontDialog {
    /** What the user chose, or null when cancelled. */
    static final class Choice {
        String face;
        float points;
        boolean bold;
        boolean italic;
        boolean strikeOut;
        boolean underline;
    }

    private PGFontDialog() {
    }

    /** Shows the dialog document-modal on the AWT thread and waits there for the answer. */
    static Choice show(Window owner, String title, String face, int points, boolean bold, boolean italic,
            boolean strikeOut, boolean underline) {
        String[] families = GraphicsEnvironment.getLocalGraphicsEnvironment().getAvailableFontFamilyNames();
        JList<String> faces = new JList<>(families);
        faces.setSelectionMode(ListSelectionModel.SINGLE_SELECTION);
        faces.setSelectedValue(PGFonts.family(face), true);
        JSpinner size = new JSpinner(new SpinnerNumberModel(points > 0 ? points : 8, 1, 1638, 1));
        JCheckBox boldBox = new JCheckBox("Bold", bold);
        JCheckBox italicBox = new JCheckBox("Italic", italic);
        JCheckBox underlineBox = new JCheckBox("Underline", underline);
        JCheckBox strikeBox = new JCheckBox("Strikeout", strikeOut);
        JPanel styles = new JPanel(new GridLayout(0, 1));
        styles.add(new JLabel("Size"));
        styles.add(size);
        styles.add(boldBox);
        styles.add(italicBox);
        styles.add(underlineBox);
        styles.add(strikeBox);

        JDialog dialog = new JDialog(owner, title == null || title.isEmpty() ? "Font" : title,
                Dialog.ModalityType.DOCUMENT_MODAL);
        Choice[] answer = new Choice[1];
        JButton ok = new JButton("OK");
        ok.addActionListener(e -> {
            Choice choice = new Choice();
            choice.face = faces.getSelectedValue() != null ? faces.getSelectedValue() : PGFonts.family(face);
            choice.points = ((Number) size.getValue()).floatValue();
            choice.bold = boldBox.isSelected();
            choice.italic = italicBox.isSelected();
            choice.underline = underlineBox.isSelected();
            choice.strikeOut = strikeBox.isSelected();
            answer[0] = choice;
            dialog.dispose();
        });
        JButton cancel = new JButton("Cancel");
        cancel.addActionListener(e -> dialog.dispose());
        JPanel buttons = new JPanel(new FlowLayout(FlowLayout.RIGHT));
        buttons.add(ok);
        buttons.add(cancel);
        dialog.getContentPane().add(new JScrollPane(faces), BorderLayout.CENTER);
        dialog.getContentPane().add(styles, BorderLayout.EAST);
        dialog.getContentPane().add(buttons, BorderLayout.SOUTH);
        dialog.getRootPane().setDefaultButton(ok);
        dialog.pack();
        dialog.setLocationRelativeTo(owner);
        dialog.setVisible(true);
        return answer[0];
    }

    /** The metrics the client reads back from a choice. */
    static PGFontMetrics metrics(Choice choice, int color) {
        Font font = PGFonts.font(choice.face, choice.points, choice.bold, choice.italic);
        PGFontMetrics metrics = new PGFontMetrics(font, choice.points, 0, 255);
        metrics.setFontName(choice.face);
        metrics.tmUnderlined = choice.underline;
        metrics.tmStruckOut = choice.strikeOut;
        metrics.xcolor = color;
        return metrics;
    }
}
