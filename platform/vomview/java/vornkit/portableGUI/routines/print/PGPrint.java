package vornkit.portableGUI.routines.print;

import java.awt.BorderLayout;
import java.awt.Dialog;
import java.awt.FlowLayout;
import java.awt.GridLayout;
import java.awt.Window;
import javax.print.PrintService;
import javax.print.PrintServiceLookup;
import javax.swing.ButtonGroup;
import javax.swing.JButton;
import javax.swing.JCheckBox;
import javax.swing.JComboBox;
import javax.swing.JDialog;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JRadioButton;
import javax.swing.JSpinner;
import javax.swing.JTextField;
import javax.swing.SpinnerNumberModel;
import vornkit.portableGUI.utility.PGApplication;
import vornkit.portableGUI.utility.PGWindow;

/**
 * The print dialog: printer, copies, the pages to print (all, a range such as "3 - 7", the selection),
 * collation and printing to a file. The codes of orientation, document type, paper source and duplex are
 * the caller's and come back as they were set. showDialog answers 0 when the user chose to print.
 */
public class PGPrint {
    /** Codes of getPrintRadioButton. */
    public static final int ALL_PAGES = 0;
    public static final int PAGE_RANGE = 1;
    public static final int SELECTION = 2;

    private final PGApplication application;
    private String printer = "";
    private int copies = 1;
    private boolean collate;
    private int documentType;
    private int duplex;
    private int orientation;
    private int paperSource;
    private boolean printToFile;
    private int radioButton = ALL_PAGES;
    private String pageRanges = "";

    public PGPrint(PGApplication application) {
        this.application = application;
    }

    public void setPrinter(String name) { printer = name == null ? "" : name; }
    public void setCopies(int count) { copies = Math.max(1, count); }
    public void setSheetCollate(boolean on) { collate = on; }
    public void setDocumentType(int type) { documentType = type; }
    public void setDuplex(int mode) { duplex = mode; }
    public void setOrientation(int code) { orientation = code; }
    public void setPaperSource(int source) { paperSource = source; }

    public String getPrinterName() { return printer; }
    public int getCopies() { return copies; }
    public boolean getSheetCollate() { return collate; }
    public int getDocumentType() { return documentType; }
    public int getDuplex() { return duplex; }
    public int getOrientation() { return orientation; }
    public int getPaperSource() { return paperSource; }
    public boolean getPrintToFile() { return printToFile; }
    public int getPrintRadioButton() { return radioButton; }
    public String getPageRanges() { return pageRanges; }

    public int showDialog(PGWindow owner) {
        Window frame = PGApplication.frameOf(owner);
        Boolean printed = application.runDialog(() -> choose(frame), Boolean.FALSE);
        return Boolean.TRUE.equals(printed) ? 0 : 1;
    }

    /** On the AWT thread: the dialog, document-modal over the owner; true when the user chose to print. */
    private Boolean choose(Window owner) {
        JDialog dialog = new JDialog(owner, "Print", Dialog.ModalityType.DOCUMENT_MODAL);
        JComboBox<String> printers = new JComboBox<>();
        for (PrintService service : PrintServiceLookup.lookupPrintServices(null, null)) {
            printers.addItem(service.getName());
        }
        if (!printer.isEmpty()) {
            boolean known = false;
            for (int i = 0; i < printers.getItemCount(); ++i) {
                known |= printers.getItemAt(i).equals(printer);
            }
            if (!known) {
                printers.addItem(printer);
            }
            printers.setSelectedItem(printer);
        }
        printers.setEditable(true);
        JSpinner copyCount = new JSpinner(new SpinnerNumberModel(copies, 1, 9999, 1));
        JCheckBox collated = new JCheckBox("Collate", collate);
        JCheckBox toFile = new JCheckBox("Print to file", false);
        JRadioButton all = new JRadioButton("All pages", true);
        JRadioButton range = new JRadioButton("Pages");
        JRadioButton selection = new JRadioButton("Selection");
        ButtonGroup pages = new ButtonGroup();
        pages.add(all);
        pages.add(range);
        pages.add(selection);
        JTextField rangeText = new JTextField(10);
        rangeText.setName("pageRanges");
        rangeText.getDocument().addDocumentListener(new javax.swing.event.DocumentListener() {
            @Override public void insertUpdate(javax.swing.event.DocumentEvent e) { range.setSelected(true); }
            @Override public void removeUpdate(javax.swing.event.DocumentEvent e) { }
            @Override public void changedUpdate(javax.swing.event.DocumentEvent e) { }
        });

        JPanel fields = new JPanel(new GridLayout(0, 2, 6, 6));
        fields.add(new JLabel("Printer"));
        fields.add(printers);
        fields.add(new JLabel("Copies"));
        fields.add(copyCount);
        fields.add(all);
        fields.add(new JLabel());
        fields.add(range);
        fields.add(rangeText);
        fields.add(selection);
        fields.add(new JLabel());
        fields.add(collated);
        fields.add(toFile);

        boolean[] confirmed = { false };
        JButton ok = new JButton("Print");
        JButton cancel = new JButton("Cancel");
        ok.addActionListener(e -> {
            confirmed[0] = true;
            dialog.dispose();
        });
        cancel.addActionListener(e -> dialog.dispose());
        JPanel buttons = new JPanel(new FlowLayout(FlowLayout.RIGHT));
        buttons.add(ok);
        buttons.add(cancel);
        dialog.getRootPane().setDefaultButton(ok);
        dialog.getRootPane().registerKeyboardAction(e -> dialog.dispose(),
                javax.swing.KeyStroke.getKeyStroke(java.awt.event.KeyEvent.VK_ESCAPE, 0),
                javax.swing.JComponent.WHEN_IN_FOCUSED_WINDOW);
        dialog.getContentPane().add(fields, BorderLayout.CENTER);
        dialog.getContentPane().add(buttons, BorderLayout.SOUTH);
        dialog.pack();
        dialog.setLocationRelativeTo(owner);
        dialog.setVisible(true);
        if (!confirmed[0]) {
            return Boolean.FALSE;
        }
        Object name = printers.getSelectedItem();
        printer = name == null ? "" : name.toString();
        copies = (Integer) copyCount.getValue();
        collate = collated.isSelected();
        printToFile = toFile.isSelected();
        radioButton = all.isSelected() ? ALL_PAGES : selection.isSelected() ? SELECTION : PAGE_RANGE;
        pageRanges = rangeText.getText();
        return Boolean.TRUE;
    }
}
