/*
 * Gives each property its number, grouped in one namespace for each kind of window. The blocks do
 * not overlap, so a number alone tells its block: 1816 is a table's Row and 1916 a text box's
 * Text. Names do repeat between blocks, Caption for one, so code has to qualify them with the
 * namespace that fits the window at hand. A number from the wrong block still compiles, as they
 * are plain uint32_t values. Client and server must agree on them, so existing numbers have to
 * stay as they are.
 */
#pragma once
// Property numbers: the option of the property requests and of the client's property-change notice.
// Every window has properties 1 to 80; forms and each kind of control number theirs in blocks of their
// own.
#include <cstdint>

namespace WindowProperty {

// The common block starts at 1, so 0 names no property here, unlike the events, where 0 is
// Activate.
constexpr uint32_t AutoRedraw = 1;
constexpr uint32_t BackColor = 2;
constexpr uint32_t BorderStyle = 3;
constexpr uint32_t BubbleHelp = 4;
constexpr uint32_t ClipControls = 5;
// 6 has no name here, nor have 34, 35 and 40 further on, though they lie within the common range.
// A comparison with LastCommon lets them through, so a handler still needs an answer for unknown
// numbers.
constexpr uint32_t DisableEvents = 7;
constexpr uint32_t DragCursor = 8;
constexpr uint32_t DragMode = 9;
constexpr uint32_t DrawFillColor = 10;
constexpr uint32_t DrawFillStyle = 11;
// The six drawing-font numbers run in the same order as the window's own font numbers and lie 14
// lower: DrawFontBold 12 beside FontBold 26, DrawFontStrikethru 17 beside FontStrikethru 31.
constexpr uint32_t DrawFontBold = 12;
constexpr uint32_t DrawFontItalic = 13;
constexpr uint32_t DrawFontName = 14;
constexpr uint32_t DrawFontSize = 15;
constexpr uint32_t DrawFontUnderline = 16;
constexpr uint32_t DrawFontStrikethru = 17;
constexpr uint32_t DrawMode = 18;
constexpr uint32_t DrawStyle = 19;
constexpr uint32_t DrawTextAlign = 20;
constexpr uint32_t DrawTextRotation = 21;
constexpr uint32_t DrawTextCharRotation = 22;
constexpr uint32_t DrawWidth = 23;
constexpr uint32_t DrawWindow = 24;
constexpr uint32_t Enabled = 25;
constexpr uint32_t FontBold = 26;
constexpr uint32_t FontItalic = 27;
constexpr uint32_t FontName = 28;
constexpr uint32_t FontSize = 29;
constexpr uint32_t FontUnderline = 30;
constexpr uint32_t FontStrikethru = 31;
constexpr uint32_t ForeColor = 32;
constexpr uint32_t Height = 33;
constexpr uint32_t Hwnd = 36;
constexpr uint32_t Left = 37;
constexpr uint32_t MouseCursor = 38;
constexpr uint32_t MousePointer = 39;
constexpr uint32_t Parent = 41;
// The relative numbers run height, left, top, width without a gap, while the plain ones are
// scattered over 33, 37, 60 and 63. No fixed offset leads from one set to the other: height
// differs by 9, left by 6.
constexpr uint32_t RelativeHeight = 42;
constexpr uint32_t RelativeLeft = 43;
constexpr uint32_t RelativeTop = 44;
constexpr uint32_t RelativeWidth = 45;
// ScaleMode (48) sits among the four scale measures, so a range test over 46 to 50 takes in the
// mode as well.
constexpr uint32_t ScaleLeft = 46;
constexpr uint32_t ScaleHeight = 47;
constexpr uint32_t ScaleMode = 48;
constexpr uint32_t ScaleTop = 49;
constexpr uint32_t ScaleWidth = 50;
constexpr uint32_t ScrollBars = 51;
constexpr uint32_t ScrollHorzPos = 52;
constexpr uint32_t ScrollVertPos = 53;
constexpr uint32_t TabIndex = 57;
constexpr uint32_t TabStop = 58;
constexpr uint32_t Top = 60;
constexpr uint32_t Transparent = 61;
constexpr uint32_t Visible = 62;
constexpr uint32_t Width = 63;
constexpr uint32_t ClientHeight = 64;
constexpr uint32_t ClientWidth = 65;
constexpr uint32_t ActiveControl = 67;
constexpr uint32_t BackBrush = 68;
constexpr uint32_t AutomaticCellControl = 70;
constexpr uint32_t AllowDocking = 71;
constexpr uint32_t IgnoreSkin = 72;
constexpr uint32_t ParentAspect = 75;
constexpr uint32_t SkinCategoryName = 76;
constexpr uint32_t HeightRatio = 77;
constexpr uint32_t WidthRatio = 78;
constexpr uint32_t BackBrushStyle = 79;
constexpr uint32_t BorderColorSingle = 80;

// Equal to the highest common number, BorderColorSingle. A test of number <= LastCommon splits the
// common properties from the blocks: 80 is common, 100 is a form's. A common property added at 81
// has to raise this value too, or the test would miss it.
constexpr uint32_t LastCommon = 80;

} // namespace WindowProperty

