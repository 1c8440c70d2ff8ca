#pragma once
// The client's records about forms as the server reads them, built whole so that a test compares every
// field: the geometry notice, events, property notices and the unload question, each at the depth the
// client is at (1 when idle, one more inside each request of the server's it is processing); and a body
// the client sent split into its records.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Client message 33 for the target: width, height, left, top, client width, client height and the
// client origin's x and y, as a 16-byte binary block.
Bytes GeometryNoticeRecord(uint32_t target, const std::array<int16_t, 8>& geometry, uint8_t depth = 1);
// The eight values of the target's last geometry notice among the records (width, height, left, top,
// client width and height, client origin); false when none came.
bool FindGeometryNotice(const std::vector<Bytes>& records, uint32_t target, std::array<int16_t, 8>* geometry);
// Request 2 with the event number as option for the source window, then its values.
Bytes EventRecord(uint16_t event, uint32_t target, const Bytes& values, uint8_t depth = 1);
// A control reference (format 62, usage 1) to an object id.
Bytes ObjectReference(uint32_t objectId);
// The values of an event a control raises with no parameter of its own: a reference to it alone, no
// second value.
Bytes ControlEventValues(uint32_t controlId);
// Client message 15 for the target with the property as option and one value.
Bytes PropertyNoticeRecord(uint16_t property, uint32_t target, const Bytes& value, uint8_t depth = 1);
// A text box's report of its text: the whole text (property 1916, a String) or its difference (1918, a
// list of the prefix, the old end, the XOR of every byte of the new text and the middle).
Bytes TextDifferenceValue(uint32_t prefix, uint32_t oldEnd, uint8_t check, const std::string& middle);
// Folds the record into the text when it is a text report of the target, as the server rebuilds the text:
// 1 applied, 0 another record, -1 a report that cannot be read or does not check (said in *error).
int ApplyTextNotice(const Bytes& record, uint32_t target, std::string* text, std::string* error);
// Client message 51: may the form be unloaded? The unload mode, then the answer preset to true.
Bytes UnloadQueryRecord(uint32_t formId, uint32_t mode, uint8_t depth = 1);
// The server's reply to it at the depth: true lets the form go.
Bytes UnloadAnswer(uint8_t depth, bool mayUnload);

// The records of a body the client sent, each whole: its request records in order and a closing reply
// record, when there is one, last.
std::vector<Bytes> SplitClientBody(const Bytes& body);
