#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_listener.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

// The event bus: gameplay raises named events without payload; listeners registered for a name
// are called synchronously, in registration order. One bus serves the whole game: it lives on a
// scene object that survives scene loads and is found on first use.
class EventManager : public eng::Behaviour {
 public:
  // One event: its listeners, and the list that raises walk (rebuilt only after a change).
  struct Event {
    std::vector<EventListener> listeners;
    std::shared_ptr<const std::vector<EventListener>> snapshot;
    bool changed = true;
  };

  std::unique_ptr<std::map<std::string, Event, std::less<>>> eventDictionary;
  // The bus in use, found on first use.
  static eng::Ref<EventManager> eventManager;

  // The bus in use; searches the loaded scenes when none is known yet. Null (logged) when there
  // is no active bus.
  static EventManager* instance();

  // Registers the listener again if it is already registered: it is then called once per
  // registration.
  static void StartListening(const std::string& eventName, const EventListener& listener);
  // Removes every registration of the same owner and method. Silent when the bus is gone.
  static void StopListening(const std::string& eventName, const EventListener& listener);
  // Calls the listeners registered when the raise began; destroyed owners are skipped.
  static void TriggerEvent(const std::string& eventName);

  void Init();
};