// The properties of a form (100 to 134).
namespace FormProperty {

// A form's caption is 100, while a button's is 303 and a label's 902, so a request has to carry
// the number that fits the kind of window it is aimed at.
constexpr uint32_t Caption = 100;
// These two are numbers besides ScrollHorzPos (52) and ScrollVertPos (53), which a form also has
// because it is a window.
constexpr uint32_t MdiScrollHorzPos = 102;
constexpr uint32_t MdiScrollVertPos = 103;
constexpr uint32_t WindowState = 104;
constexpr uint32_t ControlBox = 105;
constexpr uint32_t Maximize = 106;
constexpr uint32_t Minimize = 107;
constexpr uint32_t TabNext = 108;
constexpr uint32_t TabPrior = 109;
constexpr uint32_t Icon = 110;
constexpr uint32_t AlwaysOnTop = 111;
constexpr uint32_t AllowFormClose = 112;
constexpr uint32_t IsPainterForm = 113;
constexpr uint32_t ActiveChild = 115;
// FormActivate and FormDeactivate are property numbers, not the events Activate (0) and Deactivate
// (8), and they travel with other commands than those do.
constexpr uint32_t FormActivate = 116;
constexpr uint32_t FormDeactivate = 117;
constexpr uint32_t SetSystemTrayEntry = 118;
constexpr uint32_t RemoveSystemTrayEntry = 119;
constexpr uint32_t ScreenPosition = 121;
constexpr uint32_t MinimumHeight = 122;
constexpr uint32_t MinimumWidth = 123;
constexpr uint32_t MdiClientRect = 124;
constexpr uint32_t ResetFirstChange = 126;
// The menu properties, 130 to 134, are numbered inside the form's block and have no namespace of
// their own.
constexpr uint32_t MenuCaption = 130;
constexpr uint32_t MenuChecked = 131;
constexpr uint32_t MenuEnabled = 132;
constexpr uint32_t MenuPicture = 133;
constexpr uint32_t MenuShortcut = 134;

} // namespace FormProperty

// The property of a base control (280).
namespace BaseControlProperty {

// The masked picture button has a second number under this name, VornMaskProperty::CanHaveFocus
// (1652); code that deals with both kinds has to test for both.
constexpr uint32_t CanHaveFocus = 280;

} // namespace BaseControlProperty

// The properties of a button (300 to 309).
namespace ButtonProperty {

constexpr uint32_t AutoSize = 300;
// A different property from Picture (305); handling one number does not cover the other.
constexpr uint32_t ButonPicture = 301;
constexpr uint32_t Cancel = 302;
constexpr uint32_t Caption = 303;
constexpr uint32_t Default = 304;
constexpr uint32_t Picture = 305;
constexpr uint32_t PictureDisabled = 306;
constexpr uint32_t PictureDown = 307;
constexpr uint32_t Style = 308;
// Value is 309 for a button, 403 for a check box, 1502 for an option button, 1664 for a masked
// picture button and 1704 for a scroll bar, so shared code has to choose the number by the kind of
// control.
constexpr uint32_t Value = 309;

} // namespace ButtonProperty

// The properties of a check box (400 to 403).
namespace CheckBoxProperty {

constexpr uint32_t Alignment = 400;
constexpr uint32_t Caption = 401;
constexpr uint32_t ReadOnly = 402;
constexpr uint32_t Value = 403;

} // namespace CheckBoxProperty

