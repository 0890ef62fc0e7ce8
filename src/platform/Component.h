// The ownership tree: a component owns the components created with it as owner and frees
// them, newest first, when it is freed itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/NonCopyable.h"

namespace floater::platform {

class TObject : NonCopyable {
  public:
    TObject() = default;
    virtual ~TObject() = default;
};

class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    [[nodiscard]] TComponent* Owner() const { return owner_; }
    std::string Name;

  protected:
    // Takes ownership of a component created elsewhere with this one as owner.
    void Adopt(std::unique_ptr<TComponent> component) { owned_.push_back(std::move(component)); }
    // Frees the owned components now, newest first. Owners whose members the components
    // still use call this in their destructor.
    void DestroyComponents();

    // Creates a component owned by this one; the owner frees it.
    template <class T, class... Args>
    T* Own(Args&&... args) {
        auto component = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* raw = component.get();
        owned_.push_back(std::move(component));
        return raw;
    }

  private:
    TComponent* owner_;
    std::vector<std::unique_ptr<TComponent>> owned_;
};

}  // namespace floater::platform
