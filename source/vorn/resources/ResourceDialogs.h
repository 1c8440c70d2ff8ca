#pragma once
// The dialog templates the program carries for the platform's libraries, written here as tables of items
// and encoded in the standard dialog-template layout.
#include <cstdint>
#include <vector>

#include "ResourceFormats.h"

namespace res {

struct DialogResource {
    uint32_t id;
    Bytes bytes;
};

std::vector<DialogResource> EncodeDialogTemplates();

} // namespace res
