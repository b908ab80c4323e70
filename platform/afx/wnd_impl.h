// The Qt side of a CWnd (inside platform/ only): its widgets, backing image and
// update region.
#pragma once

#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include "platform/afx/backing_image.h"
#include "platform/afx/wnd.h"
#include "platform/win/message_queue.h"

class QMenuBar;
class CMenu;

struct CWndImpl {
  CWnd* wnd = nullptr;
  // The widget that is the window (a top-level window's frame holder, else the
  // client) and the client area inside it.
  QPointer<QWidget> outer;
  QPointer<QWidget> client;
  QMenuBar* menuBar = nullptr;
  bool customDrawn = false;  // keeps a backing image
  // The client is wholly under shown child windows: nothing of the window's own shows, so it
  // keeps no image and has nothing to paint.
  bool covered = false;
  BackingImage image;
  QRegion invalid;
  bool erase = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT id = 0;
  CString className;
  CString title;
  CWnd* parent = nullptr;  // the parent of a child, the owner of a top-level window
  QPointer<QWidget> focusWhileDisabled;  // the control that had the focus when the window was disabled
  CMenu* menu = nullptr;
  CFont* font = nullptr;
  COLORREF background = 0xFFFFFF;
  bool hasBackground = true;
  UINT classStyle = 0;
  UINT iconId = 0;  // the class's icon resource
  // A top-level window's frame as the window manager last stated it: the widget's geometry is the
  // client's place inside the outer rectangle the window was given.
  QMargins frame;
  bool frameGuessed = false;  // the frame is the one the window manager most likely gives
  // The window was placed by its client's size (a dialog over its owner), and centred: a frame
  // stated later leaves the client its size, and the window its centre.
  bool placedByClient = false;
  bool placedCentred = false;
  POINT minPosition{-1, -1};
  POINT maxPosition{-1, -1};
  QSize reportedSize{-1, -1};
  UINT reportedType = SIZE_RESTORED;
  QPoint reportedPos{-100000, -100000};
  bool destroying = false;
  // A combo box's own height (0: none): the height of a move is its dropped list's.
  int fieldHeight = 0;

  bool IsTopLevel() const { return (style & WS_CHILD) == 0; }
  // Whether other processes find the window (a top-level window of a published class).
  bool IsPublished() const;
  // Creates the widgets; false when the parent has none.
  bool CreateWidgets(const CREATESTRUCT& cs);
  // Shows the icon resource iconId in a top-level window's title bar.
  void ApplyIcon();
  // Reports size and position changes as WM_SIZE and WM_MOVE (only what
  // changed).
  void ReportGeometry();
  // Keeps the backing image at the client's size, none while the window is covered; what is new
  // to show is invalidated. Called when the client or a child window's place or showing changes.
  void FitImage();
  // The image's pixels for a device context, made at the client's size if there were none: a
  // covered window's own draw on and read them too.
  QImage& Pixels();
  // A child window moved, was shown or hidden, or goes: its parent may be covered or no longer.
  void NoteCoverChange();
  // Shows the backing image's pixels of region on the screen.
  void Show(const QRegion& region);
  // Window and client geometry on the screen.
  QRect WindowRectOnScreen() const;
  QPoint ClientOriginOnScreen() const;
  // Takes the frame the window manager states now (it may frame the window late, after it is
  // shown). A hidden window, or one shown in a guessed frame, is put right: the outer rectangle it
  // was given stays where it is, a window of a fixed size or placed by its client keeps its
  // client's size and the top left corner (or the centre) of its outer rectangle. A shown window's
  // own frame that the manager changes (as it maximises the window) is the manager's move.
  void FitToFrame();
  // Places a top-level window's outer rectangle, kept on the work area (work_area_fit.h), with the
  // client in what the frame leaves.
  void PlaceOuter(const QRect& outer);
  // A captioned top-level window without a sizing border keeps the size it is given: it tells the
  // window manager so (its smallest and largest sizes are that size), which then offers no resize
  // and no maximise.
  bool HasFixedSize() const;
};

// The layer window a widget belongs to (the nearest up its parent chain),
// nullptr for none.
CWnd* WndOfWidget(QWidget* widget);
// Marks a widget as belonging to a window (for WndOfWidget).
void SetWidgetWnd(QWidget* widget, CWnd* wnd);
// The windows that have an update region (WM_PAINT due), in creation order.
CWnd* NextWindowToPaint(HWND filter);
void NoteNeedsPaint(CWnd* wnd);
// Paints now the windows of top-level window top (itself and the windows inside it) that have an
// update region, each once: before Qt draws top's exposed pixels, so its first frame is the final
// one.
void PaintPendingIn(CWnd* top);
// Forgets a window that goes away (its pending paint, capture, mouse) and lets its pixels go.
void ForgetWindow(CWnd* wnd);
