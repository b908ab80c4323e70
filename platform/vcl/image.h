// TImage: shows its picture at its top-left corner; the rest of it is the form's colour.
#pragma once

#include "platform/vcl/control.h"
#include "platform/vcl/picture.h"

class TImage : public TControl {
 public:
  explicit TImage(TForm* form);

  // The picture shown; every change of it repaints the image.
  TPicture& Picture() { return picture_; }

  void Paint(CDC& dc) override;

 private:
  TPicture picture_;
};