// The properties of a combo box (500 to 508).
namespace ComboBoxProperty {

// SelLength, SelStart and SelText keep this order in the text box (1912 to 1914), the rich-text
// control (2012 to 2014) and the code editor (2134 to 2136), so the distance from SelLength is the
// same in the four blocks.
constexpr uint32_t SelLength = 500;
constexpr uint32_t SelStart = 501;
constexpr uint32_t SelText = 502;
constexpr uint32_t Style = 503;
constexpr uint32_t MaxLength = 504;
constexpr uint32_t CloseDropDown = 505;
constexpr uint32_t IsDroppedDown = 506;
constexpr uint32_t ShowDropDown = 507;
// The combo box ends at 508, but the dock properties take 550 to 561. Dividing a number by 100
// therefore does not tell the two apart: both give 5.
constexpr uint32_t ListWidth = 508;

} // namespace ComboBoxProperty

// The properties of a label (900 to 903) and of a progress bar (910).
namespace LabelProperty {

constexpr uint32_t Alignment = 900;
constexpr uint32_t AutoSize = 901;
constexpr uint32_t Caption = 902;
constexpr uint32_t WordWrap = 903;
// This one is the progress bar's, which shares the label's namespace; 904 to 909 have no name
// here.
constexpr uint32_t Percent = 910;

} // namespace LabelProperty

// The properties of a list box (1000 to 1099).
namespace EditMaskProperty {

// The edit mask's numbers run from 1100 to 1110; the list box's, 1000 to 1051, are in the
// namespace after this one.
constexpr uint32_t AutoSize = 1100;
constexpr uint32_t AutoTab = 1101;
constexpr uint32_t InsertMode = 1102;
constexpr uint32_t Mask = 1103;
constexpr uint32_t PromptCharacter = 1104;
constexpr uint32_t ReadOnly = 1105;
constexpr uint32_t SelectionStyle = 1106;
constexpr uint32_t Text = 1107;
constexpr uint32_t TextUser = 1108;
constexpr uint32_t LanguageId = 1110;

} // namespace EditMaskProperty

namespace ListBoxProperty {

constexpr uint32_t HasPictures = 1000;
constexpr uint32_t HasPlusMinus = 1001;
constexpr uint32_t HasTreeLines = 1002;
constexpr uint32_t IntegralHeight = 1003;
constexpr uint32_t ListCount = 1004;
constexpr uint32_t ListIndex = 1005;
constexpr uint32_t MultiSelect = 1006;
constexpr uint32_t NewIndex = 1008;
constexpr uint32_t PictureClosed = 1009;
constexpr uint32_t PictureLeaf = 1010;
constexpr uint32_t PictureMinus = 1011;
constexpr uint32_t PictureOpen = 1012;
constexpr uint32_t PicturePlus = 1013;
constexpr uint32_t SortAsc = 1014;
constexpr uint32_t SortCased = 1015;
constexpr uint32_t Sorted = 1016;
constexpr uint32_t Text = 1017;
constexpr uint32_t TopIndex = 1018;
// The Item names run without a gap from 1030 to 1043, so a range test picks them out. 1019 to 1029
// before them have no name here.
constexpr uint32_t ItemFullName = 1030;
constexpr uint32_t ItemExpanded = 1031;
constexpr uint32_t ItemHasSubItems = 1032;
constexpr uint32_t ItemVisible = 1033;
constexpr uint32_t ItemBackColor = 1034;
constexpr uint32_t ItemData = 1035;
constexpr uint32_t ItemForeColor = 1036;
constexpr uint32_t ItemLevel = 1037;
constexpr uint32_t ItemText = 1038;
constexpr uint32_t ItemPictureType = 1039;
constexpr uint32_t ItemSelected = 1040;
constexpr uint32_t ItemObject = 1041;
constexpr uint32_t ItemEnabled = 1042;
constexpr uint32_t ItemPicture = 1043;
constexpr uint32_t DragListIndex = 1044;
constexpr uint32_t ListObject = 1045;
constexpr uint32_t ScrollHorizontal = 1046;
constexpr uint32_t SelectedCount = 1047;
constexpr uint32_t Lines = 1048;
constexpr uint32_t ClearAllSelected = 1050;
constexpr uint32_t DefaultLineHeight = 1051;

} // namespace ListBoxProperty

