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

// Boolean: a boolean or an integer; Integer: a 32-bit integer; Real: a double, a float or an integer;
// Text: a string; ObjectId: the object id of another object, an integer or a control id; Scalar: a
// boolean, a character, a byte or an integer, handed on as it is.
enum class PropertyKind : uint8_t { Boolean, Integer, Real, Text, ObjectId, Scalar };

// What storing a value causes, after the row's own follow-up; only a change does, unless the row says
// always.
enum PropertyEffect : uint8_t {
    kPropertyRepaint = 1,       // the client area is painted again
    kPropertyRepaintFrame = 2,  // the frame is painted again
    kPropertyRelayout = 4,      // the geometry is computed again
    kPropertyRealign = 8,       // the container arranges its docked and centred children again, last
    kPropertyWhenOn = 0x40,     // only a true value is followed up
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
    // A real's range when it has one: above the first end, up to the second; no number outside it.
    double realAbove = 0;
    double realAtMost = 0;
    // An integer equal to the stored one answers 0 before the range is checked, so that a value the
    // record brought from outside the range may be set again.
    bool compareFirst = false;
    // Where the value goes: the one member or setter of the row's kind. A boolean may go to a byte,
    // which holds 0 or 1 and counts as set when it is not 0.
    bool T::*flag = nullptr;
    uint8_t T::*byte = nullptr;
    uint32_t T::*word = nullptr;
    float T::*real = nullptr;
    void (T::*setNumber)(int32_t) = nullptr;
    void (T::*setText)(const char*) = nullptr;
    // Setters that may refuse: their code is the answer, and a refused value causes nothing.
    VRESULT (T::*applyText)(const char*) = nullptr;
    VRESULT (T::*applyObject)(uint32_t) = nullptr;
    // Setters that answer whether anything changed, so that only a change is followed up: one gets the
    // property's number and the value's element as it came (a scalar or a real), one the text.
    bool (T::*changeElement)(uint32_t, DskParam*) = nullptr;
    bool (T::*changeText)(const char*) = nullptr;
    // While this answers false the property is ignored (answers 0) without its value being read.
    bool (T::*applies)() const = nullptr;
    // While this answers false a value read is ignored (answers 0).
    bool (T::*takes)() const = nullptr;
    uint8_t effects = 0;
    // The class's own follow-up of a store, before the effects.
    void (T::*after)() = nullptr;
    // The class's own follow-up after the layout and the repaint, before the container's.
    void (T::*then)() = nullptr;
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

// Reads the value of the row's kind and stores it; answers whether it changed in changed and whether it
// is on in on; VR_OK with ignored set when the value is to be ignored.
template <class T>
VRESULT read(T& object, const PropertyRow<T>& row, DskParam* value, bool& changed, bool& on, bool& ignored)
{
    switch (row.kind) {
    case PropertyKind::Boolean: {
        bool flag = false;
        if (const VRESULT read = CommandBoolean(value, 0, &flag); read != VR_OK)
            return read;
        on = flag;
        if (row.takes && !(object.*row.takes)()) {
            ignored = true;
            return VR_OK;
        }
        if (row.flag) {
            changed = store(object, row.flag, flag);
        } else if (row.byte) {
            // Unchanged, the byte keeps what it holds.
            changed = (object.*row.byte != 0) != flag;
            if (changed)
                object.*row.byte = flag ? 1 : 0;
        }
        return VR_OK;
    }
    case PropertyKind::Integer: {
        int32_t number = 0;
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        on = number != 0;
        if (row.compareFirst && row.byte && number == object.*row.byte) {
            ignored = true;
            return VR_OK;
        }
        if (number < row.low || number > row.high)
            return row.outside;
        if (row.takes && !(object.*row.takes)()) {
            ignored = true;
            return VR_OK;
        }
        if (row.byte)
            changed = store(object, row.byte, static_cast<uint8_t>(number));
        else if (row.word)
            changed = store(object, row.word, static_cast<uint32_t>(number));
        else if (row.setNumber)
            (object.*row.setNumber)(number);
        return VR_OK;
    }
    case PropertyKind::Real: {
        double number = 0;
        if (const VRESULT read = CommandReal(value, 0, &number); read != VR_OK)
            return read;
        on = number != 0;
        if (row.realAtMost > row.realAbove && !(number > row.realAbove && number <= row.realAtMost))
            return row.outside;
        if (row.real)
            changed = store(object, row.real, static_cast<float>(number));
        else if (row.changeElement)
            changed = (object.*row.changeElement)(row.number, CommandElement(value, 0));
        return VR_OK;
    }
    case PropertyKind::Scalar: {
        DskParam* element = CommandElement(value, 0);
        if (!element || !IsScalarValue(element))
            return VR_WRONG_PARAM_TYPE;
        on = true;
        if (row.changeElement)
            changed = (object.*row.changeElement)(row.number, element);
        return VR_OK;
    }
    case PropertyKind::Text: {
        const char* text = CommandText(value, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        on = *text != '\0';
        if (row.setText)
            (object.*row.setText)(text);
        else if (row.applyText)
            return (object.*row.applyText)(text);
        else if (row.changeText)
            changed = (object.*row.changeText)(text);
        return VR_OK;
    }
    case PropertyKind::ObjectId: {
        uint32_t id = 0;
        if (const VRESULT read = CommandObjectId(value, 0, &id); read != VR_OK)
            return read;
        on = id != 0;
        if (row.applyObject)
            return (object.*row.applyObject)(id);
        return VR_OK;
    }
    }
    return VR_OK;
}

} // namespace property_table

// Reads the value of the row's kind (14006 for another), checks the range, stores it and follows up.
template <class T>
VRESULT ApplyPropertyRow(T& object, const PropertyRow<T>& row, DskParam* value)
{
    if (row.applies && !(object.*row.applies)())
        return VR_OK;
    bool changed = true;
    bool on = false;
    bool ignored = false;
    if (const VRESULT read = property_table::read(object, row, value, changed, on, ignored); read != VR_OK)
        return read;
    if (ignored)
        return VR_OK;
    if (!changed && !(row.effects & kPropertyAlways))
        return VR_OK;
    if (!on && (row.effects & kPropertyWhenOn))
        return VR_OK;
    if (row.after)
        (object.*row.after)();
    if (row.effects & kPropertyRelayout)
        object.RecalcGeometry();
    if (row.effects & kPropertyRepaint)
        object.Invalidate();
    if (row.effects & kPropertyRepaintFrame)
        object.InvalidateFrame();
    if (row.then)
        (object.*row.then)();
    if (row.effects & kPropertyRealign)
        object.RealignContainer();
    return VR_OK;
}
