// Pictures of this process's own forms, for tests and tools.
#pragma once

class TForm;

// Paints what is due and writes the form's client area with its components to a PNG file at the
// file-system path; false when the form has no window or the file cannot be written.
bool SaveFormImage(TForm* form, const char* path);