// The properties of an OLE container (1300 to 1319) and of an OLE control (1400, 1401).
namespace OleProperty {

constexpr uint32_t Activation = 1300;
constexpr uint32_t AllowInPlace = 1301;
constexpr uint32_t DisplayAsIcon = 1302;
constexpr uint32_t FullName = 1303;
constexpr uint32_t ShortName = 1304;
constexpr uint32_t ShowMenu = 1305;
constexpr uint32_t SizeMode = 1306;
constexpr uint32_t ApplyVerb = 1307;
constexpr uint32_t Close = 1308;
constexpr uint32_t Discard = 1310;
constexpr uint32_t EmbedFromClass = 1311;
constexpr uint32_t EmbedFromFile = 1314;
constexpr uint32_t IsObjectOpen = 1315;
constexpr uint32_t LinkFromFile = 1316;
constexpr uint32_t LoadFromDb = 1317;
constexpr uint32_t ObjectType = 1318;
constexpr uint32_t Update = 1319;
// The OLE control's two numbers start a hundred of their own inside the container's namespace, so
// a range test for the container has to stop at 1319.
constexpr uint32_t OcxAutoSize = 1400;
constexpr uint32_t OcxPropertyData = 1401;

} // namespace OleProperty

// The properties of a picture (1601 to 1612).
namespace PictureProperty {

// Picture, PictureDisabled and PictureDown keep the order they have for a button, 305 to 307, and
// lie 1296 higher here.
constexpr uint32_t Picture = 1601;
constexpr uint32_t PictureDisabled = 1602;
constexpr uint32_t PictureDown = 1603;
constexpr uint32_t Stretch = 1604;
constexpr uint32_t TransparentColor = 1605;
constexpr uint32_t PictureIndex = 1606;
constexpr uint32_t PictureCount = 1607;
constexpr uint32_t SetPicture = 1608;
constexpr uint32_t Rotation = 1609;
constexpr uint32_t CashePictures = 1612;

} // namespace PictureProperty

// The properties of a scroll bar (1700 to 1704).
namespace ScrollBarProperty {

constexpr uint32_t LargeChange = 1700;
// Max comes before Min, which matters wherever the bare numbers 1701 and 1702 are read in a log or
// a record.
constexpr uint32_t Max = 1701;
constexpr uint32_t Min = 1702;
constexpr uint32_t SmallChange = 1703;
// The scroll bar stops at 1704 and the table starts at 1793, so the hundred from 1700 holds
// properties of both kinds.
constexpr uint32_t Value = 1704;

} // namespace ScrollBarProperty

