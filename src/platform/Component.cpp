/*
 * Frees owned components singly from the back, since clearing the vector would promise no order.
 */
#include "platform/Component.h"

namespace floater::platform {

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
    while (!owned_.empty()) owned_.pop_back();
}

}  // namespace floater::platform
