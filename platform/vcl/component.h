// TComponent: the ownership tree of the framework. A component deletes the components it owns when
// it is deleted, and leaves its owner's list when it is deleted first.
#pragma once

#include <vector>

class TComponent {
 public:
  // owner may be nullptr (nobody deletes this component then).
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }

 protected:
  // Deletes the owned components now (a derived destructor that they still need calls it first).
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> owned_;
};