// The properties of a table (1800 to 1899).
namespace TableProperty {

// The table's numbers begin here at 1793: seven of them, up to MarginBottom (1799), lie below
// 1800. A range test that started at 1800 would miss the margins and the row image.
constexpr uint32_t ScrollMode = 1793;
constexpr uint32_t CurrentRowImage = 1794;
constexpr uint32_t ShowCurrentRowImage = 1795;
constexpr uint32_t MarginLeft = 1796;
constexpr uint32_t MarginTop = 1797;
constexpr uint32_t MarginRight = 1798;
constexpr uint32_t MarginBottom = 1799;
constexpr uint32_t AccessMode = 1800;
constexpr uint32_t Alignment = 1801;
// Singular and plural are different properties one letter apart: Column 1802 and Columns 1803, Row
// 1816 and Rows 1817. Sheet (1819) and Sheets (1821) are not neighbours, as SheetCaption lies
// between them.
constexpr uint32_t Column = 1802;
constexpr uint32_t Columns = 1803;
constexpr uint32_t DropDown = 1804;
constexpr uint32_t ExpandedHeight = 1805;
constexpr uint32_t Fixed3D = 1806;
constexpr uint32_t FixedColumns = 1807;
constexpr uint32_t FixedRows = 1808;
constexpr uint32_t GridColor = 1809;
constexpr uint32_t GridLines = 1810;
constexpr uint32_t InputType = 1811;
constexpr uint32_t LeftColumn = 1812;
constexpr uint32_t MaxLength = 1813;
constexpr uint32_t Picture = 1814;
constexpr uint32_t ReadOnly = 1815;
constexpr uint32_t Row = 1816;
constexpr uint32_t Rows = 1817;
constexpr uint32_t Selected = 1818;
constexpr uint32_t Sheet = 1819;
constexpr uint32_t SheetCaption = 1820;
constexpr uint32_t Sheets = 1821;
constexpr uint32_t Text = 1822;
constexpr uint32_t TopRow = 1823;
constexpr uint32_t TopSheet = 1824;
// Size and visibility alternate here: 1825 and 1826 for a column, 1827 and 1828 for a row.
// SheetVisible (1829) follows without a size beside it.
constexpr uint32_t ColumnWidth = 1825;
constexpr uint32_t ColumnVisible = 1826;
constexpr uint32_t RowHeight = 1827;
constexpr uint32_t RowVisible = 1828;
constexpr uint32_t SheetVisible = 1829;
constexpr uint32_t SortAsc = 1830;
constexpr uint32_t SortCased = 1831;
constexpr uint32_t SortColumn = 1832;
// Column, row and sheet come in this order for dragging (1833 to 1835) and again for deleting
// (1845 to 1847). Moving has numbers for column and row alone (1843, 1844), so the three groups
// cannot share one loop over the three kinds.
constexpr uint32_t DragColumn = 1833;
constexpr uint32_t DragRow = 1834;
constexpr uint32_t DragSheet = 1835;
constexpr uint32_t ComboList = 1836;
constexpr uint32_t ComboIndex = 1837;
constexpr uint32_t PositionLeft = 1838;
constexpr uint32_t PositionTop = 1839;
constexpr uint32_t ItemObject = 1840;
constexpr uint32_t Stretch = 1841;
constexpr uint32_t Resort = 1842;
constexpr uint32_t MoveColumn = 1843;
constexpr uint32_t MoveRow = 1844;
constexpr uint32_t DeleteColumn = 1845;
constexpr uint32_t DeleteRow = 1846;
constexpr uint32_t DeleteSheet = 1847;
constexpr uint32_t ClearAllSelected = 1848;
constexpr uint32_t DisplayHotKey = 1849;
constexpr uint32_t DisplaySorting = 1850;
// SetText is a number besides Text (1822), as SetSelected (1855) is besides Selected (1818). A
// handler that knows one of a pair does not answer for the other.
constexpr uint32_t SetText = 1851;
constexpr uint32_t SelectedCount = 1852;
constexpr uint32_t SelectedNext = 1853;
constexpr uint32_t SetSelected = 1855;
constexpr uint32_t AllowResize = 1856;
constexpr uint32_t HotCell = 1859;
constexpr uint32_t ClearHotCells = 1860;
constexpr uint32_t SortType = 1861;
constexpr uint32_t Decimals = 1862;
constexpr uint32_t CellControl = 1863;
constexpr uint32_t RemoveItem = 1872;
constexpr uint32_t AllowDrag = 1873;
constexpr uint32_t AutoSize = 1874;
constexpr uint32_t PartialTextIndication = 1875;
constexpr uint32_t UserInputEnabled = 1876;
constexpr uint32_t SelectMode = 1877;
constexpr uint32_t TabKey = 1878;
constexpr uint32_t MergeCells = 1879;
constexpr uint32_t WordWrap = 1881;
constexpr uint32_t ShowFocus = 1882;
constexpr uint32_t DefaultRowHeight = 1883;
constexpr uint32_t TabActiveColor = 1884;
constexpr uint32_t TabInactiveColor = 1885;
constexpr uint32_t EditMask = 1886;
constexpr uint32_t ClosedUp = 1887;
constexpr uint32_t CellEnabled = 1890;
constexpr uint32_t PercentageWidth = 1891;
constexpr uint32_t RestoreAutoSize = 1893;
constexpr uint32_t TabOffEnds = 1894;
constexpr uint32_t TabInitialPosition = 1895;
constexpr uint32_t GridBottom = 1896;
constexpr uint32_t GridRight = 1897;
// Just one number, 1899, lies between this and the text box's first, 1900, so the block has next
// to no room left at its end.
constexpr uint32_t SetPictureDescription = 1898;

} // namespace TableProperty

// The properties of a text box (1900 to 1999).
namespace TextBoxProperty {

// Where the text box and the rich-text control share a name, the rich-text number is 100 higher:
// Alignment 1900 and 2000, SelText 1914 and 2014, Text 1916 and 2016. The reverse does not hold:
// 1905 is IntegralHeight but 2005 is InitialContent, and 1917 is Lines but 2017 is SelTextColor.
// Adding 100 without checking the name can thus reach an unrelated property.
constexpr uint32_t Alignment = 1900;
constexpr uint32_t Case = 1901;
constexpr uint32_t DataType = 1902;
constexpr uint32_t Decimals = 1903;
constexpr uint32_t FirstVisibleLine = 1904;
constexpr uint32_t IntegralHeight = 1905;
constexpr uint32_t LineCount = 1906;
constexpr uint32_t MaxLength = 1907;
// A property number, not to be mixed up with PeerKind::PasswordField (3), which is an answer of
// GetPeerKind.
constexpr uint32_t PasswordField = 1908;
constexpr uint32_t ReadOnly = 1909;
constexpr uint32_t ScrollHorizontal = 1910;
constexpr uint32_t ScrollVertical = 1911;
constexpr uint32_t SelLength = 1912;
constexpr uint32_t SelStart = 1913;
constexpr uint32_t SelText = 1914;
constexpr uint32_t SelectionStyle = 1915;
constexpr uint32_t Text = 1916;
constexpr uint32_t Lines = 1917;
constexpr uint32_t TextDifference = 1918;
constexpr uint32_t AutoTab = 1919;

} // namespace TextBoxProperty

