#pragma once
// The owned texts of a table's records: copies on the program's heap, none for an empty text.

// A copy of the text, or none for an empty text; *failed is set when the copy cannot be made.
char* CopyTableText(const char* text, bool* failed);
void FreeTableText(char** text);
