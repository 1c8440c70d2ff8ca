// The form steps of a scenario:
//   form <id> <left> <top> <client width> <client height> <back colour> <caption...>
//   control label|button|checkbox|option|option-set|groupbox <id> <left> <top> <width> <height> <tab index>
//           <caption...>     (option-set: an option button set from the start; a group box's frame etched)
//   create-form <depth> <application id>     show-form <depth> <form id> <0|1 modal>
//   set-property <depth> <object id> <property> int|bool|text <value...>
//   unload-form <depth> <form id>
//   menu <level> <0|1 has sub-items> <caption...>   (the server handles the click, event 33, of an item
//                                                    without sub-items)
//   await-event <event> <object id> [<event> <object id>...]   (any one of them)
//   await-request <command>
//   answer-unload yes|no
// Each request step serves the client until its reply at the depth, which must carry result 0; an await
// step serves it until the record comes.
#include "FormScenario.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "peer/ClientFormRecords.h"
#include "peer/FormRecords.h"
#include "peer/ServerRecords.h"
#include "peer/ServerValues.h"

#include "general/protocol/ClientMessages.h"
#include "general/protocol/Events.h"

namespace {

// Offsets of the classes' own fields in the control record.
constexpr uint32_t kOptionValueOffset = 93;
constexpr uint32_t kGroupBorderStyleOffset = 84;
constexpr uint32_t kGroupBorderLookOffset = 87;
constexpr uint32_t kEtched = 2;
// The event byte of a menu record whose click the server handles.
constexpr uint8_t kMenuClickHandled = 0x01;

// The whole word must be a number: "12x" is refused because the conversion stops before its end.
// Base 0 lets a scenario write hexadecimal, so "0x10" gives 16, but it also makes a leading zero
// octal, so "010" gives 8.
bool readNumber(std::istream& in, long* value)
{
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    *value = std::strtol(word.c_str(), &end, 0);
    return end && *end == 0;
}

// Reads one word per pointer, in list order, and stops at the first that is no number. Values read
// before it stay stored, so callers use them only when this returns true.
bool readNumbers(std::istream& in, std::initializer_list<long*> values)
{
    for (long* value : values)
        if (!readNumber(in, value))
            return false;
    return true;
}

// Formatted reads leave the blank after the last number in the stream, so leading blanks are cut
// here. Blanks inside and at the end of a caption stay, and a missing caption gives an empty
// string.
std::string restOfLine(std::istream& in)
{
    std::string text;
    std::getline(in, text);
    const size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : text.substr(start);
}

// The reply at the depth that ended a request step must be a success.
bool replied(FormScenario& state, const Bytes& body, long depth, std::string* why)
{
    // Send goes on serving the client until the reply at this depth has come, so an unload
    // question asked meanwhile can be answered through the serving object's callback.
    if (!state.serving.Send(body, uint8_t(depth))) {
        *why = state.serving.Error();
        return false;
    }
    const Bytes& reply = state.serving.Last();
    // The length is tested first, so a short reply is reported and not indexed past its end. Bytes
    // 2 to 5 are the result: 00 01 00 00 00 00 passes, and any nonzero byte among those four fails
    // the step.
    if (reply.size() < 6 || reply[2] || reply[3] || reply[4] || reply[5]) {
        *why = "the client answered " + ToHex(reply);
        return false;
    }
    return true;
}

bool controlStep(FormScenario& state, std::istream& in, std::string* why)
{
    std::string kind;
    long id = 0, left = 0, top = 0, width = 0, height = 0, tab = 0;
    // The words are taken from left to right, and a failure ends the chain. What is left in the
    // stream after the tab index is the caption.
    if (!state.building || !(in >> kind) || !readNumbers(in, {&id, &left, &top, &width, &height, &tab})) {
        *why = "control needs a form before it, a kind, id, left, top, width, height and tab index";
        return false;
    }
    ControlSpec c;
    c.objectId = uint32_t(id);
    c.left = int16_t(left);
    c.top = int16_t(top);
    c.width = int16_t(width);
    c.height = int16_t(height);
    c.tabIndex = int32_t(tab);
    c.caption = restOfLine(in);
    // One bit per event number. Click is asked for on every kind, while the kinds that hold a
    // value add Change.
    uint32_t events = 1u << EventNumber::Click;
    if (kind == "label") {
        c.type = ControlSpec::kLabel;
    } else if (kind == "button") {
        c.type = ControlSpec::kButton;
        c.flags |= ControlSpec::kTabStop;
    } else if (kind == "checkbox") {
        c.type = ControlSpec::kCheckBox;
        c.flags |= ControlSpec::kTabStop;
        events |= 1u << EventNumber::Change;
    } else if (kind == "option" || kind == "option-set") {
        c.type = ControlSpec::kOption;
        c.flags |= ControlSpec::kTabStop;
        events |= 1u << EventNumber::Change;
        // The starting value is always written, 0 for a plain option and 1 for option-set, so it
        // does not rest on the record's default.
        c.fields.push_back({kOptionValueOffset, 1, kind == "option-set" ? 1u : 0u});
    } else if (kind == "groupbox") {
        c.type = ControlSpec::kGroupBox;
        // This assigns the whole list, where the option branch appends. The event mask must
        // therefore be added after these branches, or a group box would lose it.
        c.fields = {{kGroupBorderStyleOffset, 1, kEtched}, {kGroupBorderLookOffset, 1, kEtched}};
    } else {
        *why = "control kinds are label, button, checkbox, option, option-set and groupbox";
        return false;
    }
    c.fields.push_back({28, 4, events});
    // Reached only for a known kind, so a refused step leaves the form as it was. Controls keep
    // the order of their steps.
    state.form.controls.push_back(c);
    return true;
}

// Text takes the rest of the line, blanks included, and may be empty. The other kinds need a
// number first: for bool anything but 0 is true, and a negative int wraps to 32 bits, -1 becoming
// 0xFFFFFFFF.
bool propertyValue(std::istream& in, Bytes* value)
{
    std::string kind;
    if (!(in >> kind))
        return false;
    if (kind == "text") {
        *value = TextValue(restOfLine(in));
        return true;
    }
    long number = 0;
    if (!readNumber(in, &number))
        return false;
    if (kind == "int")
        *value = IntegerValue(uint32_t(number));
    else if (kind == "bool")
        *value = BooleanValue(number != 0);
    else
        return false;
    return true;
}

} // namespace

