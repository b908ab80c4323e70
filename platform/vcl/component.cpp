#include "platform/vcl/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_ != nullptr) owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ != nullptr) std::erase(owner_->owned_, this);
}

void TComponent::DestroyComponents() {
  // Newest first; each one leaves the list on its own.
  while (!owned_.empty()) delete owned_.back();
}
