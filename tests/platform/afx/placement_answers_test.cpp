#include "platform/afx/placement_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step: the program asks for a place, or a notify says where the window is (with its position
// on the screen, as a manager's own notify gives it, or with a size only, as the server's does).
struct PlacementStep {
  enum Kind { kAsk, kNotify, kSizeNotify } kind;
  QRect rect;
  bool place = true;  // of a notify: whether it is the window's place
};

const QRect kFirst(50, 80, 600, 400), kTaller(50, 80, 600, 410), kNarrower(50, 80, 300, 410);
const QRect kMoved(90, 120, 600, 400), kManagers(0, 0, 800, 500);

TEST(PlacementRequestsTest, ALateAnswerToAnEarlierRequestIsNotThePlace) {
  struct Case {
    std::string name;
    std::vector<PlacementStep> steps;
  } cases[] = {
      {"answered", {{PlacementStep::kAsk, kFirst}, {PlacementStep::kSizeNotify, kFirst}, {PlacementStep::kNotify, kManagers}}},
      {"late answer", {{PlacementStep::kAsk, kFirst}, {PlacementStep::kAsk, kTaller}, {PlacementStep::kSizeNotify, kFirst, false}, {PlacementStep::kSizeNotify, kTaller}}},
      {"skipped answer", {{PlacementStep::kAsk, kFirst}, {PlacementStep::kAsk, kTaller}, {PlacementStep::kSizeNotify, kTaller}, {PlacementStep::kSizeNotify, kFirst}}},
      {"own move between",
       {{PlacementStep::kAsk, kFirst}, {PlacementStep::kNotify, kManagers}, {PlacementStep::kAsk, kNarrower}, {PlacementStep::kSizeNotify, kFirst, false},
        {PlacementStep::kSizeNotify, kNarrower}}},
      {"moves", {{PlacementStep::kAsk, kFirst}, {PlacementStep::kAsk, kMoved}, {PlacementStep::kNotify, kFirst, false}, {PlacementStep::kNotify, kMoved}}},
      {"moved by size", {{PlacementStep::kAsk, kFirst}, {PlacementStep::kAsk, kMoved}, {PlacementStep::kSizeNotify, kFirst}, {PlacementStep::kNotify, kFirst}}},
      {"placed otherwise",
       {{PlacementStep::kAsk, kFirst}, {PlacementStep::kNotify, kMoved.translated(5, 5)}, {PlacementStep::kAsk, kTaller}, {PlacementStep::kSizeNotify, kFirst, false},
        {PlacementStep::kSizeNotify, kTaller}, {PlacementStep::kSizeNotify, kFirst}}},
  };
  for (const Case& c : cases) {
    PlacementRequests requests;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const PlacementStep& step = c.steps[i];
      if (step.kind == PlacementStep::kAsk) {
        requests.Asked(step.rect);
      } else {
        EXPECT_EQ(requests.IsPlace(step.rect, step.kind == PlacementStep::kNotify), step.place) << c.name << " step " << i;
      }
    }
  }
}

}  // namespace
