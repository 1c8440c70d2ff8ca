#pragma once
// The forms the screen benchmarks have the scripted server show, and the median they report.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "peer/FormRecords.h"

// A control that raises no events, so that showing it costs the client no wait for the server.
inline ControlSpec BenchControl(uint8_t type, uint32_t id, int16_t left, int16_t top, int16_t width, int16_t height,
                                const std::string& caption)
{
    ControlSpec c;
    c.type = type;
    c.objectId = id;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = caption;
    c.fields = {{28, 4, 1u << 4}};
    return c;
}

// The form the server shows first: 300 by 200 with a label, a button and a check box, whose ids follow
// the form's.
inline FormSpec OrdersForm(uint32_t formId, int16_t left, int16_t top, uint32_t backColor)
{
    FormSpec form;
    form.objectId = formId;
    form.left = left;
    form.top = top;
    form.clientWidth = 300;
    form.clientHeight = 200;
    form.backColor = backColor;
    form.caption = "Orders";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    form.controls = {BenchControl(ControlSpec::kLabel, formId + 1, 20, 20, 200, 20, "Customer orders"),
                     BenchControl(ControlSpec::kButton, formId + 2, 20, 60, 100, 30, "Open"),
                     BenchControl(ControlSpec::kCheckBox, formId + 3, 20, 110, 150, 24, "Express")};
    return form;
}