// Properties of the rich-text control.
namespace RichTextProperty {

constexpr uint32_t Alignment = 2000;
constexpr uint32_t FirstVisibleLine = 2004;
constexpr uint32_t InitialContent = 2005;
constexpr uint32_t LineCount = 2006;
constexpr uint32_t MaxLength = 2007;
constexpr uint32_t ClearUndo = 2008;
constexpr uint32_t ReadOnly = 2009;
constexpr uint32_t SelLength = 2012;
constexpr uint32_t SelStart = 2013;
constexpr uint32_t SelText = 2014;
constexpr uint32_t SelectionStyle = 2015;
// TextRtf (2034) and SelTextRtf (2032) are numbers besides Text and SelText (2014), so code that
// watches for changes of the text has to look at both pairs.
constexpr uint32_t Text = 2016;
constexpr uint32_t SelTextColor = 2017;
constexpr uint32_t TargetDevice = 2019;
constexpr uint32_t AutoUrlDetect = 2020;
constexpr uint32_t Zoom = 2021;
constexpr uint32_t BulletStyle = 2022;
constexpr uint32_t BulletIndent = 2023;
constexpr uint32_t FirstLineIndent = 2024;
constexpr uint32_t LeftIndent = 2025;
constexpr uint32_t RightIndent = 2026;
// Undo and Redo have no command of their own among the client messages; they are numbered as
// properties, as ClearUndo (2008) is.
constexpr uint32_t Undo = 2027;
constexpr uint32_t Redo = 2028;
constexpr uint32_t ContextMenuOptions = 2029;
constexpr uint32_t LineWidth = 2030;
constexpr uint32_t TabStops = 2031;
constexpr uint32_t SelTextRtf = 2032;
constexpr uint32_t AcceptTabs = 2033;
constexpr uint32_t TextRtf = 2034;
// Name and size come before bold and italic here, while the window's own font numbers start with
// bold and italic. No fixed offset converts them: FontBold 26 matches 2037, but FontName 28
// matches 2035.
constexpr uint32_t SelFontName = 2035;
constexpr uint32_t SelFontSize = 2036;
constexpr uint32_t SelFontBold = 2037;
constexpr uint32_t SelFontItalic = 2038;
constexpr uint32_t SelFontUnderline = 2039;
constexpr uint32_t SelFontStrikeThru = 2040;

} // namespace RichTextProperty

// The properties of a frame and a status line (700 to 799).
namespace FrameProperty {

constexpr uint32_t Alignment = 700;
constexpr uint32_t BevelColor = 701;
constexpr uint32_t BevelInner = 702;
constexpr uint32_t BevelInnerWidth = 703;
constexpr uint32_t BevelOuter = 704;
constexpr uint32_t BevelOuterWidth = 705;
constexpr uint32_t BevelShadowColor = 706;
constexpr uint32_t BoundaryBrush = 707;
constexpr uint32_t BoundaryColor = 708;
constexpr uint32_t BoundaryWidth = 709;
constexpr uint32_t Caption = 710;
constexpr uint32_t WordWrap = 711;
// AlignChildren and AlignContainer exist for the dock windows as well, in the same order, as 550
// and 551.
constexpr uint32_t AlignChildren = 712;
constexpr uint32_t AlignContainer = 713;
constexpr uint32_t AutoSize = 714;

} // namespace FrameProperty

// The properties of a folder (600 to 699).
namespace FolderProperty {

// The table has sheets and tabs too, under other numbers: Sheets is 1821 there, TopSheet 1824,
// DragSheet 1835, and the two tab colours 1884 and 1885.
constexpr uint32_t Sheets = 600;
constexpr uint32_t TabsPosition = 601;
constexpr uint32_t TopSheet = 602;
constexpr uint32_t TabsStyle = 603;
constexpr uint32_t TabsLines = 604;
constexpr uint32_t TabsRaggedRight = 605;
constexpr uint32_t TabsAlignment = 606;
constexpr uint32_t TabsHeight = 607;
constexpr uint32_t TabsWidth = 608;
constexpr uint32_t TabActiveColor = 609;
constexpr uint32_t TabInactiveColor = 610;
constexpr uint32_t DragSheet = 611;

} // namespace FolderProperty

