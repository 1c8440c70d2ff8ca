#pragma once
// A class's properties as rows of a table: the property's number, the kind of value it takes, the range
// and the code a value outside it answers, where the value goes (a member or a setter) and what storing it
// causes. One reader does for every row what each setter did by hand: read, check, compare, store, follow
// up. A class keeps its table in its SetProperty, where its members may be named, and writes by hand only
// the properties whose follow-up is its own.
#include <cstddef>
#include <cstdint>

#include "applic/RequestValues.h"
#include "general/ResultCodes.h"

struct DskParam;

enum class PropertyKind : uint8_t { Boolean, Integer, Text };

// What storing a value causes, after the row's own follow-up; only a change does, unless the row says
// always.
enum PropertyEffect : uint8_t {
    kPropertyRepaint = 1,       // the client area is painted again
    kPropertyRepaintFrame = 2,  // the frame is painted again
    kPropertyRelayout = 4,      // the geometry is computed again
    kPropertyRealign = 8,       // the container arranges its docked and centred children again
    kPropertyAlways = 0x80,     // the effects follow every store, a change or not
};

template <class T>
struct PropertyRow {
    uint32_t number;
    PropertyKind kind;
    // An integer's range, both ends in it, and the code a value outside answers.
    int32_t low = INT32_MIN;
    int32_t high = INT32_MAX;
    VRESULT outside = VR_VALUE_OUT_OF_RANGE;
    // Where the value goes: the one member or setter of the row's kind.
    bool T::*flag = nullptr;
    uint8_t T::*byte = nullptr;
    uint32_t T::*word = nullptr;
    void (T::*setNumber)(int32_t) = nullptr;
    void (T::*setText)(const char*) = nullptr;
    uint8_t effects = 0;
    // The class's own follow-up of a store, before the effects.
    void (T::*after)() = nullptr;
};

template <class T, std::size_t N>
const PropertyRow<T>* FindPropertyRow(const PropertyRow<T> (&rows)[N], uint32_t number)
{
    for (const PropertyRow<T>& row : rows) {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

namespace property_table {

template <class T, class V>
bool store(T& object, V T::*member, V value)
{
    const bool changed = object.*member != value;
    object.*member = value;
    return changed;
}

} // namespace property_table

// Reads the value of the row's kind (14006 for another), checks the range, stores it and follows up.
template <class T>
VRESULT ApplyPropertyRow(T& object, const PropertyRow<T>& row, DskParam* value)
{
    bool changed = true;
    switch (row.kind) {
    case PropertyKind::Boolean: {
        bool on = false;
        if (const VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK)
            return read;
        if (row.flag)
            changed = property_table::store(object, row.flag, on);
        break;
    }
    case PropertyKind::Integer: {
        int32_t number = 0;
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        if (number < row.low || number > row.high)
            return row.outside;
        if (row.byte)
            changed = property_table::store(object, row.byte, static_cast<uint8_t>(number));
        else if (row.word)
            changed = property_table::store(object, row.word, static_cast<uint32_t>(number));
        else if (row.setNumber)
            (object.*row.setNumber)(number);
        break;
    }
    case PropertyKind::Text: {
        const char* text = CommandText(value, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        if (row.setText)
            (object.*row.setText)(text);
        break;
    }
    }
    if (!changed && !(row.effects & kPropertyAlways))
        return VR_OK;
    if (row.after)
        (object.*row.after)();
    if (row.effects & kPropertyRelayout)
        object.RecalcGeometry();
    if (row.effects & kPropertyRepaint)
        object.Invalidate();
    if (row.effects & kPropertyRepaintFrame)
        object.InvalidateFrame();
    if (row.effects & kPropertyRealign)
        object.RealignContainer();
    return VR_OK;
}
