// The list box's part of the definition record, its properties and indexed properties, and the methods
// with which the server fills, clears and positions it.
#include "list/CListBox.h"

#include "applic/RequestValues.h"
#include "applic/RunTimeState.h"
#include "cfont/CFont.h"
#include "controlbase/FormDefinition.h"
#include "general/DskParamOps.h"
#include "general/ProcessFlags.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "general/protocol/Events.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "vomutil/DskParam.h"
#include "vomos/XHeap.h"
#include "window/CWindowScrollBar.h"

namespace {

// Byte offsets from the start of the record. The line height takes two bytes, 90 and 91; the
// settings after it take one byte each.
constexpr uint32_t kDefaultLineHeightAt = 90;  // i16
constexpr uint32_t kHasPicturesAt = 92;        // u8
constexpr uint32_t kHasPlusMinusAt = 93;       // u8
constexpr uint32_t kHasTreeLinesAt = 94;       // u8
constexpr uint32_t kIntegralHeightAt = 95;     // u8
constexpr uint32_t kMultiSelectAt = 96;        // u8
constexpr uint32_t kScrollBarsAt = 97;         // u8
constexpr uint32_t kSortAscAt = 98;            // u8
constexpr uint32_t kSortCasedAt = 99;          // u8
constexpr uint32_t kSortedAt = 100;            // u8

constexpr uint32_t kStyleIntegralHeight = 0x100;
constexpr uint32_t kStyleSorted = 2;
constexpr uint32_t kStyleMultiple = 8;
constexpr uint32_t kStyleExtended = 0x800;

// Settings that allow a horizontal bar.
bool allowsHorizontal(uint8_t setting)
{
    // Among the values, 0, 2 and 5 are the ones refused. ScrollHorizontal stores 3 or 2, one on
    // each side of this test.
    return setting == 1 || setting == 3 || setting == 4 || setting >= 6;
}

} // namespace

// Builds the bits from the current fields. The two selection bits exclude each other, and mode 0
// sets neither. Integral height, sorted and mode 2 together give 0x902.
uint32_t CListBox::ListStyleBits() const
{
    uint32_t bits = 0;
    if (m_integralHeight)
        bits |= kStyleIntegralHeight;
    if (m_sorted)
        bits |= kStyleSorted;
    if (m_multiSelect == 1)
        bits |= kStyleMultiple;
    if (m_multiSelect == 2)
        bits |= kStyleExtended;
    return bits;
}

// Call it after the field has changed, because the bits are read from the fields at that moment.
void CListBox::StyleChanged()
{
    GetWindowStyle(ListStyleBits());
}

// The base class reads its own part first and returns its style bits; the list's bits are added
// once the fields they depend on are loaded.
uint32_t CListBox::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    m_defaultLineHeight = static_cast<int16_t>(FormDefLoad16(record + kDefaultLineHeightAt));
    m_hasPictures = record[kHasPicturesAt];
    m_hasPlusMinus = record[kHasPlusMinusAt];
    m_hasTreeLines = record[kHasTreeLinesAt];
    m_integralHeight = record[kIntegralHeightAt];
    // A setting the list does not know is kept single, not left to mean anything.
    m_multiSelect = record[kMultiSelectAt] <= 2 ? record[kMultiSelectAt] : 0;
    m_scrollBarSetting = record[kScrollBarsAt];
    m_sortAsc = record[kSortAscAt];
    m_sortCased = record[kSortCasedAt];
    m_sorted = record[kSortedAt];
    return style | ListStyleBits();
}