// The properties of a group box and a folder's sheet (800 to 899).
namespace GroupBoxProperty {

// A folder's sheet thus has its caption and icon at 800 and 801, outside the folder's own numbers
// from 600 to 611.
constexpr uint32_t Caption = 800;
constexpr uint32_t Icon = 801;

} // namespace GroupBoxProperty

// The properties of an option button (1500 to 1599).
namespace OptionProperty {

constexpr uint32_t Alignment = 1500;
constexpr uint32_t Caption = 1501;
constexpr uint32_t Value = 1502;

} // namespace OptionProperty

// The properties of a multimedia control (1200 to 1258).
namespace MultiMediaProperty {

constexpr uint32_t AutoSize = 1200;
constexpr uint32_t Position = 1203;
constexpr uint32_t Repeat = 1204;
constexpr uint32_t ShowMenu = 1205;
constexpr uint32_t ShowMode = 1206;
constexpr uint32_t ShowName = 1207;
constexpr uint32_t ShowOpenMenu = 1208;
constexpr uint32_t ShowPlayBar = 1209;
constexpr uint32_t ShowPos = 1210;
constexpr uint32_t ShowRecord = 1211;
constexpr uint32_t Speed = 1212;
constexpr uint32_t TimeFormat = 1213;
constexpr uint32_t TimerPeriod = 1214;
constexpr uint32_t Volume = 1215;
constexpr uint32_t Zoom = 1216;
// The four Can names run from 1217 to 1220, but their counterparts are scattered: Eject 1222, Play
// 1231, Record 1234, Save 1256. Each pair has to be matched by name, since no offset fits.
constexpr uint32_t CanEject = 1217;
constexpr uint32_t CanPlay = 1218;
constexpr uint32_t CanRecord = 1219;
constexpr uint32_t CanSave = 1220;
constexpr uint32_t Close = 1221;
constexpr uint32_t Eject = 1222;
constexpr uint32_t EndPosition = 1223;
constexpr uint32_t GetLength = 1224;
constexpr uint32_t GetMode = 1225;
constexpr uint32_t HasAudio = 1226;
constexpr uint32_t HasVideo = 1227;
constexpr uint32_t Pause = 1230;
constexpr uint32_t Play = 1231;
constexpr uint32_t PlayReverse = 1233;
constexpr uint32_t Record = 1234;
constexpr uint32_t Resume = 1235;
constexpr uint32_t StartPosition = 1237;
constexpr uint32_t Step = 1238;
constexpr uint32_t Stop = 1239;
constexpr uint32_t UsersFiles = 1240;
constexpr uint32_t MediaData = 1251;
constexpr uint32_t MediaName = 1252;
constexpr uint32_t Save = 1256;
constexpr uint32_t NewFile = 1258;

} // namespace MultiMediaProperty

// The properties of a masked picture button (1650 to 1699).
namespace VornMaskProperty {

// The picture's numbers end at 1612 and these start at 1650, so both kinds share the hundred from
// 1600 and a test has to use the exact limits.
constexpr uint32_t ActiveColor = 1650;
constexpr uint32_t Alignment = 1651;
constexpr uint32_t CanHaveFocus = 1652;
// Cancel and Caption lie 1351 above the button's 302 and 303, but the pattern ends there: 304 +
// 1351 is 1655, which is CaptionLeft, while Default is 1659. Translate between the two kinds name
// by name.
constexpr uint32_t Cancel = 1653;
constexpr uint32_t Caption = 1654;
constexpr uint32_t CaptionLeft = 1655;
constexpr uint32_t CaptionTop = 1656;
constexpr uint32_t CaptionHeight = 1657;
constexpr uint32_t CaptionWidth = 1658;
constexpr uint32_t Default = 1659;
constexpr uint32_t PictureRollOver = 1660;
constexpr uint32_t PictureRollUnder = 1661;
constexpr uint32_t PictureMask = 1662;
constexpr uint32_t Style = 1663;
constexpr uint32_t Value = 1664;
constexpr uint32_t MaskColor = 1665;
constexpr uint32_t CreateRegionFromMask = 1666;
constexpr uint32_t DisabledForeColor = 1667;
constexpr uint32_t PictureFocus = 1668;
constexpr uint32_t PictureFocusDown = 1669;

} // namespace VornMaskProperty

