#pragma once
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <typeinfo>

#include "platform/engine/handle.h"

// A parameterless callback bound to an owner and one of its methods. Two listeners are the same
// listener when owner and method are the same, even when built separately, so a freshly built
// listener removes an earlier registration. The owner is held weakly.
class EventListener {
 public:
  template <class Owner, class Class>
    requires std::derived_from<Owner, Class> && std::derived_from<Owner, eng::Live>
  EventListener(Owner* owner, void (Class::*method)())
      : owner_(static_cast<eng::Live*>(owner)), class_(&typeid(Class)) {
    static_assert(sizeof(method) <= sizeof(method_));
    std::memcpy(method_.data(), &method, sizeof(method));
    call_ = [owner, method] { (owner->*method)(); };
  }

  bool operator==(const EventListener& other) const;
  // False once the owner has been destroyed.
  bool ownerLive() const { return owner_.live(); }
  void operator()() const { call_(); }

 private:
  eng::Ref<eng::Live> owner_;
  const std::type_info* class_;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  std::function<void()> call_;
};