// Reads the list's pictures at creation and then lays the list out. Without a reader only the
// layout is done.
uint32_t CListBox::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    (void)record;
    if (reader) {
        // The order here is the order in which the pictures are read. Each value is matched to its
        // property by position alone, so moving an entry would give pictures to the wrong
        // properties.
        static constexpr uint32_t kPictures[] = {ListBoxProperty::PictureClosed, ListBoxProperty::PictureLeaf,
                                                 ListBoxProperty::PictureMinus, ListBoxProperty::PictureOpen,
                                                 ListBoxProperty::PicturePlus};
        for (uint32_t property : kPictures) {
            FormDefinitionBinary bytes;
            // One read is made for each property, whether or not its picture is present, to keep
            // the reader in step. A failed read ends creation before the layout.
            if (!reader->ReadBinary(bytes))
                return VR_SERVER_RECORD_CUT;
            if (!bytes.present)
                continue;
            DskParam value;
            MakeParamBinaryBlock(&value, const_cast<uint8_t*>(bytes.data), bytes.length);
            // A picture that cannot be made leaves the list without it.
            SetProperty(property, &value);
        }
    }
    UpdateLayout();
    return VR_OK;
}

// Replaces the picture in the holder, which owns one reference. The new picture is made before the
// old one is released, so a value that fails leaves the old one in place. A value of length 0
// removes the picture; a value without picture bytes is refused as the wrong type.
uint32_t CListBox::SetPicture(CInUsePic** holder, DskParam* value)
{
    uint32_t length = 0;
    const void* bytes = value ? CommandPictureBytes(value, 0, &length) : nullptr;
    if (!bytes)
        return VR_WRONG_PARAM_TYPE;
    CInUsePic* picture = nullptr;
    if (length > 0) {
        if (const uint32_t result =
                CreatePictureFromValue(&picture, static_cast<const uint8_t*>(bytes), length, 0, true, 0, 0);
            result != VR_OK) {
            ReleasePictureRef(&picture);
            return result;
        }
    }
    // From here on nothing can fail. The old reference has to be given up before the holder is
    // overwritten, or it would be lost.
    ReleasePictureRef(holder);
    *holder = picture;
    Invalidate();
    return VR_OK;
}

