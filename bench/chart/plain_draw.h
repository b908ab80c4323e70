// The plain program the chart's drawing and windows are measured against, made with Qt itself.
//
// A drawing as a plain program makes it: what the layer drew on a DC, recorded once as lines,
// rectangles, polygons, texts and pictures with their pens, brushes, fonts and clips (a text's
// opaque background as the rectangle the painter filled behind it), then drawn
// again by one painter into one image, each state set only where it changes and each text laid
// out once, at its first drawing, as the layer keeps its texts' shapes. It is the floor the
// layer's drawing of the same picture is measured against.
#pragma once

#include <cstddef>
#include <memory>

class CDC;
class QPaintDevice;

class PlainDrawing {
 public:
  PlainDrawing(int width, int height);
  ~PlainDrawing();
  PlainDrawing(const PlainDrawing&) = delete;
  PlainDrawing& operator=(const PlainDrawing&) = delete;

  // A DC whose drawing is recorded (replacing what was recorded before) until EndRecording.
  CDC* BeginRecording();
  void EndRecording();
  // How many drawing calls were recorded.
  std::size_t Size() const;
  // Draws the recording into the image once; returns one pixel, so the work is not optimised out.
  unsigned Replay();
  // How many pixels of the last replay differ from those a DC draws on (all, at another size).
  std::size_t PixelsDifferentFrom(CDC& dc) const;
  // Draws the recording on a device once: a window in its paint event, say.
  void ReplayOn(QPaintDevice& device);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A plain program's window, the floor the layer's chart window is measured against: a top-level
// window of the chart's size created, shown, painted once with the drawing, as the chart's window
// is before it is closed, and closed (deleted on its close). False when it was not painted once.
bool OpenPaintAndClosePlainWindow(PlainDrawing& drawing);
// One turn of Qt's event loop, which both sides run after each close so that closed windows are
// deleted as they go: what is queued now, then the windows whose deletion was deferred.
void RunQtEventLoop();
