#pragma once
// The forms' answers to the layers below them, registered once at start-up.

void RegisterForms();