// The cases that take a value convert it first and return the error before they change a field.
// What follows depends on the effect: UpdateLayout where sizes or scroll bars can change,
// Invalidate where the picture on the screen does. Properties the list does not know go to the
// base class.
uint32_t CListBox::SetProperty(uint32_t property, DskParam* value)
{
    int32_t number = 0;
    bool on = false;
    switch (property) {
    case WindowProperty::ScrollBars:
        if (const uint32_t result = CommandInteger(value, 0, &number); result != VR_OK)
            return result;
        m_scrollBarSetting = static_cast<uint8_t>(number);
        UpdateLayout();
        return VR_OK;
    case ListBoxProperty::HasPictures:
    case ListBoxProperty::HasPlusMinus:
    case ListBoxProperty::HasTreeLines: {
        if (const uint32_t result = CommandBoolean(value, 0, &on); result != VR_OK)
            return result;
        // A reference to the one flag meant, so that the three properties share the steps below.
        uint8_t& field = property == ListBoxProperty::HasPictures    ? m_hasPictures
                         : property == ListBoxProperty::HasPlusMinus ? m_hasPlusMinus
                                                                     : m_hasTreeLines;
        if ((field != 0) == on)
            return VR_OK;
        field = on ? 1 : 0;
        // An item's width includes the columns these flags switch on, so the stored widths have to
        // go before the layout measures again.
        ClearCachedWidths();
        // Item widths matter to the layout only where a horizontal bar is allowed.
        if (allowsHorizontal(m_scrollBarSetting))
            UpdateLayout();
        Invalidate();
        return VR_OK;
    }
    case ListBoxProperty::IntegralHeight:
        if (const uint32_t result = CommandBoolean(value, 0, &on); result != VR_OK)
            return result;
        if ((m_integralHeight != 0) == on)
            return VR_OK;
        m_integralHeight = on ? 1 : 0;
        StyleChanged();
        UpdateLayout();
        return VR_OK;
    case ListBoxProperty::ListIndex:
        if (const uint32_t result = CommandInteger(value, 0, &number); result != VR_OK)
            return result;
        // An index set from outside counts as already reported, as in LoadCollectionEntries. It is
        // stored whatever SetListIndex returns.
        m_lastReportedIndex = number;
        return SetListIndex(number, false, false);
    case ListBoxProperty::MultiSelect:
        if (const uint32_t result = CommandInteger(value, 0, &number); result != VR_OK)
            return result;
        // Here an unknown mode is refused and the old one kept, while ApplyDefinition turns it
        // into 0.
        if (number < 0 || number > 2)
            return VR_VALUE_OUT_OF_RANGE;
        // Tests the mode that is being left, so it has to stand before the assignment.
        if (m_multiSelect == 0)
            Invalidate();
        m_multiSelect = static_cast<uint8_t>(number);
        StyleChanged();
        return VR_OK;
    case ListBoxProperty::PictureClosed:
        return SetPicture(&m_pictureClosed, value);
    case ListBoxProperty::PictureLeaf:
        return SetPicture(&m_pictureLeaf, value);
    case ListBoxProperty::PictureMinus:
        return SetPicture(&m_pictureMinus, value);
    case ListBoxProperty::PictureOpen:
        return SetPicture(&m_pictureOpen, value);
    case ListBoxProperty::PicturePlus:
        return SetPicture(&m_picturePlus, value);
    // Just the flag changes; the items already in the list keep their order.
    case ListBoxProperty::SortAsc:
    case ListBoxProperty::SortCased:
        if (const uint32_t result = CommandBoolean(value, 0, &on); result != VR_OK)
            return result;
        (property == ListBoxProperty::SortAsc ? m_sortAsc : m_sortCased) = on ? 1 : 0;
        return VR_OK;
    case ListBoxProperty::Sorted:
        if (const uint32_t result = CommandBoolean(value, 0, &on); result != VR_OK)
            return result;
        if ((m_sorted != 0) != on) {
            m_sorted = on ? 1 : 0;
            StyleChanged();
            // Turning sorting on flattens the tree: the held items go to level 1 and become
            // visible, and their widths are measured anew because the indent has changed. Turning
            // it off does not bring the old levels back, and neither step reorders the items.
            if (on) {
                for (int32_t i = 1; i <= m_actualListCount; ++i) {
                    if (ListItem* item = HeldItem(i)) {
                        item->cachedWidth = 0;
                        item->level = 1;
                        item->visible = 1;
                    }
                }
                UpdateLayout();
            }
        }
        Invalidate();
        return VR_OK;
    case ListBoxProperty::TopIndex: {
        if (const uint32_t result = CommandInteger(value, 0, &number); result != VR_OK)
            return result;
        // The number counts only if the visible lines exceed one page. With 30 items, all visible,
        // and 10 to a page, 5 is accepted and 31 refused; with 8 items 5 is answered with VR_OK
        // and the top stays at 1.
        if (CountVisibleLines() > GetItemsPerPage()) {
            if (number < 1 || number > m_actualListCount)
                return VR_VALUE_OUT_OF_RANGE;
            if (number == m_topIndex)
                return VR_OK;
            ApplyTopIndex(number, false);
            Invalidate();
            return VR_OK;
        }
        ApplyTopIndex(1, true);
        return VR_OK;
    }
    case ListBoxProperty::ScrollHorizontal:
        if (const uint32_t result = CommandBoolean(value, 0, &on); result != VR_OK)
            return result;
        // Overwrites the whole setting, so a value such as 6 is not restored by switching this on
        // and off.
        m_scrollBarSetting = on ? 3 : 2;
        UpdateLayout();
        return VR_OK;
    // The value is not looked at. In single selection the call does nothing.
    case ListBoxProperty::ClearAllSelected:
        if (m_multiSelect == 0)
            return VR_OK;
        for (int32_t i = 1; i <= m_actualListCount; ++i) {
            if (ListItem* item = HeldItem(i))
                item->selected = 0;
        }
        Invalidate();
        return VR_OK;
    case ListBoxProperty::DefaultLineHeight:
        if (const uint32_t result = CommandInteger(value, 0, &number); result != VR_OK)
            return result;
        // Limited to what the 16-bit field holds: -5 becomes 0 and 40000 becomes 32767.
        m_defaultLineHeight = static_cast<int16_t>(number < 0 ? 0 : number > 0x7FFF ? 0x7FFF : number);
        UpdateLayout();
        Invalidate();
        return VR_OK;
    default:
        return CControl::SetProperty(property, value);
    }
}

