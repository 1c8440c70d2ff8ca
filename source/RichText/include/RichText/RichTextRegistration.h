#pragma once
// The rich-text control's maker, registered with the control factory.
void RegisterRichTextControls();