FormScenario::FormScenario(ScriptedPeer& p) : peer(p), serving(p)
{
    // The callback keeps this object's address, so the state must not be copied or moved while it
    // serves. It reads mayUnload when the question arrives, which lets an answer-unload step
    // change the answer between two unloads.
    serving.answer = [this](const Bytes& record) {
        // The size test protects the read of byte 8, the depth that the answer has to carry back.
        // Other records get an empty result.
        if (record.size() > 8 && record[0] == ClientMessage::UnloadForm)
            return UnloadAnswer(record[8], mayUnload);
        return Bytes{};
    };
}

// A false result has two meanings. With *handled true the step failed and *why says how; with
// *handled false the verb is not a form step and *why is untouched, so callers have to look at
// *handled before reporting a failure.
bool FormStep(FormScenario& state, const std::string& verb, const std::string& rest, bool* handled, std::string* why)
{
    *handled = true;
    std::istringstream in(rest);
    long a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    if (verb == "form") {
        if (!readNumbers(in, {&a, &b, &c, &d, &e, &f})) {
            *why = "form needs id, left, top, client width, client height and back colour";
            return false;
        }
        // Starting from a fresh spec drops the controls and menu of the form before. The menu
        // items are kept outside the spec until create-form, hence their own clear below.
        state.form = FormSpec{};
        state.form.objectId = uint32_t(a);
        state.form.left = int16_t(b);
        state.form.top = int16_t(c);
        state.form.clientWidth = int16_t(d);
        state.form.clientHeight = int16_t(e);
        state.form.backColor = uint32_t(f);
        state.form.caption = restOfLine(in);
        // The server hears of the load alone.
        state.form.eventMask = 0;
        // The high word holds events 32 to 63, so event 48 is its bit 16.
        state.form.eventMaskHigh = 1u << (48 - 32);
        state.menu.clear();
        state.building = true;
        return true;
    }
    if (verb == "menu") {
        if (!state.building || !readNumbers(in, {&a, &b}) || a < 1) {
            *why = "menu needs a form before it, a level from 1 and 0 or 1 for sub-items";
            return false;
        }
        MenuSpec item;
        item.level = uint32_t(a);
        item.hasSubItems = b != 0;
        // An item with sub-items opens them and reports no click, so it gets no event bits.
        item.events = b != 0 ? 0 : kMenuClickHandled;
        // The count before the insertion makes the names unique within a form: mnu0, mnu1 and so
        // on.
        item.name = "mnu" + std::to_string(state.menu.size());
        item.caption = restOfLine(in);
        state.menu.push_back(item);
        // The server hears of its menu clicks.
        state.form.eventMaskHigh |= 1u << (EventNumber::MenuClick - 32);
        return true;
    }
    if (verb == "control")
        return controlStep(state, in, why);
    if (verb == "create-form") {
        if (!state.building || !readNumbers(in, {&a, &b})) {
            *why = "create-form needs a form before it, depth and application id";
            return false;
        }
        // Closes the form to further control and menu steps before anything is sent, so even a
        // failed create-form needs a new form step after it.
        state.building = false;
        // The menu section is built here because the full list of items is known only now. It must
        // be in the spec before FormRecord lays the record out.
        state.form.menu = MenuSection(state.menu);
        // The same depth goes into the request and into the wait for its reply, as in the other
        // request steps.
        return replied(state, CreateFormRequest(uint8_t(a), uint32_t(b), FormRecord(state.form)), a, why);
    }
    if (verb == "show-form") {
        if (!readNumbers(in, {&a, &b, &c})) {
            *why = "show-form needs depth, form id and 0 or 1 (modal)";
            return false;
        }
        return replied(state, ShowFormRequest(uint8_t(a), uint32_t(b), c != 0), a, why);
    }
    if (verb == "set-property") {
        Bytes value;
        if (!readNumbers(in, {&a, &b, &c}) || !propertyValue(in, &value)) {
            *why = "set-property needs depth, object id, property and int, bool or text with the value";
            return false;
        }
        return replied(state, SetPropertyRequest(uint8_t(a), uint32_t(b), uint16_t(c), value), a, why);
    }
    if (verb == "unload-form") {
        if (!readNumbers(in, {&a, &b})) {
            *why = "unload-form needs depth and form id";
            return false;
        }
        return replied(state, UnloadFormRequest(uint8_t(a), uint32_t(b)), a, why);
    }
    if (verb == "await-event") {
        std::vector<std::pair<long, long>> events;
        // A pair counts only when both its numbers could be read, and the end of the line ends the
        // loop.
        while (readNumbers(in, {&a, &b}))
            events.emplace_back(a, b);
        if (events.empty()) {
            *why = "await-event needs event and object id";
            return false;
        }
        // The list is captured by value, so the test carries its own copy. Records shorter than
        // the 13-byte header are turned away before any field is read.
        const auto isEvent = [events](const Bytes& r) {
            if (r.size() < 13 || r[0] != 2)
                return false;
            for (const auto& [event, id] : events) {
                // Both numbers are stored low byte first. Event 4 of object 12 starts 02 04 00 00
                // 0C 00 00 00. The top byte is made unsigned before its shift, because an id with
                // the high bit set would not fit a signed int.
                if ((r[1] | r[2] << 8) == event &&
                    uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) == uint32_t(id))
                    return true;
            }
            return false;
        };
        if (!state.serving.AwaitMatch(isEvent, state.peer.Options().timeoutMs, false, "waiting for event " + rest)) {
            *why = state.serving.Error();
            return false;
        }
        return true;
    }
    if (verb == "await-request") {
        if (!readNumber(in, &a) || !state.serving.AwaitRequest(uint8_t(a), state.peer.Options().timeoutMs)) {
            *why = state.serving.Error().empty() ? "await-request needs a command" : state.serving.Error();
            return false;
        }
        return true;
    }
    if (verb == "answer-unload") {
        std::string answer;
        in >> answer;
        if (answer != "yes" && answer != "no") {
            *why = "answer-unload takes yes or no";
            return false;
        }
        // Nothing is sent here. The value waits for the client's next unload question, so this
        // step belongs before the step during which the client asks.
        state.mayUnload = answer == "yes";
        return true;
    }
    *handled = false;
    return false;
}