// The index is converted and the item looked up before the property is examined, so the cases can
// use the item without a test. An index without a held item is refused, whatever the property.
uint32_t CListBox::SetIndexedProperty(uint32_t property, DskParam* index, DskParam* value)
{
    int32_t at = 0;
    if (const uint32_t result = CommandInteger(index, 0, &at); result != VR_OK)
        return result;
    ListItem* item = HeldItem(at);
    if (!item)
        return VR_INDEX_OUT_OF_RANGE;
    int32_t number = 0;
    bool on = false;
    switch (property) {
    case ListBoxProperty::ItemExpanded:
        if (const uint32_t result = CommandBoolean(value, 0, &on); result != VR_OK)
            return result;
        return SetItemExpanded(at, on);
    case ListBoxProperty::ItemBackColor:
    case ListBoxProperty::ItemForeColor:
        // Stored as given; PaintLines and the tip resolve it when they draw. LIST_ITEM_NO_COLOR
        // therefore gives the item back the list's colour.
        if (const uint32_t result = CommandInteger(value, 0, &number); result != VR_OK)
            return result;
        (property == ListBoxProperty::ItemBackColor ? item->backColor : item->foreColor) =
            static_cast<uint32_t>(number);
        Invalidate();
        return VR_OK;
    case ListBoxProperty::ItemLevel:
        if (const uint32_t result = CommandInteger(value, 0, &number); result != VR_OK)
            return result;
        return SetItemLevel(at, number);
    case ListBoxProperty::ItemPictureType:
        if (const uint32_t result = CommandInteger(value, 0, &number); result != VR_OK)
            return result;
        if (number < 0 || number > 2)
            return VR_VALUE_OUT_OF_RANGE;
        // Compared with the type in effect, which PaintLines also asks for, and before the field
        // changes.
        if (number != GetItemPictureType(at))
            Invalidate();
        item->pictureType = static_cast<uint8_t>(number);
        return VR_OK;
    case ListBoxProperty::ItemSelected:
        if (const uint32_t result = CommandBoolean(value, 0, &on); result != VR_OK)
            return result;
        // Sets this item's flag alone and leaves the other items as they are. In mode 2 a selected
        // item also becomes the anchor; deselecting does not move it.
        item->selected = on ? 1 : 0;
        if (on && m_multiSelect == 2)
            m_anchor = at;
        Invalidate();
        return VR_OK;
    case ListBoxProperty::ItemEnabled:
        if (const uint32_t result = CommandBoolean(value, 0, &on); result != VR_OK)
            return result;
        item->enabled = on ? 1 : 0;
        Invalidate();
        return VR_OK;
    case ListBoxProperty::ItemPicture: {
        CInUsePic* picture = item->picture;
        // The item holds no picture while SetPicture works on the local pointer. The pointer has
        // to be written back on failure too, because it then still carries the old picture.
        item->picture = nullptr;
        const uint32_t result = SetPicture(&picture, value);
        item->picture = picture;
        // The item's own picture adds a column to its width, so the stored width no longer holds.
        item->cachedWidth = 0;
        return result;
    }
    default:
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
}

// Answers for the item's picture only. An item without a picture, or one whose bytes cannot be
// read, gives VR_OK and leaves out untouched, so success does not mean that a value was written.
uint32_t CListBox::GetIndexedProperty(uint32_t property, DskParam* index, DskParam* out)
{
    if (property != ListBoxProperty::ItemPicture) {
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
    int32_t at = 0;
    if (const uint32_t result = CommandInteger(index, 0, &at); result != VR_OK)
        return result;
    const ListItem* item = HeldItem(at);
    if (!item)
        return VR_INDEX_OUT_OF_RANGE;
    CRunTimeState* runtime = AppRunTime();
    if (!item->picture || !runtime || !out)
        return VR_OK;
    uint32_t length = 0;
    // The buffer belongs to this method, which returns it to the private heap after out has been
    // filled, also when filling fails.
    uint8_t* bytes = runtime->ReadCachedPicture(item->picture, length);
    if (!bytes)
        return VR_OK;
    const uint32_t result = SetParamBinary(out, bytes, length);
    vosPrivateHeap().free(bytes);
    return result;
}

// Accepts three forms: a list with the text and an optional index, a single number as the index,
// or a single text. Without an index it stays -1.
uint32_t CListBox::CallAddItemAt(DskParam* in)
{
    int32_t index = -1;
    const char* text = "";
    if (in && in->header.format == DSKPARAMLIST) {
        text = CommandText(in, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        // A second value that is present but not a number is an error, not a missing index.
        if (CommandValueCount(in) > 1 && CommandInteger(in, 1, &index) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
    } else if (CommandInteger(in, 0, &index) == VR_OK) {
        text = "";
    } else {
        text = CommandText(in, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
    }
    // One past the last item is still a valid place. With 5 items, 6 is kept, while 0 and 7 become
    // -1, the same as no index given.
    if (index < 1 || index > m_actualListCount + 1)
        index = -1;
    return AddItemAt(index, text);
}

// Ends the wait begun by ListCollection or DisplayCollection. The four values are, in order, the
// count of held items, the position in the collection, the logical count and the current index.
uint32_t CListBox::LoadCollectionEntries(DskParam* in)
{
    // Cleared before the values are checked, so that the list paints again even if they turn out
    // unusable.
    m_busy = 0;
    int32_t values[4] = {};
    if (CommandValueCount(in) < 4)
        return VR_OK;
    // All four are converted before one is used, so a bad value leaves the counts and positions as
    // they were.
    for (uint32_t i = 0; i < 4; ++i) {
        if (CommandInteger(in, i, &values[i]) != VR_OK)
            return VR_OK;
    }
    // The count is taken over only for an array set through SetSharedData. A list with local data
    // keeps its own count.
    if (!IsThinClient() && !m_usesLocalData && m_pListItems && values[0] >= 0)
        m_actualListCount = values[0];
    m_collectionPosition = values[1] < 0 ? 0 : values[1];
    // A logical count below the items held would let the walks read past them; a local list holds all it
    // counts, so a count above its items would only send the walks over entries that are not there.
    m_logicalListCount = values[2] < m_actualListCount || m_collectionMode == LIST_LOCAL ? m_actualListCount
                                                                                        : values[2];
    const int32_t current = values[3];
    // An index outside the held items means no current item, kept as -1.
    m_listIndex = current >= 1 && current <= m_actualListCount ? current : -1;
    m_lastReportedIndex = m_listIndex;
    Invalidate();
    return VR_OK;
}

uint32_t CListBox::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    int32_t number = 0;
    switch (method) {
    case WindowMethod::GetScrollRange: {
        if (const uint32_t result = CommandInteger(in, 0, &number); result != VR_OK)
            return result;
        if (number != 1 && number != 2)
            return VR_BAD_SCROLL_BAR;
        // Brings the bars up to date first, so that the maximum returned fits the present items
        // and size.
        UpdateLayout();
        const bool horizontal = number == 1;
        const int32_t values[4] = {0, BarMax(horizontal ? 0 : 1), horizontal ? 5 : 1,
                                   horizontal ? 20 : GetItemsPerPage()};
        // The answers go into elements 1 to 4 of the same list whose element 0 chose the bar.
        // Elements that are absent are skipped.
        for (uint32_t i = 0; i < 4; ++i) {
            if (DskParam* element = CommandElement(in, i + 1))
                SetOutInteger(element, values[i]);
        }
        return VR_OK;
    }
    case WindowMethod::SetSharedData: {
        // Refused while the list has items of its own, since the pointer to them would be
        // overwritten.
        if (m_usesLocalData && m_pListItems) {
            ReportAssertion("m_pListItems == NULL", __FILE__, __LINE__);
            return VR_OK;
        }
        // The list is detached first. A value of another format, or with another memory space id
        // than the two accepted, leaves it without an array.
        m_usesLocalData = 0;
        m_pListItems = nullptr;
        if (in && in->header.format == DSK_FMT_CALLBACK_REF) {
            const uint32_t word = in->body.callback.memorySpaceId;
            if (word == 0 || word == 0xFFFFFFFF)
                m_pListItems = reinterpret_cast<ListItem**>(in->body.callback.value);
        }
        return VR_OK;
    }
    case WindowMethod::AddItemAt:
        return CallAddItemAt(in);
    case WindowMethod::Clear:
        // Asked before ClearItems, while the count still tells whether there was something on the
        // screen.
        if (m_actualListCount > 0)
            Invalidate();
        // The server reloads a collection's entries with a clear while the list waits for them.
        if (!m_busy) {
            m_collectionMode = LIST_LOCAL;
            m_collectionPosition = 0;
        }
        ClearItems();
        return VR_OK;
    case WindowMethod::ListCollection:
    case WindowMethod::DisplayCollection: {
        if (const uint32_t result = CommandInteger(in, 0, &number); result != VR_OK)
            return result;
        // Checked before the clear, so that a bad count leaves the present items alone.
        if (number < 0)
            return VR_VALUE_OUT_OF_RANGE;
        // The clear has to come before the assignments below: outside a wait it sets the mode back
        // to local and the position to 0. From m_busy = 1 on, painting rests until
        // LoadCollectionEntries.
        CallMethod(WindowMethod::Clear, nullptr, nullptr);
        m_busy = 1;
        m_collectionMode = method == WindowMethod::ListCollection ? LIST_ON_DEMAND : LIST_DISPLAY_WINDOW;
        m_logicalListCount = number;
        Invalidate();
        return VR_OK;
    }
    case WindowMethod::RemoveItem: {
        if (const uint32_t result = CommandInteger(in, 0, &number); result != VR_OK)
            return result;
        const uint32_t result = RemoveItem(number);
        Invalidate();
        return result;
    }
    case WindowMethod::AddItemAt2: {
        int32_t oldPosition = 0;
        int32_t newPosition = 0;
        if (CommandInteger(in, 0, &oldPosition) != VR_OK || CommandInteger(in, 1, &newPosition) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        // The two positions come from in, but the text comes from out, which serves as a second
        // input here.
        const char* text = CommandText(out, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        // Only the old position is checked here; the new one goes to ReplaceAndMove as given.
        if (oldPosition < 1 || oldPosition > m_actualListCount) {
            ReportAssertion("oldPos <= m_actualListCount", __FILE__, __LINE__);
            return VR_INDEX_OUT_OF_RANGE;
        }
        return ReplaceAndMove(oldPosition, newPosition, text);
    }
    case WindowMethod::LoadCollectionEntries:
        return LoadCollectionEntries(in);
    default:
        return CControl::CallMethod(method, in, out);
    }
}

// Widths measured with the old font are dropped first, and the layout runs last, when the new font
// is in place.
void CListBox::SetFont(CFont* font)
{
    ClearCachedWidths();
    CControl::SetFont(font);
    Invalidate();
    UpdateLayout();
}

// Once the mouse has left, the tip item is forgotten, so that coming back to the same item shows
// its tip again. A list of a combo box without a parent of its own passes its events to the combo.
uint32_t CListBox::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    if (event == EventNumber::MouseLeave)
        m_tipItem = 0;
    if (m_pOwnerCombo && !GetParentBase())
        return m_pOwnerCombo->OnChildEvent(this, event, parameters, result);
    return CControl::FireEvent(event, parameters, result);
}

// Hiding forgets the tip item, as the mouse leaving does.
void CListBox::SetVisible(bool visible)
{
    if (!visible)
        m_tipItem = 0;
    CControl::SetVisible(visible);
}
