#pragma once
// The filter of the Java side's events before an application dispatches them: the window of the event's
// peer, mouse events away from disabled windows, unmoved mouse moves, the modal form's hold on closing and
// keys, and the painting of top-level windows. Answers 0 dispatch, 1 not handled, 2 consumed; it may change the record's target and point.
#include <cstdint>

class CApplication;
struct GuiEventRecord;

int FilterWindowEvent(CApplication* applications, GuiEventRecord* record);
