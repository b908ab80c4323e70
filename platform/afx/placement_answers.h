// The window manager's answers to the places the program gives its top-level windows. A manager
// answers each request with a notify of where the window now is, in order but sometimes late: an
// answer to an earlier request that comes after a later one was made is not the window's place,
// which stays the later request until its own answer (or a move of the manager's own) comes.
#pragma once

#include <QRect>
#include <vector>

class QWidget;

// The requests of one window that its window manager has not answered yet, oldest first. The
// rectangles are the client window's on the screen.
class PlacementRequests {
 public:
  void Asked(const QRect& client);
  // Whether a notify that the window is at client is the window's place: not when it answers an
  // earlier request while a later one is unanswered. Without positionKnown the notify gives its
  // position relative to the manager's frame, and only its size tells which request it answers. A
  // notify that answers no request is the manager's or the user's own move, and is the place.
  bool IsPlace(const QRect& client, bool positionKnown);
  // The requests still outstanding will not be answered (the manager keeps the window's size).
  void Unanswered();

 private:
  std::vector<QRect> asked_;
};

// Notes that the top-level window is asked to go to client, and keeps the window manager's late
// answers to its earlier requests from the window system (on X; elsewhere nothing).
void AfxNotePlacementRequest(QWidget* window, const QRect& client);
