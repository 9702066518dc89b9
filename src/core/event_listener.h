#pragma once
#include <array>
#include <concepts>
#include <cstring>
#include <typeinfo>

#include "platform/engine/handle.h"

// A parameterless callback bound to an owner and one of its methods. Two listeners are the same
// listener when owner and method are the same, even when built separately, so a freshly built
// listener removes an earlier registration. The owner is held weakly.
class EventListener {
 public:
  template <class Owner, class Class>
  requires std::derived_from<Owner, Class> && std::derived_from<Owner, eng::Live> EventListener(
      Owner* owner, void (Class::*method)())
      : owner_(static_cast<eng::Live*>(owner)), class_(&typeid(Class)) {
    static_assert(sizeof(method) <= sizeof(method_));
    std::memcpy(method_.data(), &method, sizeof(method));
    target_ = owner;
    invoke_ = &invoke<Owner, Class>;
  }

  bool operator==(const EventListener& other) const;
  // False once the owner has been destroyed.
  bool ownerLive() const { return owner_.live(); }
  void operator()() const { invoke_(target_, method_.data()); }

 private:
  // Calls the stored method on the stored owner. A plain function pointer rather than a
  // std::function: listeners are copied at every registration and snapshot, and this keeps
  // those copies free of heap allocations.
  template <class Owner, class Class>
  static void invoke(void* target, const unsigned char* bytes) {
    void (Class::*method)();
    std::memcpy(&method, bytes, sizeof(method));
    (static_cast<Owner*>(target)->*method)();
  }

  eng::Ref<eng::Live> owner_;
  const std::type_info* class_;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  void* target_ = nullptr;  // the owner, as the type the method was bound with
  void (*invoke_)(void*, const unsigned char*) = nullptr;
};