// The code editor's.
namespace CodeEditorProperty {

constexpr uint32_t ApplySettings = 2101;
// The three Can numbers are neighbours, 2102 to 2104, in the order paste, redo, undo. Paste
// (2129), Redo (2131) and Undo (2141) keep that order but not the spacing.
constexpr uint32_t CanPaste = 2102;
constexpr uint32_t CanRedo = 2103;
constexpr uint32_t CanUndo = 2104;
constexpr uint32_t ClearAllStyles = 2105;
constexpr uint32_t ConvertEols = 2107;
constexpr uint32_t Copy = 2108;
constexpr uint32_t CopyDefaultToAllStyles = 2109;
constexpr uint32_t CurrentColumn = 2110;
constexpr uint32_t CurrentLine = 2111;
constexpr uint32_t CurrentPosition = 2112;
constexpr uint32_t Cut = 2114;
constexpr uint32_t EmptyUndoBuffer = 2115;
constexpr uint32_t EolMode = 2116;
constexpr uint32_t FirstVisibleLine = 2117;
constexpr uint32_t FoldFlags = 2118;
constexpr uint32_t Folding = 2119;
constexpr uint32_t FoldSymbols = 2120;
constexpr uint32_t GlobalSettings = 2121;
constexpr uint32_t IndentGuides = 2122;
constexpr uint32_t IndentWidth = 2123;
constexpr uint32_t Language = 2124;
constexpr uint32_t LineCount = 2125;
constexpr uint32_t Lines = 2126;
constexpr uint32_t Margin = 2127;
constexpr uint32_t Modified = 2128;
constexpr uint32_t Paste = 2129;
constexpr uint32_t ReadOnly = 2130;
constexpr uint32_t Redo = 2131;
constexpr uint32_t RestyleText = 2132;
constexpr uint32_t SelectAll = 2133;
constexpr uint32_t SelLength = 2134;
constexpr uint32_t SelStart = 2135;
constexpr uint32_t SelText = 2136;
constexpr uint32_t TabWidth = 2137;
constexpr uint32_t Text = 2138;
constexpr uint32_t TextLength = 2139;
constexpr uint32_t TextRtf = 2140;
constexpr uint32_t Undo = 2141;
constexpr uint32_t UpdateSettings = 2143;
constexpr uint32_t UseTabs = 2144;
constexpr uint32_t ViewEndOfLines = 2145;
constexpr uint32_t ViewLinenumbers = 2146;
constexpr uint32_t ViewWhitespace = 2147;
constexpr uint32_t WrapIndent = 2148;
constexpr uint32_t WrapMode = 2149;
constexpr uint32_t WrapVisualFlags = 2150;
constexpr uint32_t Zoom = 2152;
// Names up to Zoom (2152) stand in alphabetical order; from here on they do not, so a name's place
// in the alphabet no longer hints at its number.
constexpr uint32_t EdgeColor = 2153;
constexpr uint32_t EdgeColumn = 2154;
constexpr uint32_t EdgeMode = 2155;
constexpr uint32_t SelBackColor = 2156;
constexpr uint32_t SelForeColor = 2157;
constexpr uint32_t Utf8Mode = 2158;

} // namespace CodeEditorProperty

// The dock bar's and the dock container's own properties.
namespace DockProperty {

constexpr uint32_t AlignChildren = 550;
constexpr uint32_t AlignContainer = 551;
constexpr uint32_t AutoSpacingX = 552;
constexpr uint32_t AutoSpacingY = 553;
// The sides run bottom, top, left, right here, whereas the table's margins run left, top, right,
// bottom (1796 to 1799). Code that loops over the sides needs a separate mapping for each.
constexpr uint32_t BorderHeightBottom = 554;
constexpr uint32_t BorderHeightTop = 555;
constexpr uint32_t BorderWidthLeft = 556;
constexpr uint32_t BorderWidthRight = 557;
constexpr uint32_t Caption = 558;
constexpr uint32_t DrawGrip = 559;
constexpr uint32_t FloatingStyle = 560;
// The dock block has no gaps from 550 up to this number; the folder's numbers begin at 600.
constexpr uint32_t ShowResizeBar = 561;

} // namespace DockProperty
