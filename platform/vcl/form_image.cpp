/*
 * Writes a form's window to an image file, refusing windowless forms.
 */
#include "platform/vcl/form_image.h"

#include "platform/afx/screenshot.h"
#include "platform/vcl/windows.h"

bool SaveFormImage(TForm* form, const char* path) {
  return form->HandleAllocated() && AfxSaveWindowImage(&form->impl()->window, path);
}
